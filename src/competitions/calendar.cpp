/*
 * Fills and draws the competition calendar, and opens the popup of an event in it. Opening the
 * panel stores the calendar type and asks the list to refresh; the fetch then builds one row model
 * per day from the regular or the club catalogue. A model carries the catalogue position of its
 * day's first event, and both drawing and the popup find the other events by adding to that
 * position. Regular days use the five columns in a row, club days only the first, third and fifth.
 */
#include "competitions/calendar.h"

#include <chrono>
#include <string>

#include "competitions/event_info.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"

namespace tri {

namespace {

// The club columns: the first, third and fifth.
constexpr std::array<int, 3> kClubColumns{0, 2, 4};

// Switches all seven views of a column together. A row object may draw a club day after a regular
// one, so the draw methods set the visibility of every column on each redraw.
void ShowColumn(MyItemViewsHolderCal& row, std::size_t k, bool shown) {
  Show(row.Msg[k], shown);
  Show(row.Icono[k], shown);
  Show(row.MedalText[k], shown);
  Show(row.CupsText[k], shown);
  Show(row.Info[k], shown);
  Show(row.Cups[k], shown);
  Show(row.Medal[k], shown);
}

// A column with no event: nothing to read and nothing to open.
void EmptyColumn(MyItemViewsHolderCal& row, std::size_t k) {
  SetText(row.Msg[k], "");
  SetText(row.MedalText[k], "");
  SetText(row.CupsText[k], "");
  SetSprite(row.Icono[k], "");
  Show(row.Info[k], false);
  Show(row.Cups[k], false);
  Show(row.Medal[k], false);
}

// A club event's own title: the texts table shows a key it has no text for as the key itself,
// which must count as no title so that the trial's name stands in for it.
std::string OwnTitle(const HomeUI& home, std::string_view key) {
  std::string text = home.Traductor(key);
  return text == key && key.starts_with("EventC") ? std::string() : text;
}

// An empty name stays empty, so that no sprite is asked for under the bare folder.
std::string IconSprite(std::string_view name) { return name.empty() ? std::string() : "Kesu/" + std::string(name); }

}  // namespace

void MyItemViewsHolderCal::CollectViews() {
  Date = Find<Text>("Date");
  for (std::size_t k = 0; k < 5; ++k) {
    // View names count from 1 and the arrays from 0, so "Msg1" is stored in Msg[0]. The names must
    // match those given in BuildCalendarScreen.
    const std::string n = std::to_string(k + 1);
    Msg[k] = Find<Text>("Msg" + n);
    Icono[k] = Find<Image>("Image" + n);
    MedalText[k] = Find<Text>("MedalText" + n);
    CupsText[k] = Find<Text>("CupsText" + n);
    Info[k] = Find<Button>("Info" + n);
    Cups[k] = Find<Image>("Cups" + n);
    Medal[k] = Find<Image>("Medal" + n);
  }
}

CalScroll::CalScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

int CalScroll::MonthCycleNow() const { return MonthCycleOf(home_.STime); }

// The count asked for is ignored: the rows come straight from the catalogues already in memory,
// and onDone is called before this returns.
void CalScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  const int type = home_.competitions.CalType;
  auto text = [this](std::string_view key) { return home_.Traductor(key); };
  std::vector<CalManager> rows;
  if (type == 1) {
    rows = RegularCalendarRows(
        home_.catalogues.EventsListData, [this](int id) { return home_.getTrial(id); }, text);
  } else if (type == 2) {
    rows = ClubCalendarRows(home_.catalogues.EventClubsListData, MonthCycleNow(),
                            [this](std::string_view key) { return OwnTitle(home_, key); });
  }
  // With any other type the rows already held are kept and counted again.
  if (type == 1 || type == 2) {
    results.clear();
    for (CalManager& row : rows) results.push_back(std::make_shared<CalManager>(std::move(row)));
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void CalScroll::AfterNewModels() {
  // Days count from 1 and rows from 0, so day 10 scrolls to row 9. A day outside the competition
  // days leaves the list where it is.
  if (home_.config.IsDay >= 1 && home_.config.IsDay <= kLastCompetitionDay) view_.ScrollTo(home_.config.IsDay - 1);
}

void CalScroll::ConnectRow(MyItemViewsHolderCal& row) {
  for (int k = 0; k < 5; ++k) {
    if (row.Info[static_cast<std::size_t>(k)] == nullptr) continue;
    // The handler is added once per row object and reads ItemIndex when pressed, so it opens the
    // event of the day the row shows at that moment. The model is passed as a copy, independent of
    // a later refill of the results.
    row.Info[static_cast<std::size_t>(k)]->onClick.Add([this, &row, k] {
      if (const CalManager* model = ModelAt(row.ItemIndex)) MoreInfo(CalManager(*model), k);
    });
  }
}

void CalScroll::UpdateViewsHolder(MyItemViewsHolderCal& row, CalManager& model) {
  SetText(row.Date, model.date);
  if (model.type == 2) {
    DrawClub(row, model);
  } else {
    DrawRegular(row, model);
  }
}

void CalScroll::DrawRegular(MyItemViewsHolderCal& row, const CalManager& model) {
  const auto& events = home_.catalogues.EventsListData;
  // The day's own events: the columns after its last one stay empty.
  const int day_events = model.type2 - 1;
  for (std::size_t k = 0; k < 5; ++k) {
    // The column is shown again first, as DrawClub may have hidden it and EmptyColumn hides its
    // button and pictures.
    ShowColumn(row, k, true);
    // Events of a day sit next to each other in the catalogue: a row whose id is 12 shows event 14
    // in column 2.
    const int position = model.id + static_cast<int>(k);
    if (static_cast<int>(k) >= day_events || position < 0 || static_cast<std::size_t>(position) >= events.size() ||
        events[static_cast<std::size_t>(position)] == nullptr) {
      EmptyColumn(row, k);
      continue;
    }
    const EventsManager& event = *events[static_cast<std::size_t>(position)];
    const std::shared_ptr<TrialManager> trial = home_.getTrial(event.idTrial);
    SetText(row.Msg[k], model.Msg[k]);
    // An event whose trial is not found is still drawn, with a prestige of 0.
    SetText(row.MedalText[k], FixedText(trial != nullptr ? trial->prestige : 0.0f) + " x ");
    SetText(row.CupsText[k], ToText(event.reputation) + " x ");
    SetSprite(row.Icono[k], IconSprite(ChangeImg2(model.image[k])));
    // Only these columns have their two pictures changed by DrawClub, so only these need the
    // regular ones put back.
    if (k % 2 == 0) {
      SetSprite(row.Cups[k], "Kesu/Copa");
      SetSprite(row.Medal[k], "Kesu/icono medalla");
    }
  }
}

// Spreads up to three consecutive events over columns 0, 2 and 4. The catalogue position follows
// the slot, while the model's texts and images are indexed by column: slot 2 reads event id + 2
// but Msg[4].
void CalScroll::DrawClub(MyItemViewsHolderCal& row, const CalManager& model) {
  const auto& events = home_.catalogues.EventClubsListData;
  ShowColumn(row, 1, false);
  ShowColumn(row, 3, false);
  for (std::size_t slot = 0; slot < kClubColumns.size(); ++slot) {
    const auto k = static_cast<std::size_t>(kClubColumns[slot]);
    ShowColumn(row, k, true);
    const int position = model.id + static_cast<int>(slot);
    if (position < 0 || static_cast<std::size_t>(position) >= events.size() ||
        events[static_cast<std::size_t>(position)] == nullptr) {
      EmptyColumn(row, k);
      continue;
    }
    const EventClubsManager& event = *events[static_cast<std::size_t>(position)];
    SetText(row.Msg[k], model.Msg[k]);
    SetText(row.MedalText[k], FixedText(event.prestige) + " x ");
    SetText(row.CupsText[k], ToText(event.athletes) + " x ");
    SetSprite(row.Icono[k], IconSprite(ChangeImg(model.image[k])));
    SetSprite(row.Cups[k], "Kesu/Botones/Rango4");
    SetSprite(row.Medal[k], "Kesu/CopaQ");
  }
}

// Repeats the position and range checks of the draw methods, so a press on a column without an
// event opens nothing.
void CalScroll::MoreInfo(const CalManager& row, int column) {
  if (column < 0 || column > 4) return;
  EventInfoContent info;
  if (row.type == 2) {
    // Odd columns are hidden on club days. Halving the even ones undoes the spacing of DrawClub:
    // column 4 gives slot 2.
    if (column % 2 != 0) return;
    const int position = row.id + column / 2;
    const auto& events = home_.catalogues.EventClubsListData;
    if (position < 0 || static_cast<std::size_t>(position) >= events.size() ||
        events[static_cast<std::size_t>(position)] == nullptr) {
      return;
    }
    const EventClubsManager& event = *events[static_cast<std::size_t>(position)];
    const int cycle = MonthCycleNow();
    // Cycles count from 1, so cycle 3 reads index 2, which is image3.
    const std::string* posters[] = {&event.image1, &event.image2, &event.image3, &event.image4};
    info.poster = "Kesu/Eventos/" + *posters[cycle - 1];
    info.title = ClubEventTitle(event, cycle, [this](std::string_view key) { return OwnTitle(home_, key); });
    info.prestige = event.prestige;
    info.estimatePrestige = event.prestige;
    info.reputation = event.reputation;
    info.table = 2;
    OpenEventInfo(home_, info);
    return;
  }
  const int position = row.id + column;
  const auto& events = home_.catalogues.EventsListData;
  // Only the day's own events open a popup: a position past them is the next day's.
  if (column >= row.type2 - 1 || position < 0 || static_cast<std::size_t>(position) >= events.size() ||
      events[static_cast<std::size_t>(position)] == nullptr) {
    return;
  }
  const EventsManager& event = *events[static_cast<std::size_t>(position)];
  const std::shared_ptr<TrialManager> trial = home_.getTrial(event.idTrial);
  // The popup gets the prestige without its fraction: 2.5 is passed on as 2, for both the prestige
  // and the estimate.
  const float whole = std::trunc(trial != nullptr ? trial->prestige : 0.0f);
  info.title = home_.Traductor("Trial" + ToText(event.idTrial));
  info.poster = EventPoster(event, trial != nullptr ? trial->trialtype : 0);
  info.prestige = whole;
  info.estimatePrestige = whole;
  info.reputation = static_cast<float>(event.reputation);
  info.table = 1;
  OpenEventInfo(home_, info);
}

void CompetitionsUI::OpenCal(int type) {
  HomeUI& home = this->home();
  home.OpenPanel("EventCalendar");
  if (home.FindObject("CalendarListPanel", true) == nullptr || competitions.calScroll == nullptr) return;
  // Set before the refresh, because the fetch reads the type to choose its catalogue. When the
  // panel or the list is absent, the earlier type stays.
  competitions.CalType = type;
  competitions.calScroll->OnItemCountChangeRequested(0);
}

// Builds the panel and one row template, then the list that uses it. The child names are the
// contract with CollectViews, which looks the views up by name.
void BuildCalendarScreen(GameObject& parent, HomeUI& home) {
  GameObject& panel = AddHidden(parent, "EventCalendar");
  panel.AddComponent<Image>();
  AddKeyedText(panel, "CalTitle", home, "Calendario");
  AddButton(panel, "EventCalendarCloseButton", home.ButtonAction([](HomeUI& h) { h.ClosePanel("EventCalendar"); }),
            "Kesu/Cerrar");
  GameObject& host = panel.AddChild("CalendarListPanel");
  GameObject& list = host.AddChild("CalScroll");
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  RecycledListView& view = list.AddComponent<RecycledListView>();
  view.itemSize = 160;
  GameObject& row = list.AddChild("CalRow");
  // The template itself stays inactive; it serves only as the list's ItemPrefab.
  row.SetActive(false);
  AddText(row, "Date");
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    AddText(row, "Msg" + n);
    AddImage(row, "Image" + n);
    AddText(row, "MedalText" + n);
    AddText(row, "CupsText" + n);
    AddLabelledButton(row, "Info" + n, home, "Info");
    AddImage(row, "Cups" + n, "Kesu/Copa");
    AddImage(row, "Medal" + n, "Kesu/icono medalla");
  }
  home.competitions.calScroll = std::make_unique<CalScroll>(home, view);
  // The template has to be set before Start, so that the list has it from the beginning.
  home.competitions.calScroll->Parameters.ItemPrefab = &row;
  home.competitions.calScroll->Start();
}

}  // namespace tri
