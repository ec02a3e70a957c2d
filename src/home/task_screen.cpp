#include "core/home_ui.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "platform/backend/event_catalogue.h"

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

void SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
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
    SetActive(header.NotiHome, true);
    SetActive(header.NotiTask, true);
  } else {
    SetActive(header.NotiTask, false);
  }
}

void HomeUI::CountTaskProgress(const TaskProgressEvent& event) { CountOtherTaskProgress(prefs(), event); }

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
