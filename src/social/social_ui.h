#pragma once

#include <string>

#include "core/facet.h"
#include "platform/backend/backend_client.h"
#include "social/social_state.h"

namespace tri {

// The entry points of the mail, the friends, the chat and the pushed messages, members of the
// state holder `HomeUI`, which derives from this facet and the six others. `HomeUI::social` is
// this subsystem's state.
class SocialUI : public Facet<SocialUI> {
 public:
  // --- social/friend_tabs.cpp -----------------------------------------------------------------
  void ChangeFriendTab(int tab);

  // --- social/mail.cpp: not built yet, it only logs -------------------------------------------
  // Run by the shared confirmation panel.
  void ClaimAllMails();

  // --- social/chat.cpp: what the clubs use of the chat --------------------------------------
  // Sends `text` (type 1) or the chat input's text (any other type) to the channel on show; a
  // text of no characters or of more than the chat's limit is not sent. The input is cleared.
  void SendChatMsg(const std::string& text, int type);
  void CloseChat();

  // --- social/pushed_messages.cpp --------------------------------------------------------------
  void TChatmessage(const TeamChatMessage& message);
  void NewGenMsg(const ScriptMessage& message);
  void NewHighScore(const NewHighScoreMessage& message);

  SocialState social;
};

}  // namespace tri
