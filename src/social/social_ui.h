#pragma once

#include <optional>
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
  // --- social/friend_tabs.cpp: the friends panel and the friend events -------------------------
  // The tab bar: 1 friends, 2 requests received, 3 requests rejected; any other tab loads nothing.
  void ChangeFriendTab(int tab);
  void LoadFriendsList();
  void LoadFriendsRequest();
  void LoadFriendsRejeted();
  // Sets the social list kind and refreshes the friends panel's list.
  void FriendsList(const std::string& status);
  // The request rows' buttons; each reloads the requests received at once, whatever the reply.
  void AcceptFriend(const std::string& requestId);
  void DeclineFriend(const std::string& requestId);
  void NoDeclineFriend(const std::string& requestId);

  // --- social/mail.cpp ---------------------------------------------------------------------------
  void openmail();
  void closemail();
  // Every mail reply: its "Mails", newest first, become the cache, and the list is shown again.
  void UpdateMailCache(const BackendReply& reply);
  // The claim-all asks first; the shared confirmation panel then runs ClaimAllMails.
  void PreClaimAllMail();
  void ClaimAllMails();
  void DeleteAllMail();
  // Adds `amount` to the claim-all total of reward code `key`.
  void CheckList(const std::string& key, const std::string& amount);
  // Energy to every friend, and the collection of every energy gift in the mailbox.
  void SendEnergy4All();
  void ClaimAllEnergy();
  // The podium of a claimed competition result: not built yet, it only logs.
  void ShowEventReward(const MailManager& mail);

  // --- social/profile_card.cpp ----------------------------------------------------------------
  // "now" for a player online, else how long ago the card's player was last seen.
  std::string LastSeenText(const ScriptData& profile);
  // The reply of "Profile3" on the card, which it shows: the player of its "ProfileData", or a
  // cleared card when it has none.
  void ShowProfileCard(const ScriptData& reply);
  // The card's close button; a card opened from a social list reads that list again.
  void closeprofile();
  // The card's compare button: the race times of the player on show against the player's own.
  void CompareCardTimes();

  // --- social/friend_tabs.cpp: the friendship with the player on the card ---------------------
  void RequestFriend();
  void DeleteFriend();

  // --- social/sponsor.cpp: the sponsor code ------------------------------------------------------
  void openpadrino();
  void SetSponsor();
  // The players the player sponsored, on the rankings list.
  void GetSponsored();

  // --- social/chat.cpp: the chat window, its channels and what is sent to them -----------------
  // The chat button; with `Admin` the administrators' view of every room.
  void ShowHideChat(bool Admin);
  void AllChats();
  void ShowHideClubChat();
  void ShowHidePrivates();
  // The open chat switches to a room.
  void LoadAllChat();
  void LoadClubChat();
  // The list of the player's private conversations.
  void LoadPrivates();
  // The private conversation with the player on the card.
  void LoadPrivatesChat();
  void CloseChat();
  // Reads the log of the channel on show again (nothing while the log is hidden); a room moves
  // its unread mark forward.
  void LoadChatData(bool ScrolliT);
  // The count of private conversations with unread messages, on the private chat buttons.
  void LoadNoReadPrivates();
  // Shows that count: none or 0 clears the buttons.
  void ShowPrivateBadge(std::optional<int> privates);
  // Sends `text` (type 1) or the chat input's text (any other type) to the channel on show; a
  // text of no characters or of more than the chat's limit is not sent and stays in the input.
  void SendChatMsg(const std::string& text, int type);
  void SendChatMsgB(const std::string& text);
  // The delete confirmation's buttons.
  void OkDel();
  void CancelDel();

  // --- social/pushed_messages.cpp --------------------------------------------------------------
  void TChatmessage(const TeamChatMessage& message);
  void NewGenMsg(const ScriptMessage& message);
  void NewHighScore(const NewHighScoreMessage& message);

  SocialState social;
};

}  // namespace tri
