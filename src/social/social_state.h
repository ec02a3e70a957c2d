#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/home_state.h"
#include "home/rewards.h"
#include "platform/engine/widgets.h"
#include "social/chat_log.h"
#include "social/friend_list.h"
#include "social/mail_list.h"
#include "social/profile_card.h"

namespace tri {

// The chat window's parts.
struct ChatPanels {
  GameObject* ChatPanel = nullptr;
  GameObject* LogPanel = nullptr;
  GameObject* SendPanel = nullptr;
  // The list of private conversations.
  GameObject* PrivatePanel = nullptr;
  GameObject* ConfirmDel = nullptr;
  Image* LogBackground = nullptr;
  // The input; its placeholder names whom a message goes to.
  InputField* ChatMessage = nullptr;
  Text* placeholder = nullptr;
  // The unread count on the chat button.
  Text* MsgToReadText = nullptr;
  std::unique_ptr<ChatLog> log;
  std::unique_ptr<OneFriendScroll> privates;
};

// What the mail, friends and chat screens keep on the state holder (as `HomeUI::social`):
// their caches, flags, hand-over values and screen pointers.
struct SocialState {
  // The player's mail, as the last load or mail request brought it.
  std::optional<DocumentList> MailData;
  // The mail is read again at the next opening of the mail screen.
  bool ForceLoadMail = false;
  // The mailbox panel, its list and its two bulk buttons.
  GameObject* MailPanel = nullptr;
  std::unique_ptr<MailScroll> mailScroll;
  Button* ClaimAllEnergyB = nullptr;
  Button* DeleteAllMailB = nullptr;
  // The mailbox as it was when the claim-all left, which the claim-all grants from.
  std::optional<DocumentList> claimAllSnapshot;
  // The player whose card the profile screen shows; kept after the card closes.
  std::string OPID;
  // The card's widgets, and whether it was opened from a social list.
  ProfileCardWidgets card;
  bool OPFromFriend = false;
  // Which social list a list screen shows when it fetches: "3" the friends, "1" the friend
  // requests received, "2" those rejected, "-1" the private conversations, "-2" the club's join
  // requests, "-3" its members, "-4" the members of the club whose card is on show.
  std::string StatusFL;
  // The friends panel: its tabs, counter, energy-to-all button and badges.
  GameObject* FriendsListPanel = nullptr;
  std::array<Image*, 3> FriendTabs{};
  Text* FriendsCounter = nullptr;
  Button* Send4AllEnergy = nullptr;
  GameObject* NotiFriendtab = nullptr;
  GameObject* NotiRequest = nullptr;
  // The mailbox's claim-all button, enabled as the collect button is.
  Button* ClaimAllMailB = nullptr;
  // The per-type totals of one claim-all: reward code and amount as decimal text, in the order
  // each code first appears.
  std::vector<PrizePair> itemsL;
  // The club of the last player or club card shown.
  std::string TempClubID, TempClubName;
  // The chat channel on show: "ALL" the global room, "Club" the club's room, else the player id
  // of a private thread's other player. Empty until the chat is first opened.
  std::string Private;
  // "ALL" while the administrators' view of every room is chosen; it replaces the global room.
  std::string AdminC;
  // The unread marks (seconds) the rooms' logs were last loaded against.
  std::int64_t UltMsg = 0, UltCMsg = 0;
  // The room message waiting for the player to confirm its deletion.
  std::string TempDelID, TempDelTeam;
  ChatPanels chat;
  // The friends panel's social list.
  std::unique_ptr<OneFriendScroll> friendScroll = std::make_unique<OneFriendScroll>();
};

}  // namespace tri
