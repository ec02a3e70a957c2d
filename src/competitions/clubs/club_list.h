#pragma once

#include <functional>
#include <string>

#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;
class GameObject;

// One club of the join list, as "ListClubToJoin" describes it.
struct ClubManager {
  std::string nombre;       // "teamName"
  std::string descripcion;  // "teamMsgExt"
  std::string miembros;     // the count of "teamMembers", "/", "teamMax"
  std::string logo;         // "teamLogo"; the sprite is "Kesu/Club/" + logo
  std::string IDClub;       // "teamID"
  std::string Lider;        // "teamLeaderName"
  std::string Type;         // "teamType": "0" private, anything else public
};

struct MyItemViewsHolderClub final : RowView {
  void CollectViews() override;
  Text* ClubName = nullptr;
  Text* ClubDes = nullptr;
  Text* ClubMembers = nullptr;
  Text* LiderText = nullptr;
  Button* GoButton = nullptr;
  Text* GoText = nullptr;
  Button* Profile = nullptr;
  Image* Logo = nullptr;
};

struct MyParamsClub : ListParams<ClubManager> {};

// The clubs a player without one may join: a direct join of a public club, a request otherwise.
class ClubScroll final : public LinearListScreen<ClubManager, MyItemViewsHolderClub> {
 public:
  ClubScroll(HomeUI& home, RecycledListView& view);

  // The row's join button: a direct join of a public club while the player is not blocked,
  // otherwise a join request.
  void Goto(const ClubManager& row);
  // The row's card button.
  void Profile(const ClubManager& row);
  // Whether the row joins directly (else it asks).
  bool JoinsDirectly(const ClubManager& row) const;

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderClub& row, ClubManager& model) override;
  void ConnectRow(MyItemViewsHolderClub& row) override;

 private:
  HomeUI& home_;
};

// The club screens: the join screen (list and founding), the club card, the management screen
// with its inner panels and the confirmations, hidden, under `parent`.
void BuildClubScreens(GameObject& parent, HomeUI& home);

}  // namespace tri
