#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/script_data.h"

namespace tri {

class HomeUI;
class GameObject;
class RecycledListView;

// One row of the social list. The club kinds: 5 a join request, 6 a member of the own club, 7 a
// member of another club, 2 the row that says the list is empty.
struct OneFriendManager {
  int type = 2;
  std::string who;         // name
  std::string FID;         // player id
  std::string Data;        // the level (a request) or "Nivel" and the level (a member)
  std::string Online;      // the applicant's "ClubBlock", the member's "ClubEventO"
  std::string Energy;      // the applicant's previous club, the member's rank
  std::int32_t Level = 0;  // the whole level behind `Data`
  std::array<int, 7> levels{};
  std::string Special1, Special2;
  int Tope = 0;
  bool show = false;
};

// The social list screen. Its friends tabs are not built yet; its club kinds, chosen by the
// social state's `StatusFL` ("-2" join requests, "-3" the own members, "-4" the members of the
// club whose card is on show), are.
class OneFriendScroll {
 public:
  // The friends tab's screen, whose list is not built yet.
  OneFriendScroll();
  // A club list on `view`.
  OneFriendScroll(HomeUI& home, RecycledListView& view);
  ~OneFriendScroll();
  OneFriendScroll(const OneFriendScroll&) = delete;
  OneFriendScroll& operator=(const OneFriendScroll&) = delete;

  // A club list starts with its row template.
  void Start(const GameObject* row_template);

  // Shows the list of social tab `tab`.
  void ShowTab(int tab);

  // Fills the list of the kind `StatusFL` names; `count` is handed on to the member fetch.
  void OnItemCountChangeRequested(int count);
  // The member fetch of the list itself: stores the reply and refreshes with the same count. It
  // never posts the day's roster.
  void GetPlayerClubs(int count);

  // The row buttons.
  void AcceptFriend(const OneFriendManager& row);
  void DeclineFriend(const OneFriendManager& row);
  void UpOrDown(const OneFriendManager& row);
  void ChangeLider(const OneFriendManager& row);

  // The rows of the last fill, in order.
  const std::vector<OneFriendManager>& rows() const;
  // Takes a row out and shows the rest.
  void RemoveRow(const OneFriendManager& row);

  // The server clock's whole seconds since 1970, in milliseconds.
  static std::int64_t Current(const HomeUI& home);

 private:
  class Rows;
  HomeUI* home_ = nullptr;
  std::unique_ptr<Rows> rows_;
};

// A social list named `name` on `panel`, started on its row template.
std::unique_ptr<OneFriendScroll> AddFriendList(GameObject& panel, std::string name, HomeUI& home);
GameObject& AddFriendRowTemplate(GameObject& list, const HomeUI& home);

// The member rows of a "playerList": unparsable levels, blocks and attribute values read 0, and
// each is logged.
std::vector<OneFriendManager> ClubMemberRows(const HomeUI& home, const std::vector<ScriptData>& list, int type);
std::vector<OneFriendManager> ClubRequestRows(const std::vector<ScriptData>& list);

}  // namespace tri
