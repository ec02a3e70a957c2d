/*
 * Turns activity entries from backend replies into list rows, for the player's own history and for
 * the feeds of latest and shared records. Opening the panel or choosing a tab refreshes a list;
 * its fetch sends an event or reads the cached document, makes one model per entry, and the line's
 * wording is built later, when a row is drawn. StatusLS must be set before a feed is refreshed,
 * because the fetch reads it to choose the event, the reply's object and the mark put on the rows.
 * That mark then decides the wording, whether a tap opens a profile and whether an entry can be
 * shared.
 */
#include "rankings/history.h"

#include <algorithm>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/labels.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/rankings.h"
#include "rankings/records_panel.h"
#include "social/mail_list.h"

namespace tri {
namespace {

constexpr const char* kHistoryIcons = "Kesu/Record_Icons/";
constexpr const char* kSharedColourOpen = "<color=#F6DD17>";
constexpr const char* kSharedColourClose = "</color>";

// The search goes on behind the inserted text, so a replacement that holds the pattern is not
// replaced again. An empty pattern would match at each position and the loop would never end,
// hence the early return.
void ReplaceEvery(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A text without the placeholder stays as it is, so a translation may leave one out.
void ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

// These languages get a decimal comma in race times; any other name, an unknown one included, gets
// the point.
bool HistoryRomance(std::string_view language) {
  return language == "Spanish" || language == "French" || language == "Portuguese" || language == "Italian";
}

// The entry types whose value is a race time.
bool TimedType(const std::string& type) {
  return type == "1" || type == "2" || type == "3" || type == "4" || type == "5";
}

// The own entries that can be shared: world and national records and event places.
bool ShareableType(const std::string& type) { return type == "4" || type == "5" || type == "6"; }

// What tells one shared own entry from another.
std::string ShareKey(const HistoryManager& m) { return m.type + '\n' + m.hname + '\n' + m.date + '\n' + m.time; }

// The record code a record entry's type stands for.
std::optional<RecordKind> TypeRecord(const std::string& type) {
  // Type "1" is a race time but no record, so it has no code here; BuildHistoryLine handles it
  // before it asks for one.
  if (type == "2") return RecordKind::MMP;
  if (type == "3") return RecordKind::MMT;
  if (type == "4") return RecordKind::RN;
  if (type == "5") return RecordKind::RM;
  return std::nullopt;
}

// The token is tested first, so the row is not read once the home object is gone. Each pass draws
// the row and then waits a frame; a row that already shows a date is not drawn at all.
Routine RedrawWhileUndated(HistoryUI& row, std::weak_ptr<void> alive) {
  while (!alive.expired() && (row.Date == nullptr || row.Date->text.empty())) {
    row.UpdateText();
    co_await WaitFrame{};
  }
}

}  // namespace

// Keys the entry lacks become empty strings. With an offset of 60 minutes, an entry of 23:30 UTC
// shows 00:30 and the date of the next day.
HistoryManager HistoryRecord(const ScriptData& entry, int evento, std::chrono::minutes local) {
  HistoryManager m;
  auto text = [&entry](std::string_view key) { return entry.GetString(key).value_or(std::string()); };
  const DayAndClock shown = DayAndClockOf(HomeUI::jsTimeToDT(entry.GetLong(doc_keys::Time)), local);
  m.date = shown.date;
  m.time = shown.time;
  m.val = text(doc_keys::Action);
  m.hname = text(doc_keys::Value);
  m.type = text(doc_keys::Type);
  m.evento = evento;
  // Own entries leave the player and the flag empty, so info must not be used as a player without
  // checking evento first.
  if (evento != kOwnHistory) {
    m.info = text(doc_keys::Info);
    m.flag = text(doc_keys::Flag);
  }
  return m;
}

// May be called again for the same model, as rows are redrawn: the value is rewritten in place,
// and a value that already holds an 'h' is not converted a second time.
HistoryLine BuildHistoryLine(const HomeUI& home, HistoryManager& m, HistoryLineForm form) {
  const std::string& language = home.texts().currentLanguage();
  const bool romance = HistoryRomance(language);
  const bool list_row = form == HistoryLineForm::ListRow;
  const std::string& type = m.type;
  if (TimedType(type)) {
    // Type "1" is made a race time only in the list; the stand-alone row keeps its value.
    if ((list_row || type != "1") && m.val.find('h') == std::string::npos) {
      // A value that is no number stays as it came.
      if (const std::optional<double> seconds = RecordSeconds(m.val)) m.val = home.SecondToHMS(*seconds);
    }
    // Runs on each draw, outside the conversion above, so a value converted earlier still gets the
    // right sign when it is redrawn in another language. "12.34" becomes "12,34" in Spanish and
    // goes back to the point in English.
    if (romance) {
      ReplaceEvery(m.val, ".", ",");
    } else {
      ReplaceEvery(m.val, ",", ".");
    }
  }
  auto T = [&home](const std::string& key) { return home.Traductor(key); };
  // The type is part of the translation key: "4" gives "Action4" for the plain wording and
  // "ActionS4" for the shared one.
  const std::string A = "Action" + type;
  const std::string S = "ActionS" + type;
  // Fills the sentence of a shared entry. The placeholder is a parameter because records name a
  // "[Trial]" and event places an "[Event]"; the colour tags go into list rows only.
  auto shared = [&](std::string_view placeholder) {
    std::string line = T(S);
    ReplaceFirst(line, "[User]", list_row ? kSharedColourOpen + m.info + kSharedColourClose : m.info);
    ReplaceFirst(line, placeholder, T(m.hname));
    ReplaceFirst(line, "[Flag]", m.flag);
    ReplaceFirst(line, "[Time]", list_row ? kSharedColourOpen + m.val + kSharedColourClose : m.val);
    return line;
  };
  // The latest feed does not count as shared: its rows take the plain wording, like the player's
  // own.
  const bool from_share = m.evento == kSharedRecords;
  HistoryLine line;
  line.iconSet = true;
  auto icon = [&line](const std::string& name) { line.icon = kHistoryIcons + name; };
  if (type == "0") {
    line.msg = T(A) + m.val;
    if (list_row) {
      icon("Icono-Lv2");
    } else {
      // Both callers set the sprite only when iconSet is true, so the stand-alone row keeps the
      // image it has.
      line.iconSet = false;
    }
  } else if (type == "1") {
    icon("Trials");
    line.msg = T(m.hname) + T(A) + m.val;
  } else if (const std::optional<RecordKind> record = TypeRecord(type)) {
    line.icon = RecordKindIcon(language, *record);
    // Types "2" and "3" take the plain wording whatever feed they come from.
    const bool shareable = type == "4" || type == "5";
    line.msg = shareable && from_share ? shared("[Trial]") : T(A) + T(m.hname) + " " + T("con") + " " + m.val;
  } else if (type == "6") {
    icon("Event");
    line.msg = from_share ? shared("[Event]") : T(m.hname) + T(A) + m.val;
  } else if (type == "7") {
    // No row of this type is written; it shows as an event row.
    icon("Event");
    line.msg = T(m.hname) + T(A) + m.val;
  } else if (type == "8") {
    icon("Trials");
    line.msg = T(A) + T(m.hname);
  } else if (type == "9") {
    icon("Train");
    line.msg = T(A) + T(m.hname);
  } else if (type == "10") {
    icon("Improve");
    line.msg = T(A) + T(m.hname) + T("a") + m.val;
  } else {
    // An unknown type leaves nothing of the row a recycled view showed before.
    line.msg.clear();
    // iconSet stays true, so the callers still pass on this empty name, and a list row hides its
    // image because of it.
    line.icon.clear();
  }
  return line;
}

// Feed rows are built without a share button, so ShareIt stays null there and its users test for
// that.
void MyItemViewsHolder::CollectViews() {
  Date = Find<Text>("Date");
  Time = Find<Text>("Time");
  Msg = Find<Text>("Msg");
  Icono = Find<Image>("Image");
  OpenIt = Find<Button>("OpenIt");
  ShareIt = Find<Button>("ShareIt");
}

HistoryScroll::HistoryScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

// The requested count is ignored, as the number of entries received decides how many rows there
// are.
void HistoryScroll::OnItemCountChangeRequested(int newCount) {
  (void)newCount;
  Refresh(Source::Own);
}
void HistoryScroll::OnItemCountChangeRequestedLastShare(int newCount) {
  (void)newCount;
  Refresh(Source::Feed);
}
void HistoryScroll::OnItemCountChangeRequestedLastShareW(int newCount) {
  (void)newCount;
  Refresh(Source::CachedShare);
}

void HistoryScroll::Refresh(Source source) {
  // Stored before anything else, because the fetch takes no source argument and may run a frame
  // later.
  source_ = source;
  // The feeds are refreshed while their panel is closed: the cached shared feed at the player
  // load, the asked-for one at a change of language. No routine runs on a hidden list, so then
  // the fetch runs at once, and the rows are ready when the panel opens.
  if (!view().gameObject().activeInHierarchy()) {
    FetchItemModelsFromServer(0, [this, alive = view().gameObject().aliveToken()] {
      if (!alive.expired()) OnReceivedNewModels(0);
    });
    return;
  }
  // The qualified name is needed: this class's own function of that name calls Refresh again and
  // would never return.
  LinearListScreen::OnItemCountChangeRequested(0);
}

// Replaces all rows. With newest_first the received order is turned round, so A, B, C become C, B,
// A.
void HistoryScroll::Fill(const std::vector<ScriptData>& entries, int evento, bool newest_first) {
  results.clear();
  results.reserve(entries.size());
  // One offset, that of the current game time, serves all entries, including those from before a
  // clock change.
  const std::chrono::minutes local = LocalOffsetAt(home_.STime);
  for (const ScriptData& entry : entries)
    results.push_back(std::make_shared<HistoryManager>(HistoryRecord(entry, evento, local)));
  if (newest_first) std::reverse(results.begin(), results.end());
  totalitems = static_cast<int>(results.size());
}

void HistoryScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  if (source_ == Source::Own) {
    home_.SendEvent(BackendEvent(events::Load_History), ErrorReaction::Nothing, [this, onDone](const ScriptData& data) {
      const std::optional<ScriptData> history = data.GetObject(doc_keys::History);
      // Without this object neither Fill nor onDone runs, so the rows already listed stay.
      if (!history) return;
      Fill(history->GetObjectList(doc_keys::Record), kOwnHistory, true);
      onDone();
    });
    return;
  }
  // The reply handler keeps this copy, because StatusLS may change to the other tab before the
  // reply arrives; the object read and the mark on the rows then still match the event sent.
  const std::string status = home_.rankings.StatusLS;
  // Any status other than Share, an empty one too, counts as the latest feed.
  const int evento = status == doc_keys::Share ? kSharedRecords : kLatestRecords;
  if (source_ == Source::CachedShare) {
    const std::optional<ScriptData>& cached = home_.caches.LSData;
    // Without a cached document the list is emptied, not left with its earlier rows.
    Fill(cached ? cached->GetObjectList(doc_keys::Record) : std::vector<ScriptData>{}, evento, false);
    onDone();
    return;
  }
  home_.SendEvent(BackendEvent(evento == kSharedRecords ? events::Load_Share : events::Load_Last),
                  ErrorReaction::Nothing, [this, onDone, status, evento](const ScriptData& data) {
                    const std::optional<ScriptData> feed =
                        data.GetObject(status == doc_keys::Share ? doc_keys::Share : doc_keys::Last);
                    if (!feed) return;
                    Fill(feed->GetObjectList(doc_keys::Record), evento, false);
                    onDone();
                  });
}

void HistoryScroll::UpdateViewsHolder(MyItemViewsHolder& row, HistoryManager& model) {
  SetText(row.Date, model.date);
  SetText(row.Time, model.time);
  const HistoryLine line = BuildHistoryLine(home_, model, HistoryLineForm::ListRow);
  SetText(row.Msg, line.msg);
  if (line.iconSet) SetSprite(row.Icono, line.icon);
  const bool shown = !model.type.empty();
  Show(row.Msg, shown);
  // Visibility is set both ways on each draw, since a recycled row still has the state of the
  // entry it showed before.
  Show(row.Icono, shown && !line.icon.empty());
  Show(row.Time, shown);
  Show(row.Date, shown);
  if (row.ShareIt != nullptr) {
    Show(row.ShareIt, model.evento == kOwnHistory && ShareableType(model.type));
    // The key leaves out val, which drawing may have rewritten, so the drawn model and the
    // received entry give the same key.
    row.ShareIt->interactable = shared_.count(ShareKey(model)) == 0;
  }
}

void HistoryScroll::ConnectRow(MyItemViewsHolder& row) {
  if (row.OpenIt != nullptr) {
    // The handler holds the row, not its entry: the row is reused for other entries, so the index
    // is looked up at the tap.
    row.OpenIt->onClick.Add([this, &row, alive = view().gameObject().aliveToken()] {
      if (!alive.expired()) LoadProfile(row);
    });
  }
  if (row.ShareIt != nullptr) {
    row.ShareIt->onClick.Add([this, &row, alive = view().gameObject().aliveToken()] {
      if (!alive.expired()) ShareRow(row);
    });
  }
}

void HistoryScroll::ShareRow(MyItemViewsHolder& row) {
  const HistoryManager* model = ModelAt(row.ItemIndex);
  // Tested here again, so the rule does not rest on the button being hidden.
  if (model == nullptr || model->evento != kOwnHistory || !ShareableType(model->type)) return;
  // The row's value may already be a race time in the player's language; the entry is shared as
  // it came, so every reader sees it in his own.
  const std::size_t index = static_cast<std::size_t>(row.ItemIndex);
  // A negative index turns into a huge unsigned number and fails this test as well.
  if (index >= results.size() || !results[index]) return;
  const HistoryManager& entry = *results[index];
  // insert reports false for a key already present, so a second tap sends nothing.
  if (!shared_.insert(ShareKey(entry)).second) return;
  home_.ShareRecordPlayer(entry.val, entry.type, entry.hname);
  if (row.ShareIt != nullptr) row.ShareIt->interactable = false;
}

void HistoryScroll::LoadProfile(MyItemViewsHolder& row) {
  const HistoryManager* model = ModelAt(row.ItemIndex);
  // Rows of the own history and of the latest feed do not react to a tap.
  if (model == nullptr || model->evento != kSharedRecords) return;
  if (ShareableType(model->type)) home_.LoadProfile(model->info);
}

void HistoryUI::Start() {
  // The routine runs on the row's own object, so a component without one has nothing to start it
  // on.
  if (!attached()) return;
  home_->engine().StartRoutine(gameObject(), RedrawWhileUndated(*this, home_->gameObject().aliveToken()));
}

void HistoryUI::UpdateText() {
  SetText(Date, HManager.date);
  SetText(Time, HManager.time);
  const HistoryLine line = BuildHistoryLine(*home_, HManager, HistoryLineForm::StandAlone);
  SetText(Msg, line.msg);
  if (line.iconSet) SetSprite(Icono, line.icon);
}

// --- The feeds' tabs -------------------------------------------------------------------------------

namespace {

// The tab whose feed is showing is made unusable and the other one usable. A button that is not
// found is skipped.
void SetFeedTabs(HomeUI& home, bool last_usable, bool share_usable) {
  for (auto [name, usable] : {std::pair{"LastButton", last_usable}, std::pair{"ShareButton", share_usable}}) {
    GameObject* object = home.FindObject(name, true);
    if (Button* button = object != nullptr ? object->GetComponent<Button>() : nullptr) button->interactable = usable;
  }
}

}  // namespace

void RankingsUI::LoadLast() {
  SetFeedTabs(home(), false, true);
  rankings.StatusLS = std::string(doc_keys::Last);
  if (rankings.feedScroll) rankings.feedScroll->OnItemCountChangeRequestedLastShare(0);
}

void RankingsUI::LoadShare() {
  SetFeedTabs(home(), true, false);
  rankings.StatusLS = std::string(doc_keys::Share);
  if (rankings.feedScroll) rankings.feedScroll->OnItemCountChangeRequestedLastShare(0);
}

// Differs from LoadShare only in its source: the rows come from the cached document, with no
// request.
void RankingsUI::LoadShareW() {
  SetFeedTabs(home(), true, false);
  rankings.StatusLS = std::string(doc_keys::Share);
  if (rankings.feedScroll) rankings.feedScroll->OnItemCountChangeRequestedLastShareW(0);
}

void RankingsUI::OpenHistory() {
  HomeUI& home = this->home();
  home.ClickFX();
  // Shown before the refresh, which tests whether the list is active and would fetch at once on a
  // hidden one. The feeds' list is not refreshed here.
  Show(rankings.HistoryPanel, true);
  if (rankings.historyScroll) rankings.historyScroll->OnItemCountChangeRequested(0);
}

void RankingsUI::CloseHistory() {
  home().ClickFX();
  Show(rankings.HistoryPanel, false);
}

void BuildHistoryScreens(GameObject& root, HomeUI& home) {
  RankingsState& s = home.rankings;
  GameObject& panel = AddHidden(root, "HistoryPanel");
  s.HistoryPanel = &panel;
  AddButton(panel, "HistoryPanelCloseButton", home.ButtonAction(&HomeUI::CloseHistory));
  // Builds both lists alike except for the share button, which only the own list's rows get.
  auto add_list = [&home](GameObject& parent, const std::string& name, const std::string& row_name, bool own) {
    RecycledListView& view =
        own ? AddListObject<RecycledListView>(parent, name, row_name, {"Date", "Time", "Msg"}, {"Image"},
                                              {"OpenIt", "ShareIt"})
            : AddListObject<RecycledListView>(parent, name, row_name, {"Date", "Time", "Msg"}, {"Image"}, {"OpenIt"});
    auto list = std::make_unique<HistoryScroll>(home, view);
    list->Parameters.ItemPrefab = view.gameObject().FindChild(row_name);
    list->Start();
    return list;
  };
  GameObject& own = panel.AddChild("HistoryListPanelContent");
  s.historyScroll = add_list(own, "HistoryScroll", "HistoryRow", true);
  // The two feed tabs side by side over the feeds' list.
  GameObject& tabs = panel.AddChild("HistoryFeedTabs");
  AddLabelledButton(tabs, "LastButton", home, "LastRecords", home.ButtonAction(&HomeUI::LoadLast));
  AddLabelledButton(tabs, "ShareButton", home, "SharedRecords", home.ButtonAction(&HomeUI::LoadShare));
  GameObject& feeds = panel.AddChild("LastShareListPanelContent");
  s.feedScroll = add_list(feeds, "LastShareScroll", "LastShareRow", false);
  // The rankings panel must be built before this runs, or the history gets no button to open it.
  if (GameObject* rankings = home.progression.RankPanel) {
    AddLabelledButton(*rankings, "HistoryButton", home, "HistoryTitle", home.ButtonAction(&HomeUI::OpenHistory));
  }
}

}  // namespace tri
