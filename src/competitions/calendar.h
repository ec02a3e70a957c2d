#pragma once

#include <array>
#include <functional>

#include "competitions/event_rules.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// A calendar row: the day and five columns of title, icon, prestige and level counts and an
// information button.
struct MyItemViewsHolderCal final : RowView {
  void CollectViews() override;
  Text* Date = nullptr;
  std::array<Text*, 5> Msg{};
  std::array<Image*, 5> Icono{};
  std::array<Text*, 5> MedalText{};
  std::array<Text*, 5> CupsText{};
  std::array<Button*, 5> Info{};
  std::array<Image*, 5> Cups{};
  std::array<Image*, 5> Medal{};
};

struct MyParamsCal : ListParams<CalManager> {};

// The competition calendar: the 28 competition days of the month, with the regular events
// (CalType 1) or the club events (CalType 2) of each day.
class CalScroll final : public LinearListScreen<CalManager, MyItemViewsHolderCal> {
 public:
  CalScroll(HomeUI& home, RecycledListView& view);

  // The information popup of column 0..4 of a row.
  void MoreInfo(const CalManager& row, int column);
  // Icon names by trial id and by discipline code.
  static std::string_view ChangeImg(int idTrial) { return TrialIcon(idTrial); }
  static std::string_view ChangeImg2(int trialtype) { return DisciplineIcon(trialtype); }

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderCal& row, CalManager& model) override;
  void ConnectRow(MyItemViewsHolderCal& row) override;
  void AfterNewModels() override;

 private:
  void DrawRegular(MyItemViewsHolderCal& row, const CalManager& model);
  void DrawClub(MyItemViewsHolderCal& row, const CalManager& model);
  int MonthCycleNow() const;
  HomeUI& home_;
};

// The calendar panel "EventCalendar" with its list on "CalendarListPanel", hidden, under `parent`.
void BuildCalendarScreen(GameObject& parent, HomeUI& home);

}  // namespace tri
