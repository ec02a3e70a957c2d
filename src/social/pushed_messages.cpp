#include <string>

#include "core/home_ui.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

// Until the chat and the message handling exist, the pushed messages are only written to the
// debug log, so a run shows what the backend sent.

void SocialUI::TChatmessage(const TeamChatMessage& message) {
  Log("TChatmessage: team " + message.teamId + " from " + message.entry.who + ": " + message.entry.message);
}

void SocialUI::NewGenMsg(const ScriptMessage& message) {
  Log("NewGenMsg: " + message.extCode + " " + message.data.JSON());
  // The backend stored a mail for the player: the next opening of the mailbox reads it.
  if (message.extCode == "NewMail") {
    social.ForceLoadMail = true;
    Show(home().progression.header.NotiMail, true);
  }
}

// High scores pushed by the backend change nothing in the game.
void SocialUI::NewHighScore(const NewHighScoreMessage&) {}

}  // namespace tri
