/*
 * Fills the list from which the player picks a trial, event, season, category, country, day or
 * equipment effect, and prepares the ranking a pick opens. The shared rankings state carries the
 * context: ListType chooses the rows to build, PrevType tells which menu row led here, and
 * HelpTemp holds the viewed season, "0" meaning the current one. A tap either writes level, kind
 * and ids into that state and refreshes the ranking list, or sets another ListType and fills this
 * list anew. The state must therefore be complete before either refresh. The equipment help uses
 * the same class for its effects and their uses.
 */
#include "rankings/pick_list.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "competitions/event_rules.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "shop/equipment_effects.h"

namespace tri {
namespace {

// The effect types whose help lists trainings; every other one lists trials.
bool ListsTrainings(int effect) { return (effect >= 1 && effect <= 4) || (effect >= 19 && effect <= 23); }

// The value of `idEvent` on the rows of one effect type's uses: which catalogue the row is from.
constexpr int kTrainingUseRow = 1;
constexpr int kTrialUseRow = 2;
// The icon selector of the season rows.
constexpr int kSeasonIcon = 5;
constexpr int kCategories = 13;
// A club-event list of a past season, or of this season from day 30 on, holds the whole month.
constexpr int kClubEventsOfAMonth = 84;
// A special event runs seven days after its base day.
constexpr int kSpecialEventDelay = 7;

// The ids mean different things per list: a season row keeps its season in idEvent, a country row
// its catalogue index in idTrial. Type tells LoadRank how to read them. isEvent and Day keep their
// defaults, and callers that need them set them afterwards.
ListTrialManager PickRow(int idTrial, int idEvent, std::string titulo, int trialtype, int type) {
  ListTrialManager row;
  row.idTrial = idTrial;
  row.idEvent = idEvent;
  row.titulo = std::move(titulo);
  row.trialtype = trialtype;
  row.Type = type;
  return row;
}

// The first season the ranking of a season list (by the menu row's argument) has.
int FirstSeasonOf(int prevType) {
  // The lowest season AddSeasons lists. With argument 60 and current season 37 the list holds 36
  // and 35; with current season 35 it is empty.
  switch (prevType) {
    case 2:
    case 25:
      return 8;
    case 5:
      return 10;
    case 23:
    case 24:
      return 11;
    case 14:
    case 15:
    case 18:
      return 12;
    case 57:
    case 58:
      return 27;
    case 60:
      return 35;
    default:
      return 1;
  }
}

// The old event catalogue serves seasons 1 to 18 and the "-2" list of all seasons.
bool ReadsOldEvents(const std::string& helpTemp) {
  // Text that is no number reads the newer catalogue, as do "0" and seasons from 19 on.
  const std::optional<int> season = TryParseInt(helpTemp);
  return season && ((*season >= 1 && *season <= 18) || *season == -2);
}

// Floored to whole days in UTC, so the month changes at midnight UTC whatever the device's time
// zone.
int CalendarMonth(UtcTime t) {
  return static_cast<int>(unsigned(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(t)).month()));
}

// Any cycle other than 1 to 3 takes the fourth day.
int DayOfCycle(const Events21Manager& e, int cycle) {
  switch (cycle) {
    case 1:
      return e.dia1;
    case 2:
      return e.dia2;
    case 3:
      return e.dia3;
    default:
      return e.dia4;
  }
}

// A category pick: what it opens for the menu row that led to it.
struct CategoryPick {
  // Matched against PrevType in PickCategory.
  int prevType;
  // Becomes Ranklevel. At 3 the subtitle also names the season, which the player picked one step
  // earlier.
  int level;
  const char* title;   // nullptr: the title stays
  const char* suffix;  // the age class after the title, or nullptr
  // What happens to HelpTemp: Current writes the running season, AllSeasons writes "-1", Unchanged
  // keeps the season chosen before.
  enum class Season { Current, AllSeasons, Unchanged } season;
  // Becomes RankType, the kind of ranking asked for.
  int kind;
};
// The level 3 entries have the arguments 3, 14, 15, 18 and 58, the same values PickSeason hands to
// CreateListCat. They leave the season unchanged because that pick has just stored it. No argument
// may appear twice, as the search would take the later entry.
constexpr CategoryPick kCategoryPicks[] = {
    {0, 2, "PCat", nullptr, CategoryPick::Season::Current, 26},
    {2, 2, "PHisCat", nullptr, CategoryPick::Season::AllSeasons, 26},
    {3, 3, "PCat", nullptr, CategoryPick::Season::Unchanged, 36},
    {10, 2, "PCat", "Sub23", CategoryPick::Season::Current, 37},
    {12, 2, "PHisCat", "Sub23", CategoryPick::Season::AllSeasons, 37},
    {14, 3, "PCat", "Sub23", CategoryPick::Season::Unchanged, 37},
    {11, 2, "PCat", "Sub18", CategoryPick::Season::Current, 38},
    {13, 2, "PHisCat", "Sub18", CategoryPick::Season::AllSeasons, 38},
    {15, 3, "PCat", "Sub18", CategoryPick::Season::Unchanged, 38},
    {17, 2, "PCat", "Sub35", CategoryPick::Season::Current, 47},
    {18, 3, "PCat", "Sub35", CategoryPick::Season::Unchanged, 47},
    {55, 2, "PCat", "Sub20", CategoryPick::Season::Current, 55},
    {58, 3, "PCat", "Sub20", CategoryPick::Season::Unchanged, 55},
};
// Used when no entry fits the menu row: title and season stay as they are. Its -1 is not searched
// for.
constexpr CategoryPick kOtherCategoryPick{-1, 2, nullptr, nullptr, CategoryPick::Season::Unchanged, 26};

// What a season pick opens at once: the season ranking kind of the menu row's argument.
int SeasonRankingKind(int prevType) {
  // 0 means that no ranking opens at once and PickSeason goes on to a further list or a case of
  // its own.
  switch (prevType) {
    case 0:
      return 19;
    case 2:
      return 25;
    case 23:
      return 34;
    case 24:
      return 35;
    case 26:
      return 48;
    case 57:
      return 57;
    default:
      return 0;
  }
}

}  // namespace

