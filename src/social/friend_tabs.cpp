#include <string>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/lists/recycled_list_view.h"
#include "protocol/document_keys.h"
#include "protocol/events/social.h"
#include "social/friend_list.h"

// The friends panel: its tab bar and lists, and the events that change a friendship.

namespace tri {

namespace {

// The greeting every friend request carries.
constexpr const char* kFriendRequestGreeting = "Hola";

// Sends a friend request event by its request id; an error reply shows the no-connection message.
void SendRequestAction(HomeUI& home, const events::EventSpec& event, const std::string& requestId,
                       std::function<void(const ScriptData&)> on_success) {
  home.SendEvent(BackendEvent(event).SetString(events::kFriendRequestIdAttributes[0].name, requestId),
                 ErrorReaction::NoConnectionMessage, std::move(on_success));
  // The requests received are shown again at once, whatever the reply will say.
  home.FriendsList("1");
}

// The home screen's and the menu's friends badges go with the badge of the tab now seen.
void ClearFriendBadges(HomeUI& home, GameObject* tab_badge) {
  Show(home.progression.header.NotiHome, false);
  Show(home.progression.NotiFriend, false);
  Show(tab_badge, false);
}

}  // namespace

void SocialUI::ChangeFriendTab(int tab) {
  for (Image* each : social.FriendTabs) DrawTab(each, false);
  home().handover.tabfriendactive = tab;
  if (tab < 1 || tab > 3) return;
  DrawTab(social.FriendTabs[static_cast<std::size_t>(tab - 1)], true);
  social.friendScroll->ShowTab(tab);
}

void SocialUI::LoadFriendsList() {
  FriendsList("3");
  ClearFriendBadges(home(), social.NotiFriendtab);
}

void SocialUI::LoadFriendsRequest() {
  FriendsList("1");
  ClearFriendBadges(home(), social.NotiRequest);
}

void SocialUI::LoadFriendsRejeted() { FriendsList("2"); }

void SocialUI::FriendsList(const std::string& status) {
  social.StatusFL = status;
  social.friendScroll->OnItemCountChangeRequested(0);
}

void SocialUI::AcceptFriend(const std::string& requestId) {
  HomeUI& home = this->home();
  SendRequestAction(home, events::AcceptFriendRequest, requestId, [&home](const ScriptData& data) {
    // A refusal the backend names (a full friends list, a request gone) comes with a success.
    const std::string code = data.GetString(doc_keys::errorCode).value_or("");
    if (!code.empty()) ShowMessage(home, home.Traductor(code));
  });
}

void SocialUI::DeclineFriend(const std::string& requestId) {
  SendRequestAction(home(), events::DeclineFriendRequest, requestId, [](const ScriptData&) {});
}

void SocialUI::NoDeclineFriend(const std::string& requestId) {
  SendRequestAction(home(), events::NoDeclineFriendRequest, requestId, [](const ScriptData&) {});
}

void SocialUI::RequestFriend() {
  if (social.OPID.empty()) return;
  ProfileCardWidgets& w = social.card;
  // Until the card is loaded again, so that a second press sends nothing.
  SetInteractable(w.OPFriends, false);
  SetInteractable(w.OPFriendsText, false);
  const auto& names = events::kFriendRequestAttributes;
  home().SendEvent(BackendEvent(events::FriendRequest)
                       .SetString(names[0].name, social.OPID)
                       .SetString(names[1].name, kFriendRequestGreeting),
                   ErrorReaction::NoConnectionMessage, [](const ScriptData&) {});
}

void SocialUI::DeleteFriend() {
  if (social.OPID.empty()) return;
  ProfileCardWidgets& w = social.card;
  SetInteractable(w.OPFriendsDelete, false);
  SetInteractable(w.OPFriendsDeleteText, false);
  HomeUI& home = this->home();
  home.SendEvent(BackendEvent(events::DeleteFriend).SetString(events::kDeleteFriendAttributes[0].name, social.OPID),
                 ErrorReaction::NoConnectionMessage, [&home](const ScriptData&) {
                   // The card drawn again shows the buttons the friendship now allows.
                   const Text* name = home.social.card.OPName;
                   home.LoadProfile(name != nullptr ? name->text : std::string());
                 });
}

}  // namespace tri

namespace tri {

std::unique_ptr<OneFriendScroll> AddSocialList(GameObject& panel, std::string name, HomeUI& home) {
  RecycledListView& view = AddRecycledList(panel, std::move(name), 90);
  auto list = std::make_unique<OneFriendScroll>(home, view);
  list->Start(&AddSocialRowTemplate(view.gameObject(), home));
  return list;
}

void BuildFriendsScreen(GameObject& friend_panel, HomeUI& home) {
  SocialState& s = home.social;
  GameObject& bar = friend_panel.AddChild("FriendTabs");
  const char* tab_keys[] = {"Amigos", "Solicitudes", "Rechazados"};
  for (int tab = 1; tab <= 3; ++tab) {
    Button& button = AddLabelledButton(bar, "FriendTab" + std::to_string(tab), home, tab_keys[tab - 1],
                                       home.ButtonAction([tab](HomeUI& h) { h.ChangeFriendTab(tab); }));
    s.FriendTabs[static_cast<std::size_t>(tab - 1)] =
        &button.gameObject().AddComponent<Image>("Kesu/Tabs/Fondo-TabInactiva");
    button.gameObject().AddComponent<RectOffsets>();
  }
  s.NotiFriendtab = &AddBadge(*bar.FindChild("FriendTab1"), "NotiFriendtab");
  s.NotiRequest = &AddBadge(*bar.FindChild("FriendTab2"), "NotiRequest");
  s.FriendsCounter = &AddText(friend_panel, "FriendsCounter");
  s.Send4AllEnergy = &AddLabelledButton(friend_panel, "Send4AllEnergy", home, "AllFriends",
                                        home.ButtonAction(&HomeUI::SendEnergy4All));
  s.Send4AllEnergy->gameObject().AddComponent<Image>("Kesu/Botones/Energia");

  GameObject& panel = friend_panel.AddChild("FriendsListPanel");
  s.FriendsListPanel = &panel;
  s.friendScroll = AddSocialList(panel, "FriendsScroll", home);

  // The home screen's shortcut to the same gift, lit while friends wait for one today.
  if (GameObject* home_panel = home.scene.HomePanel) {
    Button& energy = AddLabelledButton(*home_panel, "Energy4AllHome", home, "AllFriends",
                                       home.ButtonAction(&HomeUI::SendEnergy4All));
    energy.gameObject().AddComponent<Image>("Kesu/Botones/Energia");
    AddBadge(energy.gameObject(), "NotiEnergy");
  }
}

}  // namespace tri
