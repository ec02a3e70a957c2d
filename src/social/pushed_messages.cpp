#include <charconv>
#include <string>

#include "core/home_ui.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"

namespace tri {
namespace {

constexpr Color kPrivatePushGreen = Rgb(0, 152, 68);
constexpr int kUnreadShownUpTo = 99;
constexpr const char* kUnreadMany = "99+";

void MarkWhisper(HomeUI& home) {
  if (Image* whisper = home.progression.header.WhisperB) whisper->color = kPrivatePushGreen;
}

}  // namespace

std::string NextUnreadCount(const std::string& shown) {
  if (shown.empty()) return "1";
  if (shown == kUnreadMany) return kUnreadMany;
  // The count is the game's own text, but a load writes "+1" and a text that is no number counts
  // as none: the next message makes it one.
  const char* first = shown.data();
  if (*first == '+') ++first;
  long long count = 0;
  const auto [end, error] = std::from_chars(first, shown.data() + shown.size(), count);
  if (error != std::errc() || end != shown.data() + shown.size() || count < 0) count = 0;
  const long long next = count + 1;
  return next <= kUnreadShownUpTo ? std::to_string(next) : kUnreadMany;
}

void SocialUI::TChatmessage(const TeamChatMessage& message) {
  Log("TChatmessage: team " + message.teamId + " from " + message.entry.who + ": " + message.entry.message);
  HomeUI& home = this->home();
  // The global room talks all the time: its messages are read when its log is opened.
  if (message.teamId == home.settings().globalChatRoomId) return;
  if (social.chat.ChatPanel != nullptr && social.chat.ChatPanel->activeInHierarchy()) {
    home.flags.isNewMsg = true;
    LoadChatData(false);
    return;
  }
  if (Text* count = social.chat.MsgToReadText) count->text = NextUnreadCount(count->text);
}

void SocialUI::NewGenMsg(const ScriptMessage& message) {
  Log("NewGenMsg: " + message.extCode + " " + message.data.JSON());
  HomeUI& home = this->home();
  const std::string& code = message.extCode;
  ProgressionState& p = home.progression;
  // A backend server ends this device's session when another device logs in to the account.
  if (code == "OtherLogin") home.otherLogin();
  if (code == "friendAcceptedMessage") {
    social.ForceLoadMail = true;
    Show(home, "NotiHome", true);
    Show(p.NotiFriend, true);
    Show(home, "NotiFriendtab", true);
  }
  if (code == "friendRequestMessage") {
    social.ForceLoadMail = true;
    Show(home, "NotiHome", true);
    Show(p.NotiFriend, true);
    Show(home, "NotiRequest", true);
  }
  // An event was resolved: its result is in the mailbox and the lists, the state has its prizes.
  if (code == "FinishEvent" && home.flags.isStart) {
    home.flags.skiplog = true;
    Show(home, "NotiHome", true);
    Show(home, "NotiMail", true);
    social.ForceLoadMail = true;
    home.rankings.ForceLoadRank = true;
    home.LoadEventUnlock();
    home.LoadExits(true);
  }
  // A notice from the operators ends the game, as the quit does.
  if (code == "NewNotice") home.engine().app().Quit();
  // The backend stored a mail for the player: the next opening of the mailbox reads it.
  if (code == "NewMail") {
    social.ForceLoadMail = true;
    Show(p.header.NotiMail, true);
  }
  if (code == "NewData" && home.flags.isStart) {
    home.flags.skiplog = true;
    home.LoadData(false);
  }
  if (code == "privateMessage") {
    const std::string from = message.data.GetString("from").value_or("");
    ChatPanels& c = social.chat;
    const bool chat_open = c.ChatPanel != nullptr && c.ChatPanel->activeInHierarchy();
    const bool list_shown = c.PrivatePanel != nullptr && c.PrivatePanel->activeInHierarchy();
    if (chat_open && social.Private == from && !list_shown) {
      home.flags.isNewMsg = true;
      LoadChatData(false);
    } else {
      LoadNoReadPrivates();
      MarkWhisper(home);
    }
    if (list_shown) LoadPrivates();
  }
}

// High scores pushed by the backend change nothing in the game.
void SocialUI::NewHighScore(const NewHighScoreMessage&) {}

}  // namespace tri