// A type outside 1 to 4 gives an empty name, not a default picture.
std::string TrialIconSprite(int trialtype) {
  switch (trialtype) {
    case 1:
      return "Kesu/Iconos/Ic-Natacion";
    case 2:
      return "Kesu/Iconos/Ic-Bicicleta";
    case 3:
      return "Kesu/Iconos/Ic-Running";
    case 4:
      return "Kesu/Iconos/Ic-Combinado";
    default:
      return {};
  }
}

std::string TrainingPictureSprite(int traintype) {
  switch (traintype) {
    case 1:
      return "Kesu/Swim-cuadro2";
    case 2:
      return "Kesu/Cycling-cuadro2";
    case 3:
      return "Kesu/Running-cuadro2";
    case 4:
      return "Kesu/Gym-cuadro 1";
    default:
      return {};
  }
}

int ViewedSeasonCycle(const HomeUI& home) {
  int month = CalendarMonth(home.STime);
  const std::string& viewed = home.handover.HelpTemp;
  // "0" is the running season, so the current month needs no shift.
  if (viewed != "0") {
    const std::optional<int> season = TryParseInt(viewed);
    const std::optional<int> current = TryParseInt(home.config.TDTemp.value_or(""));
    if (season && current) {
      // Each season back is one month back. In February with current season 30 and viewed season
      // 27, (2 - 1 - 3) % 12 is -2; adding 12 brings it back into range, and the result is month
      // 11. Without that step the month would be negative.
      month = ((month - 1 + (*season - *current)) % 12 + 12) % 12 + 1;
    } else {
      Log("pick list: season \"" + viewed + "\" or current season \"" + home.config.TDTemp.value_or("") +
          "\" is no whole number; the titles take this month's cycle");
    }
  }
  return MonthCycle(month);
}

void MyItemViewsHolderList::CollectViews() {
  TrialNameText = Find<Text>("Button/TrialNameText");
  TrialImage = Find<Image>("Button/TrialImage");
  Next = Find<Button>("Button");
}

ListScroll::ListScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::Direct, ScrollAfterRefresh::FirstRow), home_(home) {}

// --- Building the rows ---------------------------------------------------------------------------

void ListScroll::AddTrials(std::vector<ListTrialManager>& rows) {
  const auto& trials = home_.catalogues.TrialAData;
  // The counter is kept apart from the catalogue, so a negative one counts as 0 and one that is
  // too large is cut to the catalogue's size below.
  int count = std::max(home_.catalogues.trialCounter, 0);
  if (static_cast<std::size_t>(count) > trials.size()) {
    Log("pick list: " + ToText(count) + " trials counted, " + ToText(trials.size()) + " in the catalogue");
    count = static_cast<int>(trials.size());
  }
  if (count == 0) Log("pick list: no trials to list");
  for (int i = 0; i < count; ++i) {
    const TrialManager* trial = trials[static_cast<std::size_t>(i)].get();
    if (trial == nullptr) continue;
    rows.push_back(
        PickRow(trial->idTrial, 0, home_.Traductor("Trial" + ToText(trial->idTrial)), trial->trialtype, kTrialsList));
  }
}

