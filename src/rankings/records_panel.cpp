/*
 * Fills one table with either the records of each trial or a comparison of the player's times with
 * another player's. The entry points set ComType and request a refresh; the fetch then builds one
 * row per trial from the cached reply lists, and the row drawing branches on the same ComType.
 * Times travel as text and are parsed where they are compared or drawn, with a dash for what is
 * absent or unreadable. In a comparison the RN fields hold the player's own time and the RM fields
 * the other's. A jump waits in statusJump until the rebuilt rows are in.
 */
#include "rankings/records_panel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

// Marks the slower side of a comparison, but also the player's own name and time among the
// records.
constexpr Color kStatusRed = Rgb(255, 0, 0);
constexpr Color kStatusGreen = Rgb(0, 255, 0);

// Record lists are read again after this long; before, the held ones are shown.
constexpr std::int64_t kRecordsReuseMs = 3600000;
// The rows the four jump buttons bring to the top.
constexpr int kJumpRows[] = {0, 14, 28, 42};

void PaintStatus(Text* text, const Color& colour) {
  if (text != nullptr) text->color = colour;
}

// An exact, case-sensitive match; another spelling counts as not Romance.
bool RomanceLanguage(std::string_view language) {
  return language == "Spanish" || language == "French" || language == "Portuguese" || language == "Italian";
}

// The entry of `list` whose `key` names the trial `id`: the first one, so after the sort the
// one set most often.
const ScriptData* EntryForTrial(const std::optional<DocumentList>& list, std::string_view key, const std::string& id) {
  if (!list) return nullptr;
  for (const ScriptData& entry : *list) {
    // An entry without the key holds no value and so never equals the id.
    if (entry.GetString(key) == id) return &entry;
  }
  return nullptr;
}

// A missing entry and a missing field both give empty text, which is later drawn as a dash.
std::string FieldOf(const ScriptData* entry, std::string_view key) {
  return entry != nullptr ? entry->GetString(key).value_or("") : std::string();
}

// Highest "NTrial" first; an entry without it counts as 0 and keeps its place among equals.
void SortBySetCount(std::optional<DocumentList>& list) {
  if (!list) return;
  // The comparison must stay strict, since stable_sort needs equal entries to compare false both
  // ways. Counts of 2, none, 5, none end as 5, 2, none, none. The cached list itself is reordered,
  // and sorting it again changes nothing.
  std::stable_sort(list->begin(), list->end(), [](const ScriptData& a, const ScriptData& b) {
    return a.GetInt(doc_keys::NTrial).value_or(0) > b.GetInt(doc_keys::NTrial).value_or(0);
  });
}

Text* PanelText(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Text>() : nullptr;
}

}  // namespace

// Example: MMP gives "Kesu/Record_Icons/MP" for Spanish and "Kesu/Record_Icons/PB" for German, as
// languages outside the Romance group take the English initials.
std::string RecordKindIcon(std::string_view language, RecordKind kind) {
  const bool romance = RomanceLanguage(language);
  const char* initials = "";
  switch (kind) {
    case RecordKind::MMP:
      initials = romance ? "MP" : "PB";
      break;
    case RecordKind::MMT:
      initials = romance ? "MT" : "SB";
      break;
    case RecordKind::RM:
      initials = romance ? "RM" : "WR";
      break;
    case RecordKind::RN:
      initials = romance ? "RN" : "NR";
      break;
  }
  return std::string("Kesu/Record_Icons/") + initials;
}

// The result is a translation key, not text to show; DrawRecords passes it through Traductor.
const char* RecordKindKey(RecordKind kind) {
  switch (kind) {
    case RecordKind::MMP:
      return "MMP";
    case RecordKind::MMT:
      return "MMT";
    case RecordKind::RM:
      return "RM";
    case RecordKind::RN:
      return "RN";
  }
  return "";
}

