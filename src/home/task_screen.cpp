/*
 * Links the home screen's task buttons and tabs to the task rules that work on the player's stored
 * values. Opening the screen returns to the remembered tab: opentask goes through ChangeTaskTab
 * and ChangeTask to the screen's ShowContent. CheckNotiTask turns the stored progress into badges
 * and the claim-all flag, which ChangeTask later passes on without working it out again.
 */
#include "core/home_ui.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "home/task_lists.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/home.h"

// The holder's side of the task model: the daily-task marker the game's actions call, the
// load-time pass, the claim badges and the share reward.

namespace tri {

namespace {

void SetBadge(HomeUI& home, std::string_view name, bool open) {
  if (open) {
    home.OpenPanel(name);
  } else {
    home.ClosePanel(name);
  }
}

}  // namespace

void HomeScreenUI::CompleteDTask(int n) { tri::CompleteDTask(home().prefs(), n); }

void HomeScreenUI::CheckOneFinishTask() { tri::CheckOneFinishTask(home().prefs(), DayOfMonth(home().STime)); }

// More than a display pass, since ComputeTaskBadges may open the daily chest in the store.
// NotiHome is only switched on here, while NotiTask is switched both ways.
void HomeScreenUI::CheckNotiTask() {
  const TaskBadges badges = ComputeTaskBadges(home().prefs(), DayOfMonth(home().GameDate()));
  SetBadge(home(), "NotImageTask", badges.otherTask);
  SetBadge(home(), "NotImageLogros", badges.achievement);
  SetBadge(home(), "NotImageDTask", badges.daily);
  progression.canshowclaimtask = badges.canShowClaimAll;
  HomeHeader& header = progression.header;
  if (badges.any) {
    Show(header.NotiHome, true);
    Show(header.NotiTask, true);
  } else {
    Show(header.NotiTask, false);
  }
}

void HomeScreenUI::CountTaskProgress(const TaskProgressEvent& event) { CountOtherTaskProgress(home().prefs(), event); }

void HomeScreenUI::opentask() {
  ClickFX();
  if (progression.taskScreen != nullptr) progression.taskScreen->SetOpen(true);
  ChangeTaskTab(home().handover.tabtaskactive);
}

void HomeScreenUI::closetask() {
  ClickFX();
  if (progression.taskScreen != nullptr) progression.taskScreen->SetOpen(false);
}

void HomeScreenUI::ChangeTaskTab(int tab) {
  if (progression.taskScreen != nullptr) progression.taskScreen->MarkTab(tab);
  // A number outside 1 to 3 has reset the tabs' looks by now, but it must not replace the
  // remembered tab.
  if (tab < 1 || tab > 3) return;
  home().handover.tabtaskactive = tab;
  ChangeTask(tab);
}

void HomeScreenUI::ChangeTask(int menu) {
  HomeUI& home = this->home();
  // The task list reads which rows to build when it lists them again.
  if (menu == 3) home.handover.TypeTask = kDailyTaskRow;
  // Tab 2 leaves TypeTask as it was, since the achievements have their own list.
  if (menu == 1) home.handover.TypeTask = kOtherTaskRow;
  if (progression.taskScreen != nullptr) {
    progression.taskScreen->ShowContent(menu, progression.canshowclaimtask, home.daily.TaskReset == 0);
  }
}

void HomeScreenUI::WResetTask() {
  home().handover.cusew = kConfirmTaskReset;
  ItemWidgets& confirm = progression.items;
  if (confirm.ConfirmItemUseText != nullptr) confirm.ConfirmItemUseText->text = Traductor("ConfirmReset");
  Show(confirm.ConfirmUse, true);
}

void HomeScreenUI::ResetTask() {
  tri::ResetTask(home().prefs(), home().daily.TaskReset);
  // TaskReset is now 1, so listing tab 1 again also takes the reset button away.
  ChangeTask(1);
}

void HomeScreenUI::ClaimShare() {
  if (home().player.CanClaim != std::optional<std::string>("0")) return;
  // Set before the request goes out, so a second press fails the check for "0" while the reply is
  // pending.
  home().player.CanClaim = std::string("1");
  SaveClaim();
}

void HomeScreenUI::SaveClaim() {
  home().SendEvent(BackendEvent(events::SaveClaim), [this](const BackendReply& reply) {
    if (reply.hasErrors) return;  // already claimed: the share reward is paid once
    GivePrize({{"2", "50000"}, {"5", "5"}, {"1", "3"}}, "27");
  });
}

}  // namespace tri
