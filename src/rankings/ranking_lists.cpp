/*
 * Draws the rows of a ranking list, reacts to taps on them and turns a standings reply into row
 * models and the player's own header row. LoadLigaRank fills `results` and `totalitems`; Complete
 * then runs the refresh's callback, and UpdateViewsHolder later draws each model into a recycled
 * row view. Every refresh carries its own request object, and its `ended` flag keeps the shared
 * `inFlight_` count right when more than one reply reports the end. RankTimeUI draws a single
 * fixed row by similar rules, without a list.
 */
#include "rankings/ranking_lists.h"
#include "rankings/records_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/store_keys.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "rankings/ranking_kinds.h"

namespace tri {
namespace {

const Color kRankGreen{0, 1, 0, 1};
const Color kRankRed{1, 0, 0, 1};

constexpr std::string_view kFlags = "Kesu/Flags/";
constexpr std::string_view kOwnBar = "Kesu/Cuadro Mejoras/Barra-yo";
constexpr std::string_view kOthersBar = "Kesu/Cuadro Mejoras/Barra-otros";
constexpr std::string_view kFirstCup = "Kesu/Copa-Con-Numero";

bool OneOfKinds(int kind, std::initializer_list<int> kinds) { return std::ranges::find(kinds, kind) != kinds.end(); }

// No flag chosen yet shows no flag, rather than a picture path that names none.
std::string FlagSprite(std::string_view code) {
  return code.empty() ? std::string() : std::string(kFlags) + std::string(code);
}

// The player is recognised by the name shown in the header label. Without that label the result is
// empty, so a caller that compares names has to consider blank ones.
std::string OwnName(const HomeUI& home) {
  const Text* alias = home.progression.header.AliasName;
  return alias != nullptr ? alias->text : std::string();
}

// The cup of the first three places on the kinds that award them.
std::string CupSprite(const std::string& rank) {
  // The position is compared as text. Any other value, such as "4" or "-", gives an empty string,
  // which the caller takes as no cup.
  if (rank == "1") return std::string(kFirstCup);
  if (rank == "2") return "Kesu/Botones/Copa-Con-Numero2";
  if (rank == "3") return "Kesu/Botones/Copa-Con-Numero3";
  return {};
}

// Also activates the object, which undoes an earlier Show(image, false) on the same row.
void ShowImage(Image* image, std::string sprite) {
  if (image == nullptr) return;
  image->sprite = std::move(sprite);
  image->gameObject().SetActive(true);
}

void SetColour(Text* text, const Color& colour) {
  if (text != nullptr) text->color = colour;
}
void SetColour(Image* image, const Color& colour) {
  if (image != nullptr) image->color = colour;
}

}  // namespace

std::string RecordIconSprite(std::string_view language, bool national) {
  return RecordKindIcon(language, national ? RecordKind::RN : RecordKind::RM);
}

// --- Row views -------------------------------------------------------------------------------------

void MyItemViewsHolderRank::CollectViews() {
  RankText = Find<Text>("RankText");
  RankChangeText = Find<Text>("RankChangeText");
  RankNumPanel = Find<Image>("RankNumPanel");
  RankNameText = Find<Text>("RankNameText");
  RankTimeText = Find<Text>("RankTimeText");
  RankFlagImage = Find<Image>("RankFlagImage");
  RankRecordImage = Find<Image>("RankRecordImage");
  Button_ = Find<Button>("Button");
  // The background sits on the row's root itself, so it is fetched from there and not looked up by
  // name like the others.
  Background = root != nullptr ? root->GetComponent<Image>() : nullptr;
}

// --- The list ----------------------------------------------------------------------------------------

RankScroll::RankScroll(HomeUI& home, RecycledListView& view, OwnRankRow own_row, bool popup)
    : LinearListScreen(home.engine(), view, FetchTiming::Direct, ScrollAfterRefresh::FirstRow),
      home_(home),
      own_(own_row),
      popup_(popup) {}

std::string RankScroll::RecordIcon() const {
  return RecordIconSprite(home_.texts().currentLanguage(), home_.rankings.isNational);
}

// A row view is reused for different models, so text, colours and icons left by the previous one
// must be set again or cleared here.
void RankScroll::UpdateViewsHolder(MyItemViewsHolderRank& row, RankTimeManager& m) {
  const int kind = m.Type;
  SetText(row.RankNameText, m.Username);
  SetText(row.RankText, m.Rank);

  // The position change: green for a gain, red for a loss, none where the value is "0".
  SetColour(row.RankChangeText, kWhite);
  // Tested before the time, so an unchanged position shows "-" even on a row whose Time is "0". An
  // empty Pre means there is nothing to compare and leaves the cell blank.
  if (m.Pre == "0") {
    SetText(row.RankChangeText, "-");
  } else if (m.Pre.empty() || m.Time == "0") {
    SetText(row.RankChangeText, "");
  } else {
    const std::optional<std::int64_t> change = TryParseLong(m.Pre);
    if (!change) {
      SetText(row.RankChangeText, "");
    } else if (*change >= 1) {
      // The plus sign is added by hand, while a negative number brings its own sign: "3" is drawn
      // as "+3" in green, "-2" as "-2" in red.
      SetText(row.RankChangeText, "+" + ToText(*change));
      SetColour(row.RankChangeText, kRankGreen);
    } else {
      SetText(row.RankChangeText, ToText(*change));
      SetColour(row.RankChangeText, kRankRed);
    }
  }

  // Hidden first, because the branches below only ever show the icon and a reused view may still
  // have it on.
  Show(row.RankRecordImage, false);
  if (OneOfKinds(kind, {19, 20, 25, 34, 35, 36})) {
    const std::string cup = CupSprite(m.Rank);
    if (!cup.empty()) ShowImage(row.RankRecordImage, cup);
  } else if (kind == 42 && m.Best) {
    ShowImage(row.RankRecordImage, std::string(kFirstCup));
  }
  // Comes after the cups, so a record icon replaces a cup when a row qualifies for both.
  if (m.Best && m.idTrial > 0 && m.records) ShowImage(row.RankRecordImage, RecordIcon());

  // The check for an empty name keeps the blank filler row from passing as the player's own when
  // the header label gives no name.
  SetSprite(row.Background, std::string(!m.Username.empty() && m.Username == OwnName(home_) ? kOwnBar : kOthersBar));

  if (OneOfKinds(kind, {10, 11, 14, 15})) {
    // The league's promotion places; a row without a position keeps the colour it had.
    if (const std::optional<std::int64_t> place = TryParseLong(m.Rank)) {
      // Places 1 to 5 are green; place 6 and beyond are red.
      SetColour(row.RankNumPanel, *place >= 1 && *place <= 5 ? kRankGreen : kRankRed);
    }
  } else if (OneOfKinds(kind, {17, 30, 31})) {
    SetColour(row.RankNumPanel, home_.IsPrivileged() && m.Team == "1" ? kRankGreen : kWhite);
  } else if (kind == 44) {
    SetColour(row.RankNumPanel, m.Team == "1" ? kRankGreen : kWhite);
  } else {
    SetColour(row.RankNumPanel, kWhite);
  }

  // Only kind 12 hides the image when there is no flag; on other kinds it stays active with an
  // empty sprite.
  Show(row.RankFlagImage, !(kind == 12 && m.Flag.empty()));
  SetText(row.RankTimeText, m.Time);
  // A row without a flag shows none rather than a picture of the bare folder.
  SetSprite(row.RankFlagImage, FlagIsSpritePath(kind) || m.Flag.empty() ? m.Flag : FlagSprite(m.Flag));
}

void RankScroll::ConnectRow(MyItemViewsHolderRank& row) {
  if (row.Button_ == nullptr) return;
  // ItemIndex is read at the moment of the tap, so one handler serves whichever item the view
  // shows by then. The captured reference requires the row view to outlive its button's handler.
  row.Button_->onClick.Add([this, &row] { LoadProfile(row.ItemIndex); });
}

void RankScroll::LoadProfile(int itemIndex) {
  const RankTimeManager* found = ModelAt(itemIndex);
  if (found == nullptr) return;
  // A copy, so that the steps below don't depend on the model staying in the list while other
  // screens open or a list refreshes.
  const RankTimeManager m = *found;
  ScreenHandOver& handover = home_.handover;
  // On club kinds Username holds the club's name and Team its logo. Both are handed over before
  // the card is opened by the club id.
  if (IsClubKind(m.Type)) {
    handover.lastFlag = m.Team;
    handover.lastClub = m.Username;
    home_.LoadCProfile(m.Club);
    return;
  }
  if (m.Type == 23) {
    // A club competition's team: its times open in the popup.
    ProfileWidgets& popup = home_.progression.profile;
    Show(popup.EventNoTimePanel, false);
    home_.rankings.RankType = 24;
    const Text* subtitle = home_.rankings.widgets.SubTitleRankText;
    SetText(popup.EventHelpText, subtitle != nullptr ? subtitle->text : std::string());
    Show(popup.EventHelpPanel, true);
    handover.lastFlag = m.Flag;
    handover.lastClub = m.Club;
    handover.lastTeam = m.Team;
    // Requested last, so that kind 24 and the handed-over flag, club and team are already in place
    // when the refresh reads its context.
    if (RankScroll* list = home_.rankings.eventList) list->OnItemCountChangeRequested(0);
    return;
  }
  home_.LoadProfile(m.Username);
}

void RankScroll::AfterNewModels() {
  // The completion of this refresh; an older one still in flight keeps its own count.
  Show(home_.progression.RankBlockPanel, false);
}

// --- The own row and the standings --------------------------------------------------------------

std::string RankScroll::RaceTime(double centiseconds) const { return home_.SecondToTime(centiseconds / 100.0); }

// Times arrive in centiseconds: 6150 becomes 61.5 seconds before it is formatted. A missing value
// is shown as "-", which keeps it apart from a real 0.
std::string RankScroll::ValueText(const std::optional<std::int64_t>& value, bool is_time) const {
  if (!value) return "-";
  return is_time ? RaceTime(static_cast<double>(*value)) : ToText(*value);
}

void RankScroll::OwnRowAsPlayer(const std::string& rank, const std::string& value) {
  Show(own_.RankRecordImage, false);
  SetText(own_.RankText, rank);
  SetText(own_.RankTimeText, value);
  SetText(own_.RankNameText, OwnName(home_));
  SetSprite(own_.RankFlagImage, FlagSprite(home_.player.lvFlag.value_or("")));
}

// Rows are built in a local list in the order of the reply and replace `results` only at the end.
// The caller still has to complete the request afterwards.
void RankScroll::LoadLigaRank(const std::vector<StandingsEntry>& entries, const std::optional<StandingsEntry>& me,
                              int kind, bool is_time, std::int64_t record,
                              const std::optional<std::vector<StandingsEntry>>& prev) {
  // Counts the whole reply, nameless entries included, because it is the starting position assumed
  // for newcomers below.
  const std::int64_t n = static_cast<std::int64_t>(entries.size());
  const std::string own = OwnName(home_);
  Results rows;
  rows.reserve(entries.size());
  bool found = false;
  for (const StandingsEntry& e : entries) {
    // An entry without a name would show as a blank row and push a named one out of the list.
    if (e.displayName.empty()) continue;
    auto r = std::make_shared<RankTimeManager>();
    r->Rank = e.Rank ? ToText(*e.Rank) : std::string();
    r->Username = e.displayName;
    r->Type = kind;
    r->Time = ValueText(e.value, is_time);
    if (prev && !is_time && e.Rank) {
      // A name absent from the earlier standings counts as having come from the last place: with
      // 100 entries, a newcomer at 40 gets 60. If the earlier standings are empty, everyone counts
      // from one place lower, which gives 61.
      std::int64_t change = n - *e.Rank;
      if (prev->empty()) {
        change += 1;
      } else {
        const auto before =
            std::ranges::find_if(*prev, [&](const StandingsEntry& p) { return p.displayName == e.displayName; });
        // Old place minus new place, so a climb is positive: from 12 to 8 gives 4.
        if (before != prev->end() && before->Rank) change = *before->Rank - *e.Rank;
      }
      r->Pre = ToText(change);
    }
    if (record > 0) {
      // The 1 only satisfies the drawing code's test for a value above 0; it is not a real trial
      // number. With a record of 6000, a time of 5990 or 6000 gets the icon and 6010 does not.
      r->idTrial = 1;
      r->records = true;
      r->Best = e.value.has_value() && record >= *e.value;
    }
    r->Flag = e.Flag.value_or("");
    if (r->Username == own) {
      // The position comes from the list but the value from the player's separate entry, so the
      // value is "-" when that entry is missing.
      OwnRowAsPlayer(r->Rank, me ? ValueText(me->value, is_time) : std::string("-"));
      found = true;
    }
    rows.push_back(std::move(r));
  }
  if (!found) {
    if (me) {
      // The player has an entry but is not among the rows; the position is then this fixed label,
      // whatever Rank the entry carries.
      OwnRowAsPlayer("+250", ValueText(me->value, is_time));
    } else {
      OwnRowAsPlayer("-", "-");
    }
  }
  // Overrides the own row set just above, so an empty ranking shows dashes even when the player
  // has a value.
  if (rows.empty()) {
    SetText(own_.RankTimeText, "-");
    SetText(own_.RankText, "-");
    Show(home_.rankings.widgets.NoTimePanel, true);
    Show(home_.progression.profile.EventNoTimePanel, true);
  }
  // Must be taken before the filler row is added: an empty ranking reports 0 items while `results`
  // holds one blank record.
  totalitems = static_cast<int>(rows.size());
  // The table keeps one record even when there are none, as the list's models expect.
  if (rows.empty()) rows.push_back(std::make_shared<RankTimeManager>());
  results = std::move(rows);
}

// Completes the refresh with no items instead of giving up, so the callback still runs. The own
// row keeps the player's name and flag, with blank position and value.
void RankScroll::ShowErrorForm(const Request& request) {
  OwnRowAsPlayer("", "");
  totalitems = 0;
  Complete(request);
  Show(home_.progression.profile.EventNoTimePanel, true);
}

// Rows and totals must be ready before this call, since the callback may use them at once. Marking
// the request as ended first means a repeated or nested call neither lowers the count twice nor
// runs the callback again.
void RankScroll::Complete(const Request& request) {
  if (request->ended) return;
  request->ended = true;
  --inFlight_;
  if (request->onDone) request->onDone();
}

// Unlike Complete, the callback is not run. With two refreshes in flight, the first to give up
// leaves the count at 1 and the blocker on; the second brings it to 0 and removes it.
void RankScroll::GiveUp(const Request& request) {
  if (request->ended) return;
  request->ended = true;
  --inFlight_;
  // The rows stay as they were; the blocker goes once nothing of this list is in flight.
  if (inFlight_ <= 0) {
    inFlight_ = 0;
    Show(home_.progression.RankBlockPanel, false);
  }
}

// --- The fixed row -------------------------------------------------------------------------------

void RankTimeUI::Start() {
  // TManager and the widget pointers must be set before this runs; a later change to the record is
  // not drawn until it is called again.
  const RankTimeManager& t = TManager;
  SetText(TituloText, t.Username);
  SetText(RankText, t.Rank);
  if (t.Best && t.idTrial > 0 && t.records) {
    ShowImage(RecordImage, RecordIconSprite(home_->texts().currentLanguage(), home_->rankings.isNational));
  }
  if (t.Username == OwnName(*home_)) {
    if (Image* own = gameObject().GetComponent<Image>()) own->sprite = std::string(kOwnBar);
  }
  SetText(TimeText, t.Time);
  // Depends on the ranking kind currently open, not on the record's own Type. For kind 16 the
  // picture is the club logo kept in the player's stored settings, and the record's Flag is
  // ignored.
  if (home_->rankings.RankType == 16) {
    SetSprite(FlagImage, "Kesu/Club/" + ReadKey(home_->prefs(), keys::ClubImg));
  } else {
    SetSprite(FlagImage, FlagSprite(t.Flag));
  }
}

void RankTimeUI::LoadProfile() { home_->LoadProfile(TManager.Username); }

}  // namespace tri
