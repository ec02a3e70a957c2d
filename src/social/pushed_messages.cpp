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
  HomeUI& home = this->home();
  // A backend server ends this device's session when another device logs in to the account.
  if (message.extCode == "OtherLogin") home.otherLogin();
  // An event was resolved: its result is in the mailbox and the lists, the state has its prizes.
  if (message.extCode == "FinishEvent" && home.flags.isStart) {
    home.flags.skiplog = true;
    Show(home, "NotiHome", true);
    Show(home, "NotiMail", true);
    social.ForceLoadMail = true;
    home.rankings.ForceLoadRank = true;
    home.LoadEventUnlock();
    home.LoadExits(true);
  }
  // The backend stored a mail for the player: the next opening of the mailbox reads it.
  if (message.extCode == "NewMail") {
    social.ForceLoadMail = true;
    Show(home.progression.header.NotiMail, true);
  }
}

// High scores pushed by the backend change nothing in the game.
void SocialUI::NewHighScore(const NewHighScoreMessage&) {}

}  // namespace tri