// The running season is listed from the catalogue's end backwards, and only as far as it has been
// played. A past season is listed whole and in catalogue order, from the old or the newer
// catalogue by its number.
void ListScroll::AddEvents(std::vector<ListTrialManager>& rows, int type, bool this_season) {
  const std::string day = home_.Traductor("Dia");
  auto add = [&](const EventsManager& e, const std::string& name) {
    ListTrialManager row = PickRow(e.idTrial, e.idEvent, day + " " + ToText(e.dia) + " - " + name,
                                   home_.getTrial(e.idTrial)->trialtype, type);
    // Makes TrialOrEventKind choose the event ranking for this row instead of the trial's.
    row.isEvent = true;
    rows.push_back(std::move(row));
  };
  auto trial_name = [this](const EventsManager& e) { return home_.Traductor("Trial" + ToText(e.idTrial)); };
  const auto& events = home_.catalogues.EventsListData;
  if (this_season) {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      // The current day is left out: on day 10 an event of day 9 is listed, one of day 10 is not.
      if (*it != nullptr && (*it)->dia < home_.config.IsDay) add(**it, trial_name(**it));
    }
  } else if (ReadsOldEvents(home_.handover.HelpTemp)) {
    // Old events are named by id and month cycle, so event 7 in cycle 2 has the key "Event72".
    const std::string cycle = ToText(ViewedSeasonCycle(home_));
    for (const auto& e : home_.catalogues.EventsListDataOld) {
      if (e != nullptr) add(*e, home_.Traductor("Event" + ToText(e->idEvent) + cycle));
    }
  } else {
    for (const auto& e : events) {
      if (e != nullptr) add(*e, trial_name(*e));
    }
  }
}

void ListScroll::AddSeasons(std::vector<ListTrialManager>& rows) {
  const std::string current = home_.config.TDTemp.value_or("");
  const std::optional<int> season = TryParseInt(current);
  if (!season) {
    Log("pick list: the current season \"" + current + "\" is no whole number; no seasons to list");
    return;
  }
  const std::string title = home_.Traductor("Temporada");
  // Starts below the running season and counts down, so the latest finished season comes first.
  for (int s = *season - 1; s >= FirstSeasonOf(home_.rankings.PrevType); --s) {
    // The trial id is -1 because UpdateViewsHolder gives a row with id 0 neither picture nor
    // button. The season itself travels in idEvent.
    rows.push_back(PickRow(-1, s, title + " " + ToText(s), kSeasonIcon, kSeasonsList));
  }
}

void ListScroll::AddClubEvents(std::vector<ListTrialManager>& rows) {
  const bool this_season = home_.handover.HelpTemp == "0";
  const int day = home_.config.IsDay;
  // Three events for each day already past: day 10 gives 27, day 29 gives 84, which is the full
  // month, so the fixed count takes over without a jump. Day 1 gives 0.
  int count = (day > 29 || !this_season) ? kClubEventsOfAMonth : 3 * day - 3;
  const auto& events = home_.catalogues.EventClubsListData;
  // The count is tested for being positive first, since a negative one would become a huge number
  // in the unsigned comparison.
  if (count > 0 && static_cast<std::size_t>(count) > events.size()) {
    Log("pick list: " + ToText(count) + " club events to list, " + ToText(events.size()) + " in the catalogue");
    count = static_cast<int>(events.size());
  }
  const std::string cycle = ToText(ViewedSeasonCycle(home_));
  const std::string day_text = home_.Traductor("Dia");
  // An idClubTrial of 0 marks an individual event, which is named after its trial; the others have
  // a name per event and cycle.
  auto add = [&](const EventClubsManager& e) {
    const std::string name = e.idClubTrial == 0
                                 ? home_.Traductor("ClubIndividualEvent") + home_.Traductor("Trial" + ToText(e.idTrial))
                                 : home_.Traductor("EventC" + ToText(e.idEvent) + cycle);
    // The row's idEvent takes idClubTrial, not the event's own id, and that is what PickIds later
    // passes to the ranking.
    ListTrialManager row = PickRow(e.idTrial, e.idClubTrial, day_text + " " + ToText(e.date) + " - " + name,
                                   home_.getTrial(e.idTrial)->trialtype, kClubEventsList);
    row.isEvent = true;
    // PickClubEvent copies this into EventCDay, as neither id of the row holds the day.
    row.Day = ToText(e.date);
    rows.push_back(std::move(row));
  };
  for (int k = 0; k < count; ++k) {
    // For the running season the first count entries are read backwards, 26 down to 0 for a count
    // of 27; a past season is read forwards.
    const int i = this_season ? count - 1 - k : k;
    if (const EventClubsManager* e = events[static_cast<std::size_t>(i)].get()) add(*e);
  }
}

