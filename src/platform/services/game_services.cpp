/*
 * Runs sign-in as a small state machine: Authenticate moves the status to Authenticating and posts
 * a closure, which later settles the outcome and raises the event. The closure looks at the status
 * again when it runs, because SignOut or another attempt may have changed it in between. The
 * player id and login name read as empty unless the status is Authenticated.
 */
#include "platform/services/game_services.h"

#include <optional>
#include <string>
#include <utility>

namespace tri {

const char* GameServicesStatusName(GameServicesStatus status) {
  switch (status) {
    case GameServicesStatus::Unauthenticated:
      return "Unauthenticated";
    case GameServicesStatus::Authenticating:
      return "Authenticating";
    case GameServicesStatus::Authenticated:
      return "Authenticated";
  }
  return "Unauthenticated";
}

void GameServices::Authenticate() {
  ++attempts_;
  if (status_ != GameServicesStatus::Authenticated) status_ = GameServicesStatus::Authenticating;
  // The outcome is fixed now, so changing the test account afterwards does not alter a sign-in
  // that is already under way.
  const GameServicesAccount account = account_;
  queue_.Post([this, account] {
    // Two calls before the queue runs post two closures: when the first signs in, the second lands
    // here and only reports again.
    if (status_ == GameServicesStatus::Authenticated) {
      onAuthStatusChanged.Invoke(status_, std::nullopt);
      return;
    }
    if (status_ != GameServicesStatus::Authenticating) return;  // signed out meanwhile
    if (account.outcome == GameServicesAccount::Outcome::SignInFails) {
      status_ = GameServicesStatus::Unauthenticated;
      onAuthStatusChanged.Invoke(status_, std::optional<std::string>(account.error));
      return;
    }
    status_ = GameServicesStatus::Authenticated;
    player_id_ = account.playerId;
    login_name_ = account.loginName;
    // Raised last, so a handler already sees the new status, id and login name.
    onAuthStatusChanged.Invoke(status_, std::nullopt);
  });
}

std::string GameServices::LocalPlayerId() const { return IsSignedIn() ? player_id_ : std::string(); }

std::string GameServices::LocalPlayerLoginName() const { return IsSignedIn() ? login_name_ : std::string(); }

void GameServices::SignOut() {
  ++sign_outs_;
  status_ = GameServicesStatus::Unauthenticated;
  player_id_.clear();
  login_name_.clear();
}

}  // namespace tri
