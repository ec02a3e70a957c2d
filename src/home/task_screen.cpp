#include "core/home_ui.h"
#include "home/items.h"
#include "home/task_lists.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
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
  Show(progression.MainTaskPanel, true);
  ChangeTaskTab(home().handover.tabtaskactive);
}

void HomeScreenUI::closetask() {
  ClickFX();
  Show(progression.MainTaskPanel, false);
}

void HomeScreenUI::ChangeTaskTab(int tab) {
  for (Image* image : progression.TaskTabs) {
    if (image == nullptr) continue;
    image->sprite = "Kesu/Tabs/Fondo-TabInactiva";
    image->gameObject().localPosition.y = 0;
  }
  if (tab < 1 || tab > 3) return;
  if (Image* chosen = progression.TaskTabs[static_cast<std::size_t>(tab - 1)]) {
    chosen->sprite = "Kesu/Tabs/Fondo-TabActiva";
    chosen->gameObject().localPosition.y = 3;  // the chosen tab stands out above the others
  }
  home().handover.tabtaskactive = tab;
  ChangeTask(tab);
}

void HomeScreenUI::ChangeTask(int menu) {
  HomeUI& home = this->home();
  Show(progression.TaskContentPanel, false);
  ClosePanel("LogrosPanel");
  ClosePanel("ResetAllTask");
  ClosePanel("ClaimAllTask");
  TaskScreen* screen = progression.taskScreen;
  switch (menu) {
    case 3:
      if (progression.canshowclaimtask) OpenPanel("ClaimAllTask");
      home.handover.TypeTask = kDailyTaskRow;
      Show(progression.TaskContentPanel, true);
      if (screen != nullptr && screen->tasks() != nullptr) screen->tasks()->OnItemCountChangeRequested(0);
      break;
    case 2:
      OpenPanel("LogrosPanel");
      if (screen != nullptr && screen->logros() != nullptr) screen->logros()->OnItemCountChangeRequested(0);
      break;
    case 1:
      home.handover.TypeTask = kOtherTaskRow;
      Show(progression.TaskContentPanel, true);
      if (screen != nullptr && screen->tasks() != nullptr) screen->tasks()->OnItemCountChangeRequested(0);
      if (home.daily.TaskReset == 0) OpenPanel("ResetAllTask");
      break;
    default:
      break;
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
  ChangeTask(1);
}

void HomeScreenUI::ClaimShare() {
  if (home().player.CanClaim != std::optional<std::string>("0")) return;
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
