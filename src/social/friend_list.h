#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/script_data.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;
class GameObject;
class RecycledListView;
struct MyItemViewsHolderOF;

// One row of the social list, by its `type`: 0 a friend, 1 a friend request received, 2 the row
// that says the list is empty, 3 a private conversation, 4 a friend request rejected, 5 a join
// request to the club, 6 a member of the own club, 7 a member of another club.
struct OneFriendManager {
  int type = 2;
  std::string who;   // name
  std::string FID;   // player id
  std::string Data;  // "Nivel" and the level; a conversation's "1" while its player is online
  // A friend's "now" or last-seen time, a conversation's last message time, an applicant's
  // "ClubBlock", a member's "ClubEventO".
  std::string Online;
  // A friend's "1" once gifted energy today, a conversation's "1" once opened, an applicant's
  // previous club, a member's rank.
  std::string Energy;
  std::string requestid;  // the friend request of a request row
  std::string Yest;       // "1" when the friend gifted energy the game day before
  // The avatar layers, sprite names under "Kesu/Avatars/".
  std::string OPAvatar, OPFAvatar, OPCAvatar, OPAccAvatar, OPPAvatar, OPFacAvatar, OPBAvatar;
  std::int32_t Level = 0;  // the whole level behind `Data`
  std::array<int, 7> levels{};
  std::string Special1, Special2;
  int Tope = 0;
  bool show = false;
};

// The social list's parameters: its row template and the lazily built row list.
struct MyParamsOF : ListParams<OneFriendManager> {};

// The social list screen: the friends, the requests received or rejected, the private
// conversations and the club lists, chosen by the social state's `StatusFL` ("3", "1", "2", "-1"
// and the club kinds "-2" join requests, "-3" the own members, "-4" the members of the club whose
// card is on show). Every panel that shows such a list holds one.
class OneFriendScroll {
 public:
  // A screen without a list of its own, which shows nothing.
  OneFriendScroll();
  // A list on `view`.
  OneFriendScroll(HomeUI& home, RecycledListView& view);
  ~OneFriendScroll();
  OneFriendScroll(const OneFriendScroll&) = delete;
  OneFriendScroll& operator=(const OneFriendScroll&) = delete;

  // The list starts with its row template.
  void Start(const GameObject* row_template);

  // Shows the list of friends tab `tab` (1 friends, 2 requests received, 3 requests rejected).
  void ShowTab(int tab);

  // Fills the list of the kind `StatusFL` names; `count` is handed on to the member fetch. The
  // club kinds build at once from their caches; the others read the kind one frame later and
  // keep it for their reply.
  void OnItemCountChangeRequested(int count);
  // The member fetch of the list itself: stores the reply and refreshes with the same count. It
  // never posts the day's roster.
  void GetPlayerClubs(int count);

  // The row buttons.
  void AcceptFriend(const OneFriendManager& row);
  void DeclineFriend(const OneFriendManager& row);
  void UpOrDown(const OneFriendManager& row);
  void ChangeLider(const OneFriendManager& row);
  // A row's name or avatar: the player's card, or the conversation of a conversation row.
  void LoadProfile(const OneFriendManager& row);
  // Opens the conversation of a row in the chat.
  void LoadPrivates(const OneFriendManager& row);

  // The rows of the last fill, in order.
  const std::vector<OneFriendManager>& rows() const;
  // Takes a row out and shows the rest.
  void RemoveRow(const OneFriendManager& row);

  // The server clock's whole seconds since 1970, in milliseconds.
  static std::int64_t Current(const HomeUI& home);
  // The level of an attribute's total experience: type 1 on the curve of swimming, cycling and
  // running, any other type on that of the other attributes.
  static int CalculateLevel(double TotalExp, int type);

 private:
  class Rows;
  void Fetch(const std::string& kind, int count);
  void ShowFriends(const std::string& kind, const std::vector<ScriptData>& list);
  HomeUI* home_ = nullptr;
  std::unique_ptr<Rows> rows_;
};

// A social list named `name` on `panel`, started on its row template.
std::unique_ptr<OneFriendScroll> AddFriendList(GameObject& panel, std::string name, HomeUI& home);
GameObject& AddFriendRowTemplate(GameObject& list, const HomeUI& home);

// The rows of a "friendsList" (`type` 0, 1 or 4), of a "chatList" (conversations), of a
// "playerList" of members (`type` 6 or 7) and of join requests. A level, block or attribute value
// that is no number reads 0, and is logged.
std::vector<OneFriendManager> FriendRows(HomeUI& home, const std::vector<ScriptData>& list, int type);
std::vector<OneFriendManager> ConversationRows(HomeUI& home, const std::vector<ScriptData>& list);
std::vector<OneFriendManager> ClubMemberRows(const HomeUI& home, const std::vector<ScriptData>& list, int type);
std::vector<OneFriendManager> ClubRequestRows(const std::vector<ScriptData>& list);

// The row template of the friends' and conversations' lists under `list`: the name, level and
// online texts, the avatar with its seven layers, the accept, decline and energy buttons.
GameObject& AddSocialRowTemplate(GameObject& list, const HomeUI& home);

// A social list of the friends' and conversations' kind named `name` on `panel`, started on its
// row template.
std::unique_ptr<OneFriendScroll> AddSocialList(GameObject& panel, std::string name, HomeUI& home);

// Builds the friends panel's tabs, counter, energy button and list into the main panel
// `friend_panel`, and the energy shortcut of the home panel.
void BuildFriendsScreen(GameObject& friend_panel, HomeUI& home);

}  // namespace tri
