/*
 * Builds the object tree of the club screens and connects its buttons to the HomeUI actions. The
 * object names are the link to the rest of the club code, which finds panels and widgets by these
 * strings, so a name changed here must change there as well. The screens start hidden and are
 * opened by name later. Three recycled lists are created along the way and kept in
 * home.competitions: the clubs to join, the members of the own club and those on a club's card.
 */
#include <string>

#include "competitions/club_competitions.h"
#include "competitions/clubs/club_list.h"
#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "shop/logo_picker.h"
#include "social/friend_list.h"

namespace tri {
namespace {

// The image is more than decoration: OpenListClub fetches the one on "GesClubPanel" to change its
// colour.
GameObject& Panel(GameObject& parent, std::string name) {
  GameObject& panel = AddHidden(parent, std::move(name));
  panel.AddComponent<Image>();
  return panel;
}

// Kept inactive because it is the pattern for the list's rows and not a row itself. Its buttons
// get no action here, as they need the club of the row they end up in.
GameObject& AddClubRowTemplate(GameObject& list, const HomeUI& home) {
  GameObject& row = list.AddChild("ClubRow");
  row.SetActive(false);
  row.AddComponent<Image>();
  for (const char* text : {"ClubName", "ClubDes", "ClubMembers", "LiderText"}) AddText(row, text);
  AddLabelledButton(row, "GoButton", home, "Unirse");
  AddImage(row, "Image");
  row.AddChild("Profile").AddComponent<Button>();
  return row;
}

}  // namespace

// The row of the social list's kinds.
GameObject& AddFriendRowTemplate(GameObject& list, const HomeUI& home) {
  // Inactive for the same reason as the club row. One template holds the widgets for the different
  // kinds of entry, such as members and applicants, and its buttons are left without an action.
  GameObject& row = list.AddChild("FriendRow");
  row.SetActive(false);
  row.AddComponent<Image>();
  for (const char* text : {"NameText", "DataText", "OnlineText", "PriceText"}) AddText(row, text);
  AddImage(row, "RankImage");
  AddLabelledButton(row, "Accept", home, "Aceptar");
  AddLabelledButton(row, "Decline", home, "Cancelar");
  AddLabelledButton(row, "EnergyText", home, "Ascender");
  AddLabelledButton(row, "CLider", home, "Lider");
  GameObject& levels = row.AddChild("Levels");
  for (int k = 1; k <= 7; ++k) AddText(levels, "Level" + std::to_string(k));
  return row;
}

// The caller owns the returned list and has to keep it, as letting it go would destroy it. The
// view it works on belongs to the panel.
std::unique_ptr<OneFriendScroll> AddFriendList(GameObject& panel, std::string name, HomeUI& home) {
  RecycledListView& view = AddRecycledList(panel, std::move(name), 90);
  auto scroll = std::make_unique<OneFriendScroll>(home, view);
  scroll->Start(&AddFriendRowTemplate(view.gameObject(), home));
  return scroll;
}

namespace {

void BuildJoinScreen(GameObject& parent, HomeUI& home) {
  GameObject& join = Panel(parent, "JoinCrePanel");
  AddText(join, "RestClubText");
  AddKeyedText(Panel(join, "NoClub5Panel"), "NoClub5Text", home, "NoClub5");
  GameObject& list_panel = join.AddChild("ClubListPanel");
  RecycledListView& view = AddRecycledList(list_panel, "ClubScroll", 110);
  home.competitions.clubScroll = std::make_unique<ClubScroll>(home, view);
  // The row template has to be in place before Start is called.
  home.competitions.clubScroll->Parameters.ItemPrefab = &AddClubRowTemplate(view.gameObject(), home);
  home.competitions.clubScroll->Start();
  // Starts inactive, apart from the panel around it, so opening the join screen alone does not
  // show it.
  AddLabelledButton(join, "CreateClubButton", home, "FundarClub",
                    home.ButtonAction([](HomeUI& h) { h.OpenPanel("CreateClubPanel"); }))
      .gameObject()
      .SetActive(false);
  AddLabelledButton(join, "CloseJoinButton", home, "Cerrar",
                    home.ButtonAction([](HomeUI& h) { h.ClosePanel("JoinCrePanel"); }));

  GameObject& create = Panel(parent, "CreateClubPanel");
  create.AddChild("IFNameClub").AddComponent<InputField>();
  AddText(create, "ErrorCreateClubText");
  AddLabelledButton(create, "CreateButton", home, "FundarClub", home.ButtonAction(&HomeUI::CreateClub));
  AddLabelledButton(create, "CloseCreateButton", home, "Cerrar",
                    home.ButtonAction([](HomeUI& h) { h.ClosePanel("CreateClubPanel"); }));
}

void BuildClubCard(GameObject& parent, HomeUI& home) {
  GameObject& card = Panel(parent, "ClubProfilePanel");
  AddImage(card, "PClubLogoImg");
  for (const char* text :
       {"PTituloClubText", "PClubLiderText", "PClubMemberText", "PClubPrestigioText", "PClubExpText", "PClubDesText"}) {
    AddText(card, text);
  }
  AddLabelledButton(card, "PJoinButton", home, "Solicitar", home.ButtonAction([](HomeUI& h) { h.ApplyClub(1); }));
  AddLabelledButton(card, "CloseCardButton", home, "Cerrar",
                    home.ButtonAction([](HomeUI& h) { h.ClosePanel("ClubProfilePanel"); }));
  // A list of its own, separate from clubFriends, so looking at another club's card does not
  // replace the member list of the management screen.
  home.competitions.cardFriends = AddFriendList(card.AddChild("PClubFriendsPanel"), "PClubFriendsScroll", home);
}

// The office: four amount buttons a line, the lines' sliders and texts, the send button and
// the donation ranking.
void BuildOffice(GameObject& club, HomeUI& home) {
  GameObject& office = AddHidden(club, "OficinaPanel");
  for (int line = 1; line <= 2; ++line) {
    for (int k = 1; k <= 4; ++k) {
      // The names run from "Pay1Button1" to "Pay2Button4" and must match those PayButton composes
      // in the office code. `line` and `k` are captured by value, because the loop is long over
      // when a button is pressed.
      Button& button = AddButton(office, "Pay" + std::to_string(line) + "Button" + std::to_string(k),
                                 home.ButtonAction([line, k](HomeUI& h) {
                                   if (line == 1) {
                                     h.SelectPay1(k);
                                   } else {
                                     h.SelectPay2(k);
                                   }
                                 }));
      // MarkPayButton colours this image to show the choice; without it a chosen button would be
      // disabled but not turn green.
      button.gameObject().AddComponent<Image>();
      AddText(button.gameObject(), "Pay" + std::to_string(line) + "ButtonText" + std::to_string(k));
    }
  }
  for (const char* slider : {"PayMemberSlider", "PayRewardSlider"}) {
    // The sliders are progress bars: ShowOffice sets them and the player cannot drag them.
    office.AddChild(slider).AddComponent<Slider>().interactable = false;
  }
  for (const char* text : {"PayMemberText", "PayRewardText", "PayLvText1", "PayLvText2"}) AddText(office, text);
  // ShowSend fades the image here, the inner image and the text together, so the three names
  // belong to one control.
  Button& send = AddButton(office, "PaySend", home.ButtonAction(&HomeUI::SendPay));
  send.gameObject().AddComponent<Image>();
  AddImage(send.gameObject(), "PaySendImage");
  AddKeyedText(send.gameObject(), "PaySendText", home, "Donaciones");
  AddLabelledButton(office, "DonationRankButton", home, "Donaciones", home.ButtonAction(&HomeUI::GetDonation));
}

void BuildManagementScreen(GameObject& parent, HomeUI& home) {
  GameObject& club = Panel(parent, "GesClubPanel");
  for (const char* text : {"TituloClubText", "ClubSalary", "ClubPrize", "MembersText", "SubTituloClubText"}) {
    AddText(club, text);
  }
  AddImage(club, "ClubLogoImg");
  AddBadge(club, "ClubRequestNotImage");
  // 0 leaves the screen's background colour as it is; 1 would make it transparent.
  AddLabelledButton(club, "MembersButton", home, "Miembros", home.ButtonAction([](HomeUI& h) { h.OpenListClub(0); }));
  AddLabelledButton(club, "VerSolicitudes", home, "Solicitudes", home.ButtonAction(&HomeUI::OpenRequestClub));
  AddLabelledButton(club, "SeeMsgButton", home, "ClubMensaje", home.ButtonAction([](HomeUI& h) { h.SeeDesClub(0); }));
  AddLabelledButton(club, "SeeMsgExtButton", home, "ClubDescripcion",
                    home.ButtonAction([](HomeUI& h) { h.SeeDesClub(1); }));
  AddLabelledButton(club, "EditMsgButton", home, "ClubEditarMensaje",
                    home.ButtonAction([](HomeUI& h) { h.OpenChangeClubMsg(0); }));
  AddLabelledButton(club, "EditMsgExtButton", home, "ClubEditarDescripcion",
                    home.ButtonAction([](HomeUI& h) { h.OpenChangeClubMsg(1); }));
  AddLabelledButton(club, "ClubOptionButton", home, "ClubOpciones", home.ButtonAction(&HomeUI::OpenClubOption));
  BuildLogoPicker(club, home);
  // The level switch's label is the text the club screen writes.
  Button& levels = AddButton(club, "ClubLevelButton", home.ButtonAction(&HomeUI::ShowHideStats));
  AddKeyedText(levels.gameObject(), "ClubLevelText", home, "ShowLevels");
  // The sprite is just a starting look; TeamChange sets it from the player's state on each press.
  AddButton(club, "TeamButton", home.ButtonAction(&HomeUI::TeamChange), "Kesu/Interruptor-Off-B");
  AddLabelledButton(club, "QuitClubButton", home, "SalirClub", home.ButtonAction(&HomeUI::QuitClub));
  AddLabelledButton(club, "CloseClubButton", home, "Cerrar",
                    home.ButtonAction([](HomeUI& h) { h.ClosePanel("GesClubPanel"); }));

  // Shared by reading and editing: SeeDesClub opens it alone, OpenChangeClubMsg together with the
  // edit panel. It therefore has to stay outside that panel.
  GameObject& description = AddHidden(club, "ScrollDesText");
  AddText(description, "ClubDesText");

  GameObject& members = AddHidden(club, "ClubFriendsPanel");
  home.competitions.clubFriends = AddFriendList(members, "ClubFriendsScroll", home);
  // A sibling of the list panel and not its child, so the requests can use the same list without
  // the sort and roster controls.
  GameObject& sorts = AddHidden(club, "HMemberPanel");
  AddImage(sorts, "ActiveSort");
  AddText(sorts, "TCPlaceholder");
  // The day for the roster: RosterDay reads it by this name, and an empty field means today.
  sorts.AddChild("TCPosInputField").AddComponent<InputField>();
  AddLabelledButton(sorts, "RosterButton", home, "Team",
                    home.ButtonAction([](HomeUI& h) { h.CreateRandomTeam(false); }));
  for (int num = 0; num <= 7; ++num) {
    AddButton(sorts, "SortButton" + std::to_string(num), home.ButtonAction([num](HomeUI& h) { h.ReSort(num); }));
  }

  GameObject& edit = AddHidden(club, "ChangeClubDesPanel");
  InputField& input = edit.AddChild("ClubDesInputField").AddComponent<InputField>();
  // Keeps the preview in step with the typing. The handler holds `home` by reference, so `home`
  // must outlive the field.
  input.onValueChanged.Add([&home](const std::string&) { home.ChangingClubMsg(); });
  AddLabelledButton(edit, "SaveMsgButton", home, "ClubGuardar", home.ButtonAction(&HomeUI::ChangeClubMsg));

  GameObject& options = AddHidden(club, "ClubOptionPanel");
  // The label stays empty until OpenClubOption writes it, which also decides whether this player
  // may press the button.
  Button& type = AddButton(options, "ClubTypeButton", home.ButtonAction(&HomeUI::ChangeClubType));
  AddText(type.gameObject(), "ClubTypeText");
  AddButton(options, "CAPButton", home.ButtonAction(&HomeUI::ChangeClubAp), "Kesu/Interruptor-Off-B");
  AddImage(options, "CAPActiveSort");
  // The numbers 0 to 7 match the eight icons of ReSortAP. A button numbered 8 would fall back to
  // sort 0 unless the icons and the range check grew too.
  for (int num = 0; num <= 7; ++num) {
    AddButton(options, "APSortButton" + std::to_string(num), home.ButtonAction([num](HomeUI& h) { h.ReSortAP(num); }));
  }
  AddText(options, "ClubBonusText");
  AddLabelledButton(options, "PayBonus", home, "ComprarBonus", home.ButtonAction(&HomeUI::SendPayBonus));
  AddLabelledButton(club, "ClubOffice", home, "Oficina", home.ButtonAction(&HomeUI::ShowOffice));
  BuildOffice(club, home);
  AddLabelledButton(club, "ClubCompeteButton", home, "Pruebas", home.ButtonAction(&HomeUI::OpenClubCompete));
  BuildClubCompetitions(AddHidden(club, "CompeticionPanel"), home);
  // Gets no content in this builder, but closeinternalclub closes it by name along with the other
  // inner panels.
  AddHidden(club, "TeamPanel");
}

void BuildClubConfirmations(GameObject& parent, HomeUI& home) {
  GameObject& leave = Panel(parent, "ConfirmClubPanel");
  AddText(leave, "ConfirmClubText");
  AddLabelledButton(leave, "ConfirmClubButton", home, "Aceptar", home.ButtonAction(&HomeUI::ConfirmClub));
  AddLabelledButton(leave, "CancelClubButton", home, "Cancelar", home.ButtonAction(&HomeUI::CancelClub));

  // Also used for accepting an applicant: ConfirmExpel decides by Temptype, and the question's
  // text is left for the opener to write. Cancelling just closes the panel and sends nothing.
  GameObject& expel = Panel(parent, "ConfirmExpelPanel");
  AddText(expel, "ConfirmExpelText");
  AddLabelledButton(expel, "ConfirmExpelButton", home, "Aceptar", home.ButtonAction(&HomeUI::ConfirmExpel));
  AddLabelledButton(expel, "CancelExpelButton", home, "Cancelar",
                    home.ButtonAction([](HomeUI& h) { h.ClosePanel("ConfirmExpelPanel"); }));
}

}  // namespace

// Meant to run once per `home`: a second run would replace the three lists held in
// home.competitions and add a second set of objects with the same names.
void BuildClubScreens(GameObject& parent, HomeUI& home) {
  BuildJoinScreen(parent, home);
  BuildManagementScreen(parent, home);
  BuildClubCard(parent, home);
  BuildClubConfirmations(parent, home);
}

}  // namespace tri
