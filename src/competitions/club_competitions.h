#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/static_data/catalogue_records.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;
class GameObject;

// --- The rules of the club event list, apart from any screen ------------------------------

// Whether every place of a club event runs the whole trial; any other type is a relay, place p
// running leg p.
bool ClubEventRunsWholeTrial(int trialType);

// The catalogue positions of the club events of `day`, walked from the last record to the first.
std::vector<std::size_t> ClubEventsOfDay(const RecordList<EventClubsManager>& events, int day);

// The place icon of place `place` of a club event: by the discipline of its trial for whole-trial
// events, by the place for relays. Only the four disciplines have an icon; anything else (a
// relay place past 4, a trial of type 0) has none.
std::string_view ClubPlaceIcon(int trialType, int trialDiscipline, int place);

// How cup `k` (1..5) shows a prestige: 0 hidden, 1 half, 2 full. The first cup has no half.
int ClubCupLevel(float prestige, int k);

// The poster of month cycle 1..4 (image1..image4); none for another cycle.
const std::string& ClubEventPoster(const EventClubsManager& event, int cycle);

// The title a club event shows: the individual title for type 4, else its cycle's title.
std::string ClubEventRowTitle(const EventClubsManager& event, int cycle,
                              const std::function<std::string(std::string_view)>& text);

// The day's roster text: the day line, then for each of the day's events in the order walked (the
// shuffled catalogue from its last position to its first) the title block and the next members,
// as many as the event has places. Every line ends with a line feed.
std::string ClubRosterText(int day, const std::vector<std::shared_ptr<EventClubsManager>>& shuffled,
                           const std::vector<std::string>& members, int cycle,
                           const std::function<std::string(std::string_view)>& text);

// --- The list screen ------------------------------------------------------------------------

struct MyItemViewsHolderEC final : RowView {
  void CollectViews() override;
  std::array<Button*, 8> StartButton{};
  std::array<Text*, 8> StartButtonText{};
  std::array<Image*, 8> StartButtonImg{};
  Button* InfoButton = nullptr;
  Text* TitleText = nullptr;
  Text* TeamText = nullptr;
  Text* DayText = nullptr;
  Image* EventosImage = nullptr;
  std::array<Image*, 5> Copa{};
  Text* NeedText = nullptr;
  Image* Background = nullptr;
};

struct MyParamsEventC : ListParams<EventClubsManager> {
  // The list is built one frame after its refresh; no further delay is simulated.
  float initialSimulatedServerDelay = 0;
};

// Today's club events with their place buttons, the booking of a place, its race and the
// event's information popup.
class EventClubsScroll final : public LinearListScreen<EventClubsManager, MyItemViewsHolderEC> {
 public:
  EventClubsScroll(HomeUI& home, RecycledListView& view);

  // A place button (1..8) of a row: the confirm panel with the two club entry modes.
  void UnlockEvent(const EventClubsManager& row, int place);
  // The confirm panel's club buttons: 3 full effort, 2 normal.
  void ConfirmEvent(int mode);
  // Races the booked place and hands the time to the confirm step.
  void FinishTime(int place);
  // The row's information popup with its prize table and estimate.
  void MoreInfo(const EventClubsManager& row);
  float CalMasLvl(int idTrial);
  std::shared_ptr<TrialManager> getTrial(int idTrial);

  // The place icons by discipline or leg.
  static constexpr std::array<std::string_view, 4> bgico{"icono natacion", "Icono ciclismo", "icono atletismo",
                                                         "icono combinadas"};
  double resultsecond = 0, p2resultsecond = 0, p3resultsecond = 0;
  int CodeTemp = 1;
  std::string imgtoload;
  int tpos = 0;
  std::shared_ptr<EventClubsManager> TManagerTemp;
  int eventtipo = 0;

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderEC& row, EventClubsManager& model) override;
  void ConnectRow(MyItemViewsHolderEC& row) override;

 private:
  int Cycle() const;
  HomeUI& home_;
};

// The club competitions panel of the club screen: the list, its empty notice and the button to
// the club event rankings.
void BuildClubCompetitions(GameObject& competicion_panel, HomeUI& home);

}  // namespace tri