void ListScroll::AddEffectUses(std::vector<ListTrialManager>& rows) {
  // Here idTrial holds an effect type, which LoadRank stored when the player picked it from the
  // effect types.
  const int effect = home_.rankings.idTrial;
  SetText(home_, "EquipHelpTituloText", home_.Traductor("EffectType" + ToText(effect)));
  if (ListsTrainings(effect)) {
    for (const std::shared_ptr<TrainManager>& train : home_.catalogues.TrainAData) {
      // The first argument names the catalogue, 1 for trainings and 2 for trials, matching the
      // value put into the row's idEvent.
      if (train == nullptr || !home_.CheckEUseList(1, train->idTrain, train->traintype, effect)) continue;
      rows.push_back(PickRow(train->idTrain, kTrainingUseRow, home_.Traductor("Train" + ToText(train->idTrain)),
                             train->traintype, kEffectUsesList));
    }
    // An effect lists trainings or trials, never both.
    return;
  }
  for (const std::shared_ptr<TrialManager>& trial : home_.catalogues.TrialAData) {
    if (trial == nullptr || !home_.CheckEUseList(2, trial->idTrial, trial->trialtype, effect)) continue;
    rows.push_back(PickRow(trial->idTrial, kTrialUseRow, home_.Traductor("Trial" + ToText(trial->idTrial)),
                           trial->trialtype, kEffectUsesList));
  }
}

void ListScroll::AddSpecialEvents(std::vector<ListTrialManager>& rows) {
  const bool this_season = home_.handover.HelpTemp == "0";
  const int cycle = ViewedSeasonCycle(home_);
  const std::string day_text = home_.Traductor("Dia");
  auto add = [&](const Events21Manager& e, int day) {
    ListTrialManager row = PickRow(e.idTrial, e.idEvent,
                                   day_text + " " + ToText(day) + " - " + home_.Traductor("Trial" + ToText(e.idTrial)),
                                   home_.getTrial(e.idTrial)->trialtype, kSpecialEventsList);
    row.isEvent = true;
    rows.push_back(std::move(row));
  };
  const auto& events = home_.catalogues.Events21ListData;
  if (this_season) {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (*it == nullptr) continue;
      // The delay counts for the filter as well as for the title: a base day of 5 is shown as day
      // 12 and is listed from day 13 on.
      const int day = DayOfCycle(**it, cycle) + kSpecialEventDelay;
      if (day < home_.config.IsDay) add(**it, day);
    }
    return;
  }
  for (const auto& e : events) {
    if (e != nullptr) add(*e, DayOfCycle(*e, cycle));
  }
}

