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

void HomeUI::CompleteDTask(int n) { tri::CompleteDTask(prefs(), n); }

void HomeUI::CheckOneFinishTask() { tri::CheckOneFinishTask(prefs(), DayOfMonth(STime)); }

void HomeUI::CheckNotiTask() {
  const TaskBadges badges = ComputeTaskBadges(prefs(), DayOfMonth(GameDate()));
  SetBadge(*this, "NotImageTask", badges.otherTask);
  SetBadge(*this, "NotImageLogros", badges.achievement);
  SetBadge(*this, "NotImageDTask", badges.daily);
  progression.canshowclaimtask = badges.canShowClaimAll;
  HomeHeader& header = progression.header;
  if (badges.any) {
    Show(header.NotiHome, true);
    Show(header.NotiTask, true);
  } else {
    Show(header.NotiTask, false);
  }
}

void HomeUI::CountTaskProgress(const TaskProgressEvent& event) { CountOtherTaskProgress(prefs(), event); }

void HomeUI::opentask() {
  ClickFX();
  Show(progression.MainTaskPanel, true);
  ChangeTaskTab(handover.tabtaskactive);
}

void HomeUI::closetask() {
  ClickFX();
  Show(progression.MainTaskPanel, false);
}

void HomeUI::ChangeTaskTab(int tab) {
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
  handover.tabtaskactive = tab;
  ChangeTask(tab);
}

void HomeUI::ChangeTask(int menu) {
  Show(progression.TaskContentPanel, false);
  ClosePanel("LogrosPanel");
  ClosePanel("ResetAllTask");
  ClosePanel("ClaimAllTask");
  TaskScreen* screen = progression.taskScreen;
  switch (menu) {
    case 3:
      if (progression.canshowclaimtask) OpenPanel("ClaimAllTask");
      handover.TypeTask = kDailyTaskRow;
      Show(progression.TaskContentPanel, true);
      if (screen != nullptr && screen->tasks() != nullptr) screen->tasks()->OnItemCountChangeRequested(0);
      break;
    case 2:
      OpenPanel("LogrosPanel");
      if (screen != nullptr && screen->logros() != nullptr) screen->logros()->OnItemCountChangeRequested(0);
      break;
    case 1:
      handover.TypeTask = kOtherTaskRow;
      Show(progression.TaskContentPanel, true);
      if (screen != nullptr && screen->tasks() != nullptr) screen->tasks()->OnItemCountChangeRequested(0);
      if (daily.TaskReset == 0) OpenPanel("ResetAllTask");
      break;
    default:
      break;
  }
}

void HomeUI::WResetTask() {
  handover.cusew = kConfirmTaskReset;
  ItemWidgets& confirm = progression.items;
  if (confirm.ConfirmItemUseText != nullptr) confirm.ConfirmItemUseText->text = Traductor("ConfirmReset");
  Show(confirm.ConfirmUse, true);
}

void HomeUI::ResetTask() {
  tri::ResetTask(prefs(), daily.TaskReset);
  ChangeTask(1);
}

void HomeUI::ClaimShare() {
  if (player.CanClaim != std::optional<std::string>("0")) return;
  player.CanClaim = std::string("1");
  SaveClaim();
}

void HomeUI::SaveClaim() {
  SendEvent(BackendEvent(events::SaveClaim), [this](const BackendReply& reply) {
    if (reply.hasErrors) return;  // already claimed: the share reward is paid once
    GivePrize({{"2", "50000"}, {"5", "5"}, {"1", "3"}}, "27");
  });
}

}  // namespace tri