// The whole text must be one finite number: "70.5" gives 70.5, while "70.5s", " 70.5" and an empty
// text give nothing. from_chars ignores the locale, so the decimal sign is a point everywhere. It
// also accepts "inf" and "nan", which is why isfinite is checked.
std::optional<double> RecordSeconds(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// These names must match the child names given to the row template in BuildRecordsPanel.
void MyItemViewsHolderOS::CollectViews() {
  TrialText = Find<Text>("TrialText");
  RNName = Find<Text>("RNName");
  RMName = Find<Text>("RMName");
  RNTime = Find<Text>("RNTime");
  RMTime = Find<Text>("RMTime");
  MMTTime = Find<Text>("MMTTime");
  MMPTime = Find<Text>("MMPTime");
  MMT = Find<Text>("MMT");
  MMP = Find<Text>("MMP");
  RecAvgText = Find<Text>("RecAvgText");
}

// ScrollStatus relies on the next-frame fetch: it sets its jump after requesting the refresh. As
// the position otherwise stays, a rebuild without a jump keeps the reader's place.
OneStatusScroll::OneStatusScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

// The requested count is ignored, so callers pass 0; the trial catalogue decides the number of
// rows.
void OneStatusScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  // Keeps the count within 0 and the catalogue's size: a counter of 60 with 50 entries gives 50
  // rows, and a negative one gives none.
  const int trials =
      std::min<int>(std::max(home_.catalogues.trialCounter, 0), static_cast<int>(home_.catalogues.TrialAData.size()));
  results.reserve(static_cast<std::size_t>(trials));
  for (int i = 0; i < trials; ++i) {
    auto row = std::make_shared<OneStatusManager>();
    row->id = i;
    // An empty catalogue slot still gets a row, with trial 0, so that row numbers and catalogue
    // positions stay equal.
    row->idTrial = home_.catalogues.TrialAData[static_cast<std::size_t>(i)]
                       ? home_.catalogues.TrialAData[static_cast<std::size_t>(i)]->idTrial
                       : 0;
    results.push_back(std::move(row));
  }
  if (home_.rankings.ComType == kRecordsMode) {
    BuildRecordRows();
  } else {
    BuildVersusRows();
  }
  // The total must match the rows before onDone reports them ready.
  totalitems = static_cast<int>(results.size());
  onDone();
}

void OneStatusScroll::BuildRecordRows() {
  SetText(PanelText(home_, "RecordsTituloText"), home_.Traductor("Records"));
  Text* right = PanelText(home_, "CTRText");
  Text* left = PanelText(home_, "CTLText");
  SetText(right, home_.Traductor("RM"));
  SetText(left, home_.Traductor("RN"));
  // A comparison may have left these headings red or green.
  PaintStatus(right, kWhite);
  PaintStatus(left, kWhite);
  ReplyCaches& c = home_.caches;
  // Sorting comes before the lookups, because EntryForTrial takes the first match.
  for (std::optional<DocumentList>* list : {&c.BestTime, &c.BestTimeMMT, &c.GlobalTime, &c.GlobalTimeRN}) {
    SortBySetCount(*list);
  }
  for (const auto& row : results) {
    const std::string id = ToText(row->idTrial);
    row->MMPTime = FieldOf(EntryForTrial(c.BestTime, doc_keys::Trial, id), doc_keys::Time);
    row->MMTTime = FieldOf(EntryForTrial(c.BestTimeMMT, doc_keys::Trial, id), doc_keys::Time);
    // The global lists name the trial under Type, the player's own lists under Trial.
    const ScriptData* world = EntryForTrial(c.GlobalTime, doc_keys::Type, id);
    row->RMTime = FieldOf(world, doc_keys::Time);
    row->RMName = FieldOf(world, doc_keys::Name);
    const ScriptData* national = EntryForTrial(c.GlobalTimeRN, doc_keys::Type, id);
    row->RNTime = FieldOf(national, doc_keys::Time);
    row->RNName = FieldOf(national, doc_keys::Name);
  }
}

