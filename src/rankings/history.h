#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;
class ScriptData;

// Which list a history row came from.
enum HistoryFeed : int { kOwnHistory = 0, kLatestRecords = 1, kSharedRecords = 2 };

// One entry of the activity history, as its row shows it.
struct HistoryManager {
  std::string date;   // "dd/MM", local time
  std::string time;   // "HH:mm", local time
  std::string val;    // "Action"
  std::string hname;  // "Value": a translation key naming the thing
  std::string image;  // not filled
  std::string type;   // "0" to "10"
  int evento = kOwnHistory;
  std::string info;  // the player who did it (feeds only)
  std::string flag;  // that player's country (feeds only)
};

// A history entry of a reply, with its moment shown `local` ahead of UTC.
HistoryManager HistoryRecord(const ScriptData& entry, int evento, std::chrono::minutes local);

struct MyItemViewsHolder final : RowView {
  void CollectViews() override;
  Text *Date = nullptr, *Time = nullptr, *Msg = nullptr;
  Image* Icono = nullptr;
  Button* OpenIt = nullptr;
  // Own history rows only: shares a record or an event place with every player.
  Button* ShareIt = nullptr;
};

// The history list's parameters as the scene describes them; the list reads only its base.
struct MyParams : ListParams<HistoryManager> {
  std::vector<std::string> availableIcons;
  float initialSimulatedServerDelay = 0;
  std::vector<HistoryManager> data;
};

// What a history row shows: its message, and its icon (empty: the icon is not set).
struct HistoryLine {
  std::string msg;
  std::string icon;
  bool iconSet = false;
};
// How the stand-alone row differs from a list row.
enum class HistoryLineForm { ListRow, StandAlone };
// Builds the message and icon of `m` in the current language. Types "1" to "5" make their value a
// race time first and change `m.val` (a value converted once is not converted again).
HistoryLine BuildHistoryLine(const HomeUI& home, HistoryManager& m, HistoryLineForm form);

// The activity history: the player's own entries, or one of the two feeds (latest records, shared
// records). Each refresh fetches one frame later; the rows keep the order the fetch gives them.
class HistoryScroll final : public LinearListScreen<HistoryManager, MyItemViewsHolder> {
 public:
  HistoryScroll(HomeUI& home, RecycledListView& view);

  bool init = false;

  // The own history ("Load_History").
  void OnItemCountChangeRequested(int newCount);
  // The feed `StatusLS` names ("Load_Last" or "Load_Share").
  void OnItemCountChangeRequestedLastShare(int newCount);
  // The shared feed from the player load's document, without a request.
  void OnItemCountChangeRequestedLastShareW(int newCount);
  // A tap on a row: a shared record opens the sharing player's card.
  void LoadProfile(MyItemViewsHolder& row);
  // The share button of an own row of a record or an event place: the entry goes to the shared
  // feed, once.
  void ShareRow(MyItemViewsHolder& row);

  // The model a row index shows now (for tests and the front ends).
  HistoryManager* Model(int index) { return ModelAt(index); }

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolder& row, HistoryManager& model) override;
  void ConnectRow(MyItemViewsHolder& row) override;

 private:
  enum class Source { Own, Feed, CachedShare };
  void Refresh(Source source);
  void Fill(const std::vector<ScriptData>& entries, int evento, bool newest_first);

  HomeUI& home_;
  Source source_ = Source::Own;
  // The own entries shared while the game runs, so a second tap does not list one twice.
  std::set<std::string> shared_;
};

// A single history row outside any list, drawn from the record on its object while its date is
// still empty.
class HistoryUI final : public Component {
 public:
  explicit HistoryUI(HomeUI& home) : home_(&home) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HistoryUI>(*this); }

  // Starts drawing the record, once a frame until its date shows.
  void Start();
  void UpdateText();

  HistoryManager HManager;
  Text *Date = nullptr, *Time = nullptr, *Msg = nullptr;
  Image* Icono = nullptr;

 private:
  HomeUI* home_;
};

// Builds the history panel (hidden, under `root`) with the own list, the feeds' tabs and list, and
// the history button on the rankings panel.
void BuildHistoryScreens(GameObject& root, HomeUI& home);

}  // namespace tri
