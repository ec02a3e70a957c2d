#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/store_keys.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/utf8.h"
#include "protocol/chat_limits.h"

namespace tri {

void SocialUI::LoadPrivatesChat() { NotBuiltYet("LoadPrivatesChat(" + social.OPID + ")"); }
void SocialUI::LoadChatData(bool reset) { NotBuiltYet("LoadChatData(" + social.Private + (reset ? ", reset)" : ")")); }

void SocialUI::SendChatMsg(const std::string& text, int type) {
  HomeUI& home = this->home();
  GameObject* object = home.FindObject("ChatInputField", true);
  InputField* input = object != nullptr ? object->GetComponent<InputField>() : nullptr;
  const std::string message = type == 1 ? text : (input != nullptr ? input->text() : std::string());
  if (input != nullptr) input->SetText("");
  const std::size_t length = DecodeUtf8(message).size();
  if (length == 0 || length > kMaxChatMessageLength) return;
  if (social.Private != "Club") {
    // Only the club's room is reachable from the club screens so far.
    Log("Chat: no room \"" + social.Private + "\" to send to");
    return;
  }
  const std::string club_id = ReadKey(home.prefs(), keys::ClubID);
  if (club_id.empty()) return;
  home.backend().SendTeamChat(club_id, message, home.Guarded<BackendReply>([](const BackendReply& reply) {
    if (reply.hasErrors) Log("Chat: the club room refused the message");
  }));
}

void SocialUI::CloseChat() {
  HomeUI& home = this->home();
  home.ClosePanel("ChatPanel");
  home.ClosePanel("ChatPrivatePanel");
}

}  // namespace tri