void OneStatusScroll::BuildVersusRows() {
  SetText(PanelText(home_, "RecordsTituloText"), home_.Traductor("VsTime"));
  const ReplyCaches& c = home_.caches;
  int mine = 0, theirs = 0;
  // Both lists are needed; without them the rows stay empty and both totals read 0.
  if (c.RecordsMe && c.RecordsOther) {
    for (const auto& row : results) {
      const std::string id = ToText(row->idTrial);
      row->RNTime = FieldOf(EntryForTrial(c.RecordsMe, doc_keys::Trial, id), doc_keys::Time);
      row->RMTime = FieldOf(EntryForTrial(c.RecordsOther, doc_keys::Trial, id), doc_keys::Time);
      const std::optional<double> me = RecordSeconds(row->RNTime);
      const std::optional<double> other = RecordSeconds(row->RMTime);
      // A trial counts for the faster side, or for the one side that has a time. With 70.5 against
      // 71.2 the player gains one; equal times count for neither, nor does a trial without times.
      if (me && other) {
        if (*me < *other) ++mine;
        if (*other < *me) ++theirs;
      } else if (me) {
        ++mine;
      } else if (other) {
        ++theirs;
      }
    }
  }
  Text* right = PanelText(home_, "CTRText");
  Text* left = PanelText(home_, "CTLText");
  const Text* card_name = home_.social.card.OPName;
  // The other player's name is read from the text of the profile card, not from the reply.
  SetText(right, (card_name != nullptr ? card_name->text : std::string()) + " (" + ToText(theirs) + ")");
  SetText(left, home_.player.lvName.value_or("") + " (" + ToText(mine) + ")");
  // Here the higher number of wins is green, unlike the times in the rows, where the lower number
  // is.
  PaintStatus(right, theirs > mine ? kStatusGreen : theirs < mine ? kStatusRed : kWhite);
  PaintStatus(left, mine > theirs ? kStatusGreen : mine < theirs ? kStatusRed : kWhite);
}

std::string OneStatusScroll::TimeOrDash(const std::string& seconds) const {
  if (seconds.empty()) return "-";
  const std::optional<double> value = RecordSeconds(seconds);
  return value ? home_.SecondToTime(*value) : "-";
}

void OneStatusScroll::UpdateViewsHolder(MyItemViewsHolderOS& row, OneStatusManager& model) {
  SetText(row.TrialText, home_.Traductor("Trial" + ToText(model.idTrial)));
  if (home_.rankings.ComType == kRecordsMode) {
    DrawRecords(row, model);
  } else {
    DrawVersus(row, model);
  }
  const bool supporter = home_.player.IsSup == "1";
  Show(row.RecAvgText, supporter);
  // PreviewTime gets the row's catalogue position, not the trial's id.
  SetText(row.RecAvgText, supporter ? home_.Traductor("Avg") + home_.SecondToHMS(home_.PreviewTime(model.id)) : "");
}

void OneStatusScroll::DrawRecords(MyItemViewsHolderOS& row, const OneStatusManager& model) {
  SetText(row.MMP, home_.Traductor(RecordKindKey(RecordKind::MMP)));
  SetText(row.MMT, home_.Traductor(RecordKindKey(RecordKind::MMT)));
  SetText(row.RNName, model.RNName.empty() ? "-" : model.RNName);
  SetText(row.RMName, model.RMName.empty() ? "-" : model.RMName);
  SetText(row.RNTime, TimeOrDash(model.RNTime));
  SetText(row.RMTime, TimeOrDash(model.RMTime));
  SetText(row.MMTTime, TimeOrDash(model.MMTTime));
  SetText(row.MMPTime, TimeOrDash(model.MMPTime));
  // Rows are reused, so colours left by a comparison must be painted over.
  for (Text* text : {row.MMTTime, row.MMPTime}) PaintStatus(text, kWhite);
  // The player's own records stand out in red.
  const Text* alias = home_.progression.header.AliasName;
  const std::string own = alias != nullptr ? alias->text : std::string();
  // Without the check for an empty alias, a record with no name would equal it and its dash would
  // turn red.
  const Color world = !own.empty() && model.RMName == own ? kStatusRed : kWhite;
  const Color national = !own.empty() && model.RNName == own ? kStatusRed : kWhite;
  PaintStatus(row.RMName, world);
  PaintStatus(row.RMTime, world);
  PaintStatus(row.RNName, national);
  PaintStatus(row.RNTime, national);
}

