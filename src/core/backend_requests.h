#pragma once

namespace tri {

// What the player sees when a backend request fails. Every handler first tests the reply's
// error flag; the reaction is chosen per request by the feature that sends it.
enum class ErrorReaction {
  // The no-connection message, which ends the run when closed.
  NoConnectionMessage,
  // Nothing: the feature stays as it was and the player may try again.
  Nothing,
};

}  // namespace tri
