/*
 * Builds the hidden player card once and refills it from each reply it is given. BuildProfileCard
 * creates the objects and keeps pointers to many of them in home.social.card; the rest are looked
 * up again by object name, so a name changed there must change in ShowProfileCard too.
 * ShowProfileCard writes some fields directly and gathers others in a CardLines, which is written
 * out once the branches with and without a player have joined. It also leaves the shown player's
 * id in social.OPID and the club in TempClubID and TempClubName. closeprofile hides the panel
 * again.
 */
#include "social/profile_card.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

// A player's card: the reply of "Profile3" on the card, its buttons and its closing.

namespace tri {

namespace {

// The reply's keys of the layers, in the order of ProfileCardWidgets::OPAvatarLayers.
constexpr std::array<std::string_view, 7> kCardLayers{doc_keys::Avatar,    doc_keys::CAvatar,   doc_keys::FAvatar,
                                                      doc_keys::AccAvatar, doc_keys::FacAvatar, doc_keys::PAvatar,
                                                      doc_keys::BAvatar};
// A flag goes by the same key in a player's card as in the events that carry one.
constexpr std::string_view kCardFlagKey = events::kFansAttributes[1].name;

// Gives null both when no object has the name and when the object found carries no Text.
Text* CardText(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Text>() : nullptr;
}

// The buttons of the card found by name, made interactable or not.
void SetNamedInteractable(HomeUI& home, std::initializer_list<const char*> names, bool interactable) {
  for (const char* name : names) {
    // A name with no object is skipped, so the remaining buttons of the list are still set.
    if (GameObject* object = home.FindObject(name, true)) SetInteractable(object->GetComponent<Button>(), interactable);
  }
}

// An integer of the reply as its decimal text; `fallback` when absent.
std::string IntOr(const ScriptData& profile, std::string_view key, std::string fallback) {
  // Zero counts as present: "WTT" 0 gives "0", and only an absent "WTT" gives its fallback "N/A".
  const std::optional<std::int64_t> value = profile.GetLong(key);
  return value ? std::to_string(*value) : fallback;
}

// An empty name stays empty instead of becoming a bare folder path: "OTR" gives "Kesu/Flags/OTR",
// while "" gives "".
std::string SpriteOf(std::string_view folder, const std::string& name) {
  return name.empty() ? std::string() : std::string(folder) + name;
}

// What the card shows of the club and the lines under it, read from the reply (all empty for a
// reply without a player).
struct CardLines {
  // Kept as text because an empty string carries meaning: an empty logo fades the club image, and
  // an empty clubId blocks the join request.
  std::string clubName, clubId, logo, league, age, group, wtt, tpos;
  // This and compareAllowed are turned off on the own card alone, where the other player would be
  // oneself.
  bool chatAllowed = true;
  bool compareAllowed = true;
  // Set while the reply's "PRequest" is true; it keeps the join buttons disabled.
  bool joinPending = false;
};

}  // namespace

// "Online" is tested first and ends the method, so LastSeen matters only for a player who is
// offline or whose reply lacks the flag.
std::string SocialUI::LastSeenText(const ScriptData& profile) {
  HomeUI& home = this->home();
  if (profile.GetBool("Online").value_or(false)) return home.Traductor("Ahora");
  // Both ends are instants: a clock change between them does not lengthen or shorten the span.
  const UtcTime seen = HomeUI::jsTimeToDT(profile.GetLong(doc_keys::LastSeen));
  return home.TimeAgo(home.STime - seen);
}

// The order matters here: the name must be on the card before the own-card test reads it back, and
// that test must follow the friendship block, whose buttons it disables again. The widgets are
// reused from one card to the next, so a state that one player sets has to be reset for the next.
void SocialUI::ShowProfileCard(const ScriptData& reply) {
  HomeUI& home = this->home();
  ProfileCardWidgets& w = social.card;
  const std::optional<ScriptData> found = reply.GetObject(doc_keys::ProfileData);
  // An empty profile stands in for a missing player, so the reads below the branches need no test
  // of their own and fall back to their defaults.
  const ScriptData profile = found.value_or(ScriptData());
  CardLines lines;
  if (found) {
    SetText(w.OPName, profile.GetString("Name").value_or(""));
    SetText(w.OPLvl, profile.GetString(doc_keys::Lvl).value_or(""));
    lines.clubName = profile.GetString(doc_keys::Club).value_or("");
    lines.clubId = profile.GetString("ClubID").value_or("");
    SetSprite(w.OPFlag, SpriteOf("Kesu/Flags/", profile.GetString(kCardFlagKey).value_or("")));
    // One index serves both arrays. BuildProfileCard fills OPAvatarLayers from the same key table,
    // so reordering the table moves the keys and the widgets together.
    for (std::size_t i = 0; i < kCardLayers.size(); ++i) {
      SetSprite(w.OPAvatarLayers[i], SpriteOf("Kesu/Avatars/", profile.GetString(kCardLayers[i]).value_or("")));
    }
    const std::optional<std::int64_t> group = profile.GetLong("Group");
    // Three cases: an absent group gives an empty text, 0 gives "N/A", and 3 gives "3".
    lines.group = group && *group == 0 ? std::string("N/A") : IntOr(profile, "Group", "");
    // Unlike the group, a 0 here and in "TPos" is shown as "0"; only an absent value reads "N/A".
    lines.wtt = IntOr(profile, "WTT", "N/A");
    lines.tpos = IntOr(profile, "TPos", "N/A");
    lines.logo = profile.GetString("ClubImg").value_or("");
    lines.league = IntOr(profile, "Liga", "");
    lines.age = IntOr(profile, "Age", "");
    lines.joinPending = profile.GetBool("PRequest").value_or(false);

    // The friendship buttons: ask, unless a request was turned down or waits, or end it.
    for (Button* button : {w.OPFriends, w.OPFriendsDelete, w.OPFriendsText, w.OPFriendsDeleteText}) {
      // The card before may have disabled some of these, for a waiting request or as the own card,
      // so each starts enabled.
      SetInteractable(button, true);
    }
    // The starting state offers the request and hides the removal. The three flags below are then
    // applied in turn, and a later one overrides an earlier one.
    Show(w.OPFriends, true);
    Show(w.OPFriendsText, true);
    Show(w.OPFriendsDelete, false);
    Show(w.OPFriendsDeleteText, false);
    if (profile.GetBool("DeclineFriends").value_or(false)) {
      Show(w.OPFriends, false);
      Show(w.OPFriendsText, false);
    }
    // A waiting request leaves the buttons where they are but makes them inert, whereas a declined
    // one hides them.
    if (profile.GetBool("WaitingFriends").value_or(false)) {
      SetInteractable(w.OPFriends, false);
      SetInteractable(w.OPFriendsText, false);
    }
    // Tested last so that friendship wins: if "WaitingFriends" is also true, the disabled request
    // buttons are hidden and the removal buttons appear, still enabled.
    if (profile.GetBool("AreFriends").value_or(false)) {
      Show(w.OPFriends, false);
      Show(w.OPFriendsText, false);
      Show(w.OPFriendsDelete, true);
      Show(w.OPFriendsDeleteText, true);
    }

    const bool online = profile.GetBool("Online").value_or(false);
    SetText(w.OPLastOnline, LastSeenText(profile));
    // The colour follows the same flag that LastSeenText reads, so green goes with the "now" text
    // and white with an elapsed time.
    if (w.OPLastOnline != nullptr) w.OPLastOnline->color = online ? Rgb(0, 255, 0) : kWhite;
    social.OPID = profile.GetString("playerID").value_or("");

    // These two arrive as text and are shown as they come; the counters below arrive as integers
    // and pass through IntOr.
    SetText(w.OPFans, profile.GetString("Fans").value_or(""));
    SetText(w.OPPoints, profile.GetString("Points").value_or(""));
    SetText(w.OPRMN, IntOr(profile, "TRM", ""));
    SetText(w.OPRNN, IntOr(profile, "TRN", ""));
    SetText(w.OPTrainN, IntOr(profile, "TrainC", ""));
    SetText(w.OPTrialN, IntOr(profile, doc_keys::TrialC, ""));
    SetText(w.OPEventN, IntOr(profile, "EventC", ""));
    SetText(w.OPEventN1, IntOr(profile, "Eve1C", ""));
    SetText(w.OPEventN2, IntOr(profile, "Eve2C", ""));
    SetText(w.OPEventN3, IntOr(profile, "Eve3C", ""));
    // The reply holds a label key here, so it goes through the translation before it is shown.
    SetText(w.OPTrainF, home.Traductor(profile.GetString("FavTrain").value_or("")));
    SetText(w.OPTrialF, home.Traductor(profile.GetString("FavTrial").value_or("")));
  } else {
    // Forgets the player of the card before, whose id would otherwise stay behind a blank card.
    social.OPID.clear();
    SetText(w.OPLastOnline, "");
    if (w.OPLastOnline != nullptr) w.OPLastOnline->color = kWhite;
    SetText(w.OPName, "");
    SetText(w.OPLvl, "");
    SetSprite(w.OPFlag, "Kesu/Flags/OTR");
    // A cleared card shows "0" in its counters, while a player whose reply lacks a counter gets an
    // empty text.
    for (Text* counter : {w.OPFans, w.OPPoints, w.OPRMN, w.OPRNN, w.OPTrainN, w.OPTrialN, w.OPEventN, w.OPImproveN,
                          w.OPEventN1, w.OPEventN2, w.OPEventN3}) {
      SetText(counter, "0");
    }
    SetText(w.OPTrainF, "");
    SetText(w.OPTrialF, "");
  }

  // The own card: the name on it is the player's alias.
  const Text* alias = home.progression.header.AliasName;
  // Compares the text just written to the card with the header's alias. Requiring a found player
  // matters because a cleared card has an empty name, which would match an empty alias.
  const bool own_card = found && alias != nullptr && w.OPName != nullptr && w.OPName->text == alias->text;
  if (found) {
    // Hidden first for every player found, so the count from an own card does not stay on the next
    // player's card.
    Show(w.OPImproveN, false);
    if (own_card) {
      // The number comes from this device's stored keys, not from the reply, which is why it can
      // be shown for the own card alone.
      SetText(w.OPImproveN, home.FormatN(static_cast<double>(ReadKey(home.prefs(), keys::FinTask)), 0));
      Show(w.OPImproveN, true);
      // Reverses the enabling done in the friendship block: no request can be sent to oneself.
      SetInteractable(w.OPFriends, false);
      SetInteractable(w.OPFriendsText, false);
      lines.chatAllowed = false;
      lines.compareAllowed = false;
    }
  }

  Show(home.progression.profile.ProfilePanel, true);
  // Without a player there is no seek-club mark and no message to show.
  if (profile.GetString(doc_keys::SeekClub).value_or("0") == "1") {
    home.OpenPanel("OPSeekClub");
  } else {
    home.ClosePanel("OPSeekClub");
  }
  if (GameObject* object = home.FindObject("OPClubLogo", true)) {
    if (Image* logo = object->GetComponent<Image>()) {
      // Restores the colour before the logo is tested, since a card without a logo has left the
      // alpha at 1/255.
      logo->color = kWhite;
      if (lines.logo.empty()) {
        // Kept in place, nearly transparent, so the card's layout does not move.
        logo->color.a = 1.0f / 255.0f;
      } else {
        logo->sprite = "Kesu/Club/" + lines.logo;
      }
    }
  }
  // A card without a club leaves the club of the card before for the club screens.
  if (!lines.clubId.empty()) {
    social.TempClubID = lines.clubId;
    social.TempClubName = lines.clubName;
  }
  SetText(CardText(home, "OPClub"), lines.clubName);
  if (!lines.age.empty()) {
    // Ages above 35 are grouped: 35 shows "35" and 36 shows "+35". An age that does not parse as
    // an int is shown as it came.
    const std::optional<int> years = TryParseInt(lines.age);
    SetText(CardText(home, "OPAgeText"),
            home.Traductor("Edad") + ": " + (years && *years > 35 ? std::string("+35") : lines.age));
  }
  SetText(CardText(home, "OPLigaText"), home.Traductor("Liga") + ": " + lines.league);
  SetText(CardText(home, "OPGroupText"), home.Traductor("Grupo") + ": " + lines.group);
  SetText(CardText(home, "OPTempPosText"), "Pos Temp: " + lines.tpos);
  SetText(CardText(home, "OPWTTText"), "WTT: " + lines.wtt);
  SetText(CardText(home, "OPDesText"), ProfileMessageLine(home, profile.GetString(doc_keys::ownMsg).value_or("")));
  // These three are built hidden and belong to the own card, so each showing either opens or
  // closes them.
  for (const char* control : {"OPMsgButton", "OPMsgTextB", "TaskNTitle"}) {
    if (own_card) {
      home.OpenPanel(control);
    } else {
      home.ClosePanel(control);
    }
  }
  SetNamedInteractable(home, {"CompareTimeButton", "CompareTimeTextB"}, lines.compareAllowed);
  SetNamedInteractable(home, {"SendMsgButton", "SendMsgTextB"}, lines.chatAllowed);
  // Joining needs three things at once: the shown player has a club, this player has none stored,
  // and no request is pending. The test uses the reply's club id rather than TempClubID, which may
  // still hold the club of an earlier card.
  SetNamedInteractable(home, {"InviteClubButton", "InviteClubTextB"},
                       !lines.clubId.empty() && ReadKey(home.prefs(), keys::ClubID).empty() && !lines.joinPending);
}

void SocialUI::closeprofile() {
  HomeUI& home = this->home();
  home.ClickFX();
  // A card opened from a social list may have changed a friendship: that list is read again.
  if (social.OPFromFriend) social.friendScroll->ShowTab(home.handover.tabfriendactive);
  // Cleared after use, so a card opened next from elsewhere closes without reading a list.
  social.OPFromFriend = false;
  Show(home.progression.profile.ProfilePanel, false);
}

void SocialUI::CompareCardTimes() {
  HomeUI& home = this->home();
  // The comparison is asked for by the name on the card, not by social.OPID; without a name widget
  // an empty name is passed.
  home.CompareTime(social.card.OPName != nullptr ? social.card.OPName->text : std::string());
}

// Has to run before the first ShowProfileCard, which writes through the pointers stored here. They
// are plain pointers that own nothing: the widgets belong to the objects created below.
void BuildProfileCard(GameObject& root, HomeUI& home) {
  ProfileCardWidgets& w = home.social.card;
  GameObject& card = AddHidden(root, "ProfilePanel");
  home.progression.profile.ProfilePanel = &card;
  w.OPName = &AddText(card, "OPName");
  w.OPLvl = &AddText(card, "OPLvl");
  w.OPFlag = &AddImage(card, "OPFlag");
  GameObject& avatar = card.AddChild("OPAvatarPanel");
  for (std::size_t i = 0; i < kCardLayers.size(); ++i) {
    // The object name is "OP" plus the reply's key, so "CAvatar" becomes "OPCAvatar".
    w.OPAvatarLayers[i] = &AddImage(avatar, "OP" + std::string(kCardLayers[i]));
  }
  w.OPLastOnline = &AddText(card, "OPLastOnline");
  // No pointer is kept for this text, the logo or the five lines below; ShowProfileCard finds them
  // by these names.
  AddText(card, "OPClub");
  AddImage(card, "OPClubLogo");
  for (const char* line : {"OPAgeText", "OPLigaText", "OPGroupText", "OPTempPosText", "OPWTTText"}) {
    AddText(card, line);
  }
  // The counters, each after its caption.
  auto row = [&](const char* name, const char* caption) -> GameObject& {
    // Returns the row so that the caller can hang the value under it. The caption is named after
    // the row: "OPFansRow" gets "OPFansRowTitle".
    GameObject& object = card.AddChild(name);
    AddKeyedText(object, std::string(name) + "Title", home, caption);
    return object;
  };
  w.OPFans = &AddText(row("OPFansRow", "Fans"), "OPFans");
  w.OPPoints = &AddText(row("OPPointsRow", "Puntos2"), "OPPoints");
  w.OPRMN = &AddText(row("OPRMRow", "RM"), "OPRMN");
  w.OPRNN = &AddText(row("OPRNRow", "RN"), "OPRNN");
  // Kept in a variable because this row takes two values, the count and the favourite with a
  // caption of its own.
  GameObject& trains = row("OPTrainRow", "Entrenamientos");
  w.OPTrainN = &AddText(trains, "OPTrainN");
  AddKeyedText(trains, "OPTrainFTitle", home, "CardFavourite");
  w.OPTrainF = &AddText(trains, "OPTrainF");
  GameObject& trials = row("OPTrialRow", "Pruebas");
  w.OPTrialN = &AddText(trials, "OPTrialN");
  AddKeyedText(trials, "OPTrialFTitle", home, "CardFavourite");
  w.OPTrialF = &AddText(trials, "OPTrialF");
  w.OPEventN = &AddText(row("OPEventRow", "Eventos"), "OPEventN");
  GameObject& podium = row("OPPodiumRow", "CardPodiums");
  w.OPEventN1 = &AddText(podium, "OPEventN1");
  w.OPEventN2 = &AddText(podium, "OPEventN2");
  w.OPEventN3 = &AddText(podium, "OPEventN3");
  // Starts hidden; ShowProfileCard opens it by name on the own card.
  AddKeyedText(card, "TaskNTitle", home, "BtnTasks").gameObject().SetActive(false);
  w.OPImproveN = &AddText(card, "OPImproveN");
  w.OPImproveN->gameObject().SetActive(false);
  AddText(card, "OPDesText");
  AddHidden(card, "OPSeekClub").AddComponent<Image>("Kesu/SeekClub");

  // The friendship: asked for or ended with the player on show.
  w.OPFriends = &AddButton(card, "OPFriends", home.ButtonAction(&HomeUI::RequestFriend));
  w.OPFriendsText =
      &AddLabelledButton(card, "OPFriendsText", home, "BtnAddFriend", home.ButtonAction(&HomeUI::RequestFriend));
  w.OPFriendsDelete = &AddButton(card, "OPFriendsDelete", home.ButtonAction(&HomeUI::DeleteFriend));
  w.OPFriendsDeleteText = &AddLabelledButton(card, "OPFriendsDeleteText", home, "BtnRemoveFriend",
                                             home.ButtonAction(&HomeUI::DeleteFriend));
  // Matches the starting state ShowProfileCard sets: the request is offered and the removal is
  // hidden.
  for (Button* button : {w.OPFriendsDelete, w.OPFriendsDeleteText}) button->gameObject().SetActive(false);
  AddButton(card, "SendMsgButton", home.ButtonAction(&HomeUI::LoadPrivatesChat));
  AddLabelledButton(card, "SendMsgTextB", home, "BtnSendMsg", home.ButtonAction(&HomeUI::LoadPrivatesChat));
  AddButton(card, "CompareTimeButton", home.ButtonAction(&HomeUI::CompareCardTimes));
  AddLabelledButton(card, "CompareTimeTextB", home, "BtnCompareTimes", home.ButtonAction(&HomeUI::CompareCardTimes));
  // The join request to the shown player's club, and that club's card.
  AddButton(card, "InviteClubButton", home.ButtonAction([](HomeUI& h) { h.ApplyClub(0); }));
  AddLabelledButton(card, "InviteClubTextB", home, "Solicitar", home.ButtonAction([](HomeUI& h) { h.ApplyClub(0); }));
  AddLabelledButton(card, "OPClubButton", home, "ClubTab", home.ButtonAction(&HomeUI::LoadClubFProlife));
  // The player's own message and the club-seeking switch.
  GameObject& edit = AddHidden(card, "OPMsgButton");
  edit.AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::OpenChangeOPMsg));
  AddKeyedText(card, "OPMsgTextB", home, "Mensaje").gameObject().SetActive(false);
  GameObject& seek = card.AddChild("SeekClubImg");
  seek.AddComponent<Image>("Kesu/Interruptor-Off-B");
  seek.AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::ChangeOPClub));
  AddButton(card, "ProfilePanelCloseButton", home.ButtonAction(&HomeUI::closeprofile));

  // A child of the root and not of the card, so hiding the card does not hide the editor.
  GameObject& editor = AddHidden(root, "ChangeOPDesPanel");
  InputField& input = editor.AddChild("OPDesInputField").AddComponent<InputField>();
  // The callback holds home by reference, so it checks the token first and does nothing once that
  // has expired.
  input.onValueChanged.Add([&home, alive = home.gameObject().aliveToken()](const std::string&) {
    if (!alive.expired()) home.ChangingOPMsg();
  });
  AddButton(editor, "OPDesAcceptButton", home.ButtonAction(&HomeUI::ChangeOPMsg));
  AddButton(editor, "OPDesCancelButton", home.ButtonAction(&HomeUI::CancelOPMsg));
}

}  // namespace tri