void OneStatusScroll::DrawVersus(MyItemViewsHolderOS& row, const OneStatusManager& model) {
  // Clears what the records view wrote into a reused row; a comparison has no use for these
  // fields.
  for (Text* text : {row.MMP, row.MMT, row.MMPTime, row.MMTTime, row.RNName, row.RMName}) SetText(text, "");
  const std::optional<double> me = RecordSeconds(model.RNTime);
  const std::optional<double> other = RecordSeconds(model.RMTime);
  SetText(row.RNTime, me ? home_.SecondToTime(*me) : "-");
  SetText(row.RMTime, other ? home_.SecondToTime(*other) : "-");
  if (me && other) {
    // Identical text needs no comparing and is a draw.
    if (model.RNTime == model.RMTime) {
      PaintStatus(row.RNTime, kWhite);
      PaintStatus(row.RMTime, kWhite);
    } else {
      // The colours compare the numbers, as the wins do: "70.0" and "70.00" are a draw.
      PaintStatus(row.RNTime, *me > *other ? kStatusRed : *me < *other ? kStatusGreen : kWhite);
      PaintStatus(row.RMTime, *other > *me ? kStatusRed : *other < *me ? kStatusGreen : kWhite);
    }
  } else if (me || other) {
    // The side with a time is green and the one showing a dash red, in line with how
    // BuildVersusRows counts the win.
    PaintStatus(row.RNTime, me ? kStatusGreen : kStatusRed);
    PaintStatus(row.RMTime, other ? kStatusGreen : kStatusRed);
  } else {
    PaintStatus(row.RNTime, kWhite);
    PaintStatus(row.RMTime, kWhite);
  }
}

// --- The panel's entry points ----------------------------------------------------------------------

void RankingsUI::openstatus() {
  HomeUI& home = this->home();
  home.ClickFX();
  // Current() is in seconds, while the stored time and the reuse limit are in milliseconds.
  const std::int64_t now_ms = home.Current() * 1000;
  // The stored time is not enough alone: the list must be held as well, otherwise there would be
  // nothing to show.
  if (home.caches.GlobalTime && ReadKey(home.prefs(), keys::lastGT) >= now_ms - kRecordsReuseMs) {
    ShowRecords();
    return;
  }
  const auto& names = events::kLoadGTime2Attributes;
  home.SendEvent(BackendEvent(events::Load_GTime2)
                     .SetString(names[0].name, home.player.lvFlag.value_or(""))
                     .SetString(names[1].name, home.config.TDTemp.value_or("")),
                 ErrorReaction::Nothing, [this](const ScriptData& data) {
                   HomeUI& h = this->home();
                   // Stamped one second ahead, so a reply at second 5000 is stored as 5001000 and
                   // reused through second 8601.
                   WriteKey(h.prefs(), keys::lastGT, h.Current() * 1000 + 1000);
                   // If the reply brings no such list, the cache is left empty and the next
                   // opening asks again.
                   h.caches.GlobalTime = data.GetObjectList(doc_keys::GlobalTime);
                   h.caches.GlobalTimeRN = data.GetObjectList(doc_keys::GlobalTimeRN);
                   h.caches.BestTime = data.GetObjectList(doc_keys::PTime);
                   h.caches.BestTimeMMT = data.GetObjectList(doc_keys::TTime);
                   ShowRecords();
                 });
}

void RankingsUI::ShowRecords() {
  HomeUI& home = this->home();
  Show(rankings.RecordPanel, true);
  home.OpenPanel("FlagTImage");
  home.OpenPanel("FlagGImage");
  if (Image* flag = rankings.TFlag) flag->sprite = "Kesu/Flags/" + home.player.lvFlag.value_or("");
  // Set before the refresh, because both the building and the drawing of rows read it.
  rankings.ComType = kRecordsMode;
  if (rankings.statusScroll) rankings.statusScroll->OnItemCountChangeRequested(0);
}

