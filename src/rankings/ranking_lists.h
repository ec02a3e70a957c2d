#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/backend_client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"
#include "platform/lists/shuffle.h"

namespace tri {

class HomeUI;

// One row of a ranking: a ranked player, club or team.
struct RankTimeManager {
  // Above 0 on rows that may carry a record icon (with `records` and `Best`).
  int idTrial = 0;
  std::string Rank;      // the position shown
  std::string Username;  // the player's name, or the club's or team's on club kinds
  std::string Time;      // the value shown; "0" hides the position change
  std::string Flag;      // a country code, or a whole sprite path on the club kinds
  std::string Team;      // a kind's own mark (a new player, a club logo, a team code)
  std::string Club;      // the club id on club kinds
  bool records = true;
  bool Best = false;  // a record (with idTrial and records), or the winner's cup on kind 42
  int Type = 0;       // the ranking kind of the list
  std::string Pre;    // position change since the previous standings; empty for none
};

struct MyItemViewsHolderRank final : RowView {
  void CollectViews() override;
  Text* RankText = nullptr;
  Text* RankChangeText = nullptr;
  Image* RankNumPanel = nullptr;
  Text* RankNameText = nullptr;
  Text* RankTimeText = nullptr;
  Image* RankFlagImage = nullptr;
  Image* RankRecordImage = nullptr;
  Button* Button_ = nullptr;
  Image* Background = nullptr;  // the image on the row's root
};

// The header line of a ranking list: the player's own entry.
struct OwnRankRow {
  GameObject* panel = nullptr;
  Text* RankText = nullptr;
  Text* RankNameText = nullptr;
  Text* RankTimeText = nullptr;
  Image* RankFlagImage = nullptr;
  Image* RankRecordImage = nullptr;
};

// An entry of a standings reply ("Actives", "ActivesMe", "ActivesPrev").
struct StandingsEntry {
  std::optional<std::int64_t> Rank;
  std::string displayName;
  std::optional<std::string> Flag;
  std::optional<std::int64_t> value;  // "Total" or "Time"
};

// What one refresh asked for, kept by its reply handlers. Each refresh has its own, so two
// refreshes in flight share nothing.
struct RankRequest {
  int Type = 0;
  std::function<void()> onDone;
  int max = 100;
  std::string seek;  // a leaderboard's value key, or the type code the request sends
  std::string rank;  // a leaderboard's short code
  int idEvent = 0;
  int idTrial = 0;
  std::int64_t record = 0;  // kind 5: the trial's record in centiseconds, 0 for none
  bool ended = false;       // the refresh has completed or given up
};

// The list of one ranking, on the rankings tab (TimeListPanel) or in the popup (EventTimePanel).
// A refresh reads the ranking context, sends the kind's request and builds the rows in the
// reply handler. Input is blocked while a refresh of this list is in flight.
class RankScroll final : public LinearListScreen<RankTimeManager, MyItemViewsHolderRank> {
 public:
  // `own_row` is the list's header line; `popup` tells the popup's list from the tab's.
  RankScroll(HomeUI& home, RecycledListView& view, OwnRankRow own_row, bool popup);

  const OwnRankRow& ownRow() const { return own_; }
  bool popup() const { return popup_; }
  // Refreshes of this list whose last reply has not arrived.
  int inFlight() const { return inFlight_; }

  // Fills `results`, `totalitems` and the own row from a standings reply. `prev` only for the
  // kinds that compare with earlier standings; `record` (centiseconds) above 0 marks the rows at
  // or under it.
  void LoadLigaRank(const std::vector<StandingsEntry>& entries, const std::optional<StandingsEntry>& me, int kind,
                    bool is_time, std::int64_t record, const std::optional<std::vector<StandingsEntry>>& prev);

  // A tap on a row: the club's card, a club team's times, or the player's card.
  void LoadProfile(int itemIndex);

  // The model a row view shows now (for tests and the front ends).
  const RankTimeManager* Model(int index) { return ModelAt(index); }

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderRank& row, RankTimeManager& model) override;
  void ConnectRow(MyItemViewsHolderRank& row) override;
  void AfterNewModels() override;

 private:
  using Request = std::shared_ptr<RankRequest>;

  // The request of each kind family.
  void SendStandings(const Request& request, const BackendEvent& event, bool is_time);
  void SendLeaderboard(const Request& request, bool time_kind);
  void SendRecordsThenBoard(const Request& request);
  void SendSeekMem(const Request& request);
  // The points, player and club lists: the kind's event and the handler of its reply's shape.
  void SendListKind(const Request& request);

  // The reply handlers of those lists, one per reply shape.
  enum class PointsForm { Players, Clubs, Winners };
  void OnPointsList(const Request& request, const BackendReply& reply, PointsForm form, std::string_view value_key,
                    std::string_view flag_key);
  void OnIndexedList(const Request& request, const BackendReply& reply);
  void OnAccounts(const Request& request, const BackendReply& reply);
  void OnEventsRun(const Request& request, const BackendReply& reply);
  void OnGroup(const Request& request, const BackendReply& reply);
  void OnClubTeams(const Request& request, const BackendReply& reply);
  void OnTeamTimes(const Request& request, const BackendReply& reply);
  void OnClubs(const Request& request, const BackendReply& reply);
  void OnDonations(const Request& request, const BackendReply& reply);
  // The own row's default with the player's club logo in the flag's place.
  void OwnRowAsClubMember(const std::string& rank, const std::string& value);

  void OnBoardPage(const Request& request, const LeaderboardPageReply& reply, bool time_kind);
  void OnOwnBoardEntry(const Request& request, const LeaderboardEntriesReply& reply, bool time_kind);

  // The refresh ends: with its rows (the completion), or without (the previous rows stay).
  void Complete(const Request& request);
  // The refresh ends with `rows` (a blank one when there is none), `count` of them real.
  void CompleteWithRows(const Request& request, Results rows, int count);
  // A club list's error reply: no rows, the own row blank, the popup's no-times notice.
  void FailAsClubList(const Request& request);
  void GiveUp(const Request& request);
  void ShowErrorForm(const Request& request);
  // The own row's name and flag for the player.
  void OwnRowAsPlayer(const std::string& rank, const std::string& value);
  std::string ValueText(const std::optional<std::int64_t>& value, bool is_time) const;
  std::string RaceTime(double centiseconds) const;
  std::string RecordIcon() const;

  HomeUI& home_;
  OwnRankRow own_;
  bool popup_;
  int inFlight_ = 0;
};

// A fixed ranking row outside any list: the object that places it sets `TManager` and its
// widgets, and the row draws that record when it starts.
class RankTimeUI final : public Component {
 public:
  explicit RankTimeUI(HomeUI& home) : home_(&home) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RankTimeUI>(*this); }

  // Draws the record.
  void Start();
  // Opens the card of the player the row names.
  void LoadProfile();

  RankTimeManager TManager;
  Text* TituloText = nullptr;
  Text* TimeText = nullptr;
  Text* RankText = nullptr;
  Image* FlagImage = nullptr;
  Image* RecordImage = nullptr;

 private:
  HomeUI* home_;
};

// The record icon of a row at or under a record: national or world, in the icon set of the
// language (the Romance languages have their own initials).
std::string RecordIconSprite(std::string_view language, bool national);

// Builds the ranking lists of the rankings tab and of the popup, with the tab bar, Back and the
// tab's panels, under the rankings panel and the popup that the home screen made.
void BuildRankingScreens(HomeUI& home);

}  // namespace tri