// Builds the rows from the shared state and leaves the list's own results alone. A kind it does
// not know gives a log line and no rows.
std::vector<ListTrialManager> ListScroll::BuildRows(int type) {
  std::vector<ListTrialManager> rows;
  switch (type) {
    case kTrialsList:
      AddTrials(rows);
      break;
    case kEventsList:
      AddEvents(rows, kEventsList, home_.handover.HelpTemp == "0");
      break;
    case kSeasonsList:
      AddSeasons(rows);
      break;
    case kClubEventsList:
      AddClubEvents(rows);
      break;
    case kCategoriesList:
      for (int j = 1; j <= kCategories; ++j) {
        // The category number also goes in as trialtype, from which UpdateViewsHolder makes the
        // name of the badge.
        rows.push_back(PickRow(j, j + 1, home_.Traductor("Category" + ToText(j)), j, kCategoriesList));
      }
      break;
    case kDaysList: {
      const std::string day = home_.Traductor("Dia");
      // The latest finished day comes first: day 5 lists 4, 3, 2, 1. On day 1 the loop does not
      // run and the placeholder below takes over.
      for (int n = std::min(home_.config.IsDay - 1, kLastCompetitionDay); n >= 1; --n) {
        rows.push_back(PickRow(0, n, day + " " + ToText(n), 0, kDaysList));
      }
      break;
    }
    case kCountriesList: {
      const auto& flags = home_.catalogues.FlagData;
      if (flags.empty()) Log("pick list: no countries to list");
      for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] == nullptr) continue;
        // The position in the catalogue is kept even when empty entries before it are skipped,
        // because drawing and PickCountry look the country up by it.
        const int index = static_cast<int>(i);
        rows.push_back(PickRow(index, index + 1, flags[i]->SName, index, kCountriesList));
      }
      break;
    }
    case kEffectTypesList:
      for (int n = 1; n <= kEffectTypes; ++n) {
        rows.push_back(PickRow(n, n + 1, home_.Traductor("EffectType" + ToText(n)), n, kEffectTypesList));
      }
      break;
    case kEffectUsesList:
      AddEffectUses(rows);
      break;
    case kEventTypeList:
      AddEvents(rows, kEventTypeList, true);
      break;
    case kSpecialEventsList:
      AddSpecialEvents(rows);
      break;
    default:
      Log("pick list: no list of kind " + ToText(type));
      break;
  }
  // These lists depend on days already past and can be empty early in a season, so they show a
  // notice. The other kinds stay empty.
  const bool has_placeholder = type == kEventsList || type == kClubEventsList || type == kDaysList ||
                               type == kEventTypeList || type == kSpecialEventsList;
  if (rows.empty() && has_placeholder) {
    // The trial id 0 draws the notice without a picture and makes OpenTrialRanking refuse it.
    ListTrialManager none = PickRow(0, 0, home_.Traductor("NoEventsList"), 0, type);
    none.isEvent = true;
    rows.push_back(std::move(none));
  }
  return rows;
}

void ListScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  // Nothing is requested here: the rows come from catalogues at hand and onDone runs within this
  // call. ListType is read at this moment, so callers set it before they ask for a refresh.
  for (ListTrialManager& row : BuildRows(home_.rankings.ListType)) {
    results.push_back(std::make_shared<ListTrialManager>(std::move(row)));
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

// --- Drawing -----------------------------------------------------------------------------------------

void ListScroll::UpdateViewsHolder(MyItemViewsHolderList& row, ListTrialManager& model) {
  SetText(row.TrialNameText, model.titulo);
  // By default a row with trial id 0 gets neither picture nor button; the kinds that use 0
  // otherwise are corrected below.
  bool image = model.idTrial != 0;
  bool next = image;
  // Day rows have no trial, so their id is 0, yet a day is something to pick.
  if (model.Type == kDaysList) {
    image = false;
    next = true;
  }
  // Categories, countries and effect types keep their own numbers in trialtype, so this first
  // choice can match by chance: category 5 gets the season icon here. The switch below replaces
  // it, so those cases must set the sprite themselves.
  std::string sprite = model.trialtype == kSeasonIcon ? "Kesu/Ranks/Icono-Tiempos" : TrialIconSprite(model.trialtype);
  switch (model.Type) {
    case kCategoriesList:
      sprite = "Kesu/Eventos/Insignia-" + ToText(model.trialtype);
      break;
    case kCountriesList: {
      const auto& flags = home_.catalogues.FlagData;
      // The index is checked against the catalogue again at each draw; a country no longer found
      // there keeps its button but loses its picture.
      const bool known = model.idTrial >= 0 && static_cast<std::size_t>(model.idTrial) < flags.size() &&
                         flags[static_cast<std::size_t>(model.idTrial)] != nullptr;
      // The first country has index 0 and is a pick all the same.
      next = true;
      image = known;
      if (known) {
        sprite = "Kesu/Flags/" + flags[static_cast<std::size_t>(model.idTrial)]->Flag;
      } else {
        Log("pick list: no country at index " + ToText(model.idTrial));
        sprite.clear();
      }
      break;
    }
    case kEffectTypesList:
      sprite = "Kesu/Equip/Default";
      break;
    case kEffectUsesList:
      sprite =
          model.idEvent == kTrainingUseRow ? TrainingPictureSprite(model.trialtype) : TrialIconSprite(model.trialtype);
      break;
    default:
      break;
  }
  // Set both ways on each draw, since a reused row keeps the state of the one it showed before.
  Show(row.TrialImage, image);
  Show(row.Next, next);
  SetSprite(row.TrialImage, std::move(sprite));
}

void ListScroll::ConnectRow(MyItemViewsHolderList& row) {
  if (row.Next == nullptr) return;
  row.Next->onClick.Add([this, &row, alive = view().gameObject().aliveToken()] {
    if (alive.expired()) return;
    // LoadRank gets a copy, because some picks fill this list anew, which clears the results while
    // the picked row is still being read.
    if (const ListTrialManager* model = ModelAt(row.ItemIndex)) LoadRank(ListTrialManager(*model));
  });
}

// --- Where a pick leads ------------------------------------------------------------------------------

namespace {

// The ranking list takes the pick list's place; the pick list ignores taps from now on.
void ShowRankingPanels(RankingsState& s) {
  s.TimeListCall = true;
  Show(s.widgets.TrialListPanel, false);
  Show(s.widgets.TimeListPanel, true);
}

// The steps a pick's ranking takes: the ranking list at `level`, with the row's title under the
// ranking's.
void ShowRanking(HomeUI& home, const ListTrialManager& row, int level) {
  RankingsState& s = home.rankings;
  ShowRankingPanels(s);
  s.Ranklevel = level;
  SetText(s.widgets.SubTitleRankText, row.titulo);
}

void PickIds(HomeUI& home, const ListTrialManager& row) {
  home.rankings.idEvent = row.idEvent;
  home.rankings.idTrial = row.idTrial;
}

// Shows the own-row header, then asks for the ranking the context names.
void OpenPickedRanking(HomeUI& home, bool header) {
  RankingsState& s = home.rankings;
  // Without the header the panel is left as it is, not hidden.
  if (header) Show(s.widgets.NamePanel, true);
  // Must be the last step, after level, kind and ids are written, because the ranking asked for is
  // the one the state names at this moment.
  if (s.timeList != nullptr) s.timeList->OnItemCountChangeRequested(0);
}

// The ranking a pick opens at `level` as kind `kind`; `back`, when given, is where Back returns.
void OpenPick(HomeUI& home, const ListTrialManager& row, int level, int kind, bool header,
              std::optional<int> back = std::nullopt) {
  ShowRanking(home, row, level);
  PickIds(home, row);
  home.rankings.RankType = kind;
  // Without a value BackType keeps what was set before.
  if (back) home.rankings.BackType = *back;
  OpenPickedRanking(home, header);
}

// A trial or event pick at `level`: once, and never on a row without a trial.
void OpenTrialRanking(HomeUI& home, const ListTrialManager& row, int level, int kind, bool header) {
  // ShowRankingPanels sets TimeListCall, so a second tap while the ranking is open does nothing.
  if (home.rankings.TimeListCall || row.idTrial == 0) return;
  OpenPick(home, row, level, kind, header);
}

// Kind 5 for a row built from an event, 6 for a plain trial.
int TrialOrEventKind(const ListTrialManager& row) { return row.isEvent ? 5 : 6; }

}  // namespace

// A season leads to one of three places: straight to a ranking, to the events of that season, or
// to the categories. PrevType decides which.
void ListScroll::PickSeason(const ListTrialManager& row) {
  HomeUI& home = home_;
  RankingsState& s = home.rankings;
  // Stored first, because the event lists built below and the titles read the season from here.
  home.handover.HelpTemp = ToText(row.idEvent);
  TTemp = home.handover.HelpTemp;
  const int prev = s.PrevType;
  if (const int kind = SeasonRankingKind(prev); kind != 0) {
    ShowRanking(home, row, 2);
    s.RankType = kind;
    OpenPickedRanking(home, true);
    return;
  }
  switch (prev) {
    case 60:
      ShowRankingPanels(s);
      s.Ranklevel = 2;
      SetText(s.widgets.TitleRankText, home.Traductor("PEvent21"));
      SetText(s.widgets.SubTitleRankText, home.Traductor("Temporada") + " " + home.handover.HelpTemp);
      s.RankType = 58;
      s.idTrial = row.idTrial;
      OpenPickedRanking(home, true);
      break;
    case 1:
    case 25:
      s.isTemp = true;
      s.TrialListCall = true;
      s.Ranklevel = 2;
      s.BackType = prev == 1 ? 2 : 4;
      // Set before the refill, which builds by it. HelpTemp now holds a season number instead of
      // "0", so the events come out as those of a past season.
      s.ListType = prev == 1 ? kEventsList : kClubEventsList;
      OnItemCountChangeRequested(0);
      break;
    case 5:
    case 14:
    case 15:
    case 18:
    case 58:
      SetText(s.widgets.SubTitleRankText, row.titulo);
      // Argument 5 is passed on as 3, the value the category table has an entry for; the others
      // are in the table under their own number.
      home.CreateListCat(prev == 5 ? 3 : prev);
      // The category list sits one level below the seasons, so that Back returns to them.
      s.Ranklevel = 2;
      break;
    default:
      break;
  }
}

void ListScroll::PickClubEvent(const ListTrialManager& row) {
  HomeUI& home = home_;
  RankingsState& s = home.rankings;
  // 25 means a past season was picked first, so this pick is one level deeper and HelpTemp already
  // holds its season.
  if (s.PrevType == 25) {
    s.BackType = 3;
    s.Ranklevel = 3;
    SetText(s.widgets.TitleRankText,
            home.Traductor("Temporada") + " " + home.handover.HelpTemp + " - " + home.Traductor("CEventos"));
  } else {
    s.Ranklevel = 2;
    // Replaces the "0" of the running season with its number, which the list needed only while it
    // was being built.
    home.handover.HelpTemp = home.config.TDTemp.value_or("");
    SetText(s.widgets.TitleRankText, home.Traductor("ECTemp"));
  }
  ShowRankingPanels(s);
  SetText(s.widgets.SubTitleRankText, row.titulo);
  PickIds(home, row);
  s.EventCDay = row.Day;
  s.RankType = 23;
  OpenPickedRanking(home, true);
}

void ListScroll::PickCategory(const ListTrialManager& row) {
  HomeUI& home = home_;
  RankingsState& s = home.rankings;
  const CategoryPick* pick = &kOtherCategoryPick;
  // Runs through the whole table without stopping; since the arguments are unique, at most one
  // entry fits.
  for (const CategoryPick& each : kCategoryPicks) {
    if (each.prevType == s.PrevType) pick = &each;
  }
  ShowRankingPanels(s);
  s.Ranklevel = pick->level;
  if (pick->title != nullptr) {
    std::string title = home.Traductor(pick->title);
    // The age class follows the translated title after a space, so "PCat" and "Sub23" share one
    // title text with the other classes.
    if (pick->suffix != nullptr) title += " " + home.Traductor(pick->suffix);
    SetText(s.widgets.TitleRankText, std::move(title));
  }
  // The season is settled before the subtitle below reads it.
  if (pick->season == CategoryPick::Season::Current) home.handover.HelpTemp = home.config.TDTemp.value_or("");
  if (pick->season == CategoryPick::Season::AllSeasons) home.handover.HelpTemp = "-1";
  // At level 3 the subtitle names season and category, such as the word for season, "27", a dash
  // and the category; at level 2 the category alone is enough.
  SetText(
      s.widgets.SubTitleRankText,
      pick->level == 3 ? home.Traductor("Temporada") + " " + home.handover.HelpTemp + " - " + row.titulo : row.titulo);
  s.RankType = pick->kind;
  s.idTrial = row.idTrial;
  OpenPickedRanking(home, true);
}

// A country is only half a pick: the same list is filled again with trials, and the trial picked
// next opens the ranking.
void ListScroll::PickCountry(const ListTrialManager& row) {
  HomeUI& home = home_;
  RankingsState& s = home.rankings;
  s.idTrial = row.idTrial;
  s.Ranklevel = 2;
  s.TrialListCall = true;
  Show(s.widgets.BackButton, true);
  s.ListType = kTrialsList;
  const auto& flags = home.catalogues.FlagData;
  if (row.idTrial >= 0 && static_cast<std::size_t>(row.idTrial) < flags.size() &&
      flags[static_cast<std::size_t>(row.idTrial)] != nullptr) {
    // The country's SName is kept, not the Flag that names its picture. OFlag has to carry the
    // country from here on, because the trial pick overwrites idTrial.
    s.OFlag = flags[static_cast<std::size_t>(row.idTrial)]->SName;
  } else {
    Log("pick list: no country at index " + ToText(row.idTrial));
    s.OFlag.clear();
  }
  // Makes LoadRank open the trial picked next at level 3, one below the trials list.
  s.PrevType = 7;
  Show(s.widgets.TrialListPanel, true);
  OnItemCountChangeRequested(0);
}

// Sends a pick on by the row's own Type, and where one list serves several menu rows, by PrevType.
// Rows of a kind without a case do nothing.
void ListScroll::LoadRank(const ListTrialManager& row) {
  HomeUI& home = home_;
  RankingsState& s = home.rankings;
  switch (row.Type) {
    case kTrialsList:
    case kEventsList:
      switch (s.PrevType) {
        case 1:
          // The events of a season picked before; Back returns to that season's events.
          OpenPick(home, row, 3, 20, false, 1);
          break;
        case 2:
          OpenPick(home, row, 3, 23, false);
          break;
        case 7:
          OpenTrialRanking(home, row, 3, TrialOrEventKind(row), false);
          break;
        case 16:
          OpenTrialRanking(home, row, 2, 42, true);
          break;
        default:
          OpenTrialRanking(home, row, 2, TrialOrEventKind(row), false);
          break;
      }
      break;
    case kSeasonsList:
      PickSeason(row);
      break;
    case kClubEventsList:
      PickClubEvent(row);
      break;
    case kCategoriesList:
      PickCategory(row);
      break;
    case kDaysList:
      if (s.PrevType == 6) SetText(s.widgets.TitleRankText, home.Traductor("PClub"));
      // The running season's number replaces whatever season was viewed, as the days listed are
      // those of the running season. The picked day reaches the ranking through idEvent.
      home.handover.HelpTemp = home.config.TDTemp.value_or("");
      OpenPick(home, row, 2, 29, true);
      break;
    case kCountriesList:
      PickCountry(row);
      break;
    case kEffectTypesList:
      // AddEffectUses reads the effect from here, so it is stored before the refill.
      s.idTrial = row.idTrial;
      s.ListType = kEffectUsesList;
      OnItemCountChangeRequested(0);
      break;
    case kEventTypeList:
      // The event types of the menu's "PDEvent" rows.
      if (s.PrevType == 50 || s.PrevType == 51 || s.PrevType == 52 || s.PrevType == 53 || s.PrevType == 56) {
        // For these menu rows the argument is at once the ranking kind and the place Back returns
        // to.
        OpenPick(home, row, 2, s.PrevType, true, s.PrevType);
      }
      break;
    case kSpecialEventsList:
      if (s.PrevType == 59) OpenPick(home, row, 2, 59, true, 59);
      break;
    default:
      // The uses of an effect type lead nowhere.
      break;
  }
}

// --- A row object of its own ---------------------------------------------------------------------

void ListTrialUI::Start() {
  SetText(TituloText, TManager.titulo);
  // A record without a trial shows its title only, with neither picture nor arrow.
  const bool picks = TManager.idTrial != 0;
  Show(TrialImage, picks);
  Show(GoImage, picks);
  SetSprite(TrialImage, TrialIconSprite(TManager.trialtype));
}

// Shares the list's guard, so a record without a trial or a tap while a ranking is open has no
// effect.
void ListTrialUI::LoadTrialTime() { OpenTrialRanking(*home_, TManager, 2, TrialOrEventKind(TManager), false); }

// --- The equipment help --------------------------------------------------------------------------

void BuildEquipmentHelp(GameObject& root, HomeUI& home) {
  GameObject& panel = AddHidden(root, "EquipHelpPanel");
  AddText(panel, "EquipHelpTituloText");
  AddButton(
      panel, "EquipHelpCloseButton",
      [&home, alive = home.gameObject().aliveToken()] {
        // The button may outlive the home object, so the token is tested before home is used.
        if (!alive.expired()) home.ClosePanel("EquipHelpPanel");
      },
      "Kesu/Cerrar");
  GameObject& pick = panel.AddChild("EHPreRankListPanel");
  // These child paths must match the ones MyItemViewsHolderList::CollectViews looks up, or the
  // row's text, picture and button are not found.
  RecycledListView& view = AddListObject<RecycledListView>(pick, "ListScroll", "ListRow", {"Button/TrialNameText"},
                                                           {"Button/TrialImage"}, {"Button"});
  // A second list apart from the rankings' own, but with the same shared state: ListType and
  // idTrial set for one are read by the other.
  home.rankings.equipHelpList = std::make_unique<ListScroll>(home, view);
  home.rankings.equipHelpList->Parameters.ItemPrefab = view.gameObject().FindChild("ListRow");
  home.rankings.equipHelpList->Start();
}

}  // namespace tri