void RankingsUI::CompareTime(const std::string& name) {
  HomeUI& home = this->home();
  Show(rankings.RecordPanel, true);
  // The flag images belong to the records view; ShowRecords opens them again.
  home.ClosePanel("FlagTImage");
  home.ClosePanel("FlagGImage");
  rankings.ComType = kVersusMode;
  home.SendEvent(BackendEvent(events::CompareTime).SetString(events::kCompareTimeAttributes[0].name, name),
                 ErrorReaction::Nothing, [this](const ScriptData& data) {
                   HomeUI& h = this->home();
                   h.caches.RecordsMe = data.GetObjectList(doc_keys::Me);
                   h.caches.RecordsOther = data.GetObjectList(doc_keys::Other);
                   // The table is refreshed here because both lists arrive with this reply.
                   if (rankings.statusScroll) rankings.statusScroll->OnItemCountChangeRequested(0);
                 });
}

void RankingsUI::closestatus() {
  home().ClickFX();
  Show(rankings.RecordPanel, false);
}

void RankingsUI::ScrollStatus(int tipo) {
  OneStatusScroll* table = rankings.statusScroll.get();
  if (table == nullptr) return;
  table->OnItemCountChangeRequested(0);
  // Other values rebuild the table without a new jump.
  if (tipo < 1 || tipo > 4) return;
  // The table is rebuilt one frame later; the jump follows once its rows are in.
  rankings.statusJump = kJumpRows[tipo - 1];
}

void BuildRecordsPanel(GameObject& root, HomeUI& home) {
  RankingsState& s = home.rankings;
  GameObject& panel = AddHidden(root, "RecordPanel");
  s.RecordPanel = &panel;
  AddText(panel, "RecordsTituloText");
  AddText(panel, "CTRText");
  AddText(panel, "CTLText");
  AddImage(panel, "FlagTImage");
  AddImage(panel, "FlagGImage");
  s.TFlag = &AddImage(panel, "TFlag");
  AddButton(panel, "RecordPanelCloseButton", home.ButtonAction(&HomeUI::closestatus));
  // The four jumps side by side, so the window shows them as one bar over the table.
  GameObject& jumps = panel.AddChild("RecordJumps");
  for (int tipo = 1; tipo <= 4; ++tipo) {
    // tipo is captured by value, so each button keeps its own number after the loop moves on.
    AddButton(jumps, "ScrollStatus" + ToText(tipo), home.ButtonAction([tipo](HomeUI& h) { h.ScrollStatus(tipo); }));
  }
  GameObject& content = panel.AddChild("RecordContentPanel");
  RecycledListView& table = AddListObject<RecycledListView>(
      content, "OneStatusScroll", "OStatusRow",
      {"TrialText", "RNName", "RMName", "RNTime", "RMTime", "MMTTime", "MMPTime", "MMT", "MMP", "RecAvgText"}, {}, {});
  s.statusScroll = std::make_unique<OneStatusScroll>(home, table);
  s.statusScroll->Parameters.ItemPrefab = table.gameObject().FindChild("OStatusRow");
  // Capturing s refers to the rankings state itself, not to this function's local name for it, so
  // it stays valid after the return. The state also owns the table that holds this handler.
  s.statusScroll->OnItemsUpdated.Add([&s] {
    if (s.statusJump < 0 || !s.statusScroll) return;
    s.statusScroll->view().ScrollTo(s.statusJump);
    // Used up once; otherwise each later refresh would jump to the same row again.
    s.statusJump = -1;
  });
  s.statusScroll->Start();
  // Without the rankings panel there is no button to open the records, but the table is built all
  // the same and CompareTime can show it.
  if (GameObject* rankings = home.progression.RankPanel) {
    AddLabelledButton(*rankings, "RecordsButton", home, "Records", home.ButtonAction(&HomeUI::openstatus));
  }
}

}  // namespace tri
