#pragma once

#include <array>
#include <memory>
#include <vector>

#include "competitions/event_rules.h"
#include "competitions/events21.h"
#include "platform/lists/list_screen.h"
#include "platform/prefs/prefs_store.h"

namespace tri {

class HomeUI;

// The row view of an event, its widgets found by path in the row template.
struct MyItemViewsHolderEvent final : RowView {
  void CollectViews() override;
  Button* StartButton = nullptr;
  Button* JoinButton = nullptr;
  Button* ClaimedButton = nullptr;
  Button* ResButton = nullptr;
  Button* InfoButton = nullptr;
  Text* Titulo = nullptr;
  Text* Inscritos = nullptr;
  Image* EventImage = nullptr;
  Image* EventImage2 = nullptr;
  Text* EspecialText = nullptr;
  GameObject* WC = nullptr;
  Image* EventosImage = nullptr;
  GameObject* DescripPanel = nullptr;
  Text* DescripText = nullptr;
  GameObject* BlockPanel = nullptr;
  GameObject* BlockActivePanel = nullptr;
  Text* BlockActiveText = nullptr;
  GameObject* BlockFinishPanel = nullptr;
  Text* BlockFinishText = nullptr;
  Text* DayText = nullptr;
  std::array<Button*, 5> star{};
  std::array<Button*, 5> trofie{};
  GameObject* StartPanel = nullptr;
  GameObject* ResultadosPanel = nullptr;
  Text* PosText = nullptr;
  Text* PointsText = nullptr;
  Text* GoldText = nullptr;
  Text* FansText = nullptr;
  Text* ExpText = nullptr;
  Text* Tope = nullptr;
};

struct MyParamsEvent : ListParams<EventsManager> {};

// The rows of the regular event list on its list screen: copies of the catalogue records the
// last build chose, each with its trial, its list kind and no entrants yet.
class EventRowList final : public LinearListScreen<EventsManager, MyItemViewsHolderEvent> {
 public:
  EventRowList(HomeUI& home, RecycledListView& view);

  // The row's buttons, public for the console's and the tests' sake.
  void UnlockEvent(MyItemViewsHolderEvent& row, const EventsManager& model);
  void ShowResult(MyItemViewsHolderEvent& row, const EventsManager& model);
  void Podium(MyItemViewsHolderEvent& row, const EventsManager& model);
  void MoreInfo(MyItemViewsHolderEvent& row, const EventsManager& model);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderEvent& row, EventsManager& model) override;
  void ConnectRow(MyItemViewsHolderEvent& row) override;
  void AfterNewModels() override;

 private:
  void DrawToday(MyItemViewsHolderEvent& row, const EventsManager& model);
  void DrawPast(MyItemViewsHolderEvent& row, const EventsManager& model);
  HomeUI& home_;
};

// The lists of the events tab. The regular list builds its rows by the list kind and day of the
// competitions state, shows the no-events panels and puts the rows on its list screen.
class EventScroll {
 public:
  // Rebuilds the regular event list for the state's EventType and EventDay.
  void Refresh(HomeUI& home);
  // Puts the built rows on the list screen, one frame later.
  void DrawRows();
  // Rebuilds the special event list for the state's EventType and EventDay, in the month cycle
  // of the server clock's month, and shows its no-events panels.
  void RefreshSpecial(HomeUI& home);
  // The mastery level of the trial an event races on, `idTrial`: events count that trial's
  // completions and add none of their own.
  float CalMasLvl(const PrefsStore& prefs, int idTrial);

  // The last build: the catalogue positions shown, in order, and its kind.
  EventListBuild built;
  int acttype = 0;
  // The last special build, and the list screen its rows are drawn on.
  SpecialEventListBuild special;
  std::unique_ptr<Event21Scroll> specialRows;
  // The list screen the rows are drawn on; none before the events screen is built.
  std::unique_ptr<EventRowList> rows;
};

}  // namespace tri
