#pragma once

#include <optional>
#include <string>

#include "platform/engine/engine_core.h"
#include "platform/engine/event.h"
#include "platform/services/service_queue.h"

namespace tri {

enum class GameServicesStatus { Unauthenticated, Authenticating, Authenticated };
// "Unauthenticated", "Authenticating", "Authenticated".
const char* GameServicesStatusName(GameServicesStatus status);

// How the simulated sign-in ends. Tests and the console choose it before Authenticate.
struct GameServicesAccount {
  enum class Outcome { SignInSucceeds, SignInFails };
  Outcome outcome = Outcome::SignInSucceeds;
  std::string playerId = "g00000001";    // may be set empty: signed in without a player id
  std::string loginName = "player1";     // the game-services login name
  std::string error = "Sign-in failed";  // the error text of a failed sign-in
};

// The simulated platform game-services sign-in.
class GameServices {
 public:
  explicit GameServices(Engine& engine) : queue_(engine) {}

  // Starts the sign-in; the outcome arrives through onAuthStatusChanged in a later frame:
  // Authenticated without an error, or Unauthenticated with the error text. While signed in,
  // a repeat reports Authenticated again.
  void Authenticate();
  bool IsSignedIn() const { return status_ == GameServicesStatus::Authenticated; }
  GameServicesStatus status() const { return status_; }
  // Empty unless signed in.
  std::string LocalPlayerId() const;
  std::string LocalPlayerLoginName() const;
  // Signs out at once, without an event.
  void SignOut();

  Event<GameServicesStatus, std::optional<std::string>> onAuthStatusChanged;

  // --- Simulation controls ------------------------------------------------------------------
  GameServicesAccount& account() { return account_; }
  int authenticateCount() const { return attempts_; }
  int signOutCount() const { return sign_outs_; }

 private:
  ServiceQueue queue_;
  GameServicesAccount account_;
  GameServicesStatus status_ = GameServicesStatus::Unauthenticated;
  std::string player_id_;
  std::string login_name_;
  int attempts_ = 0;
  int sign_outs_ = 0;
};

}  // namespace tri
