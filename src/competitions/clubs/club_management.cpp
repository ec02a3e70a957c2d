/*
 * Runs the inner part of the club screen: it swaps the panels, lists members or applicants,
 * settles expulsions and requests, edits the two club texts and flips the club's switches. An
 * action that opens a view first calls closeinternalclub, then opens its own panels and writes its
 * heading, so that order must hold. The member list and the applicant list are one list object;
 * social.StatusFL tells them apart and is set before RefreshClubList, "-3" for members and "-2"
 * for applicants. Actions that need the backend send an event and update the caches, stored keys
 * and sprites in the reply callback.
 */
#include <array>
#include <string>
#include <utility>

#include "competitions/clubs/club_state.h"
#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/engine/utf8.h"
#include "platform/text/replace.h"
#include "protocol/events/competitions.h"

namespace tri {
namespace {

// The public description is cut to this many characters.
constexpr std::size_t kMaxDescription = 100;
// Indexed by the sort number kept under ClubSort, 0 to 7. ReSortAP appends the entry to
// "Kesu/Attr/", so 2 gives "Kesu/Attr/Ciclismo2". Reordering the entries would change the icon of
// a choice that is already stored.
constexpr std::array<const char*, 8> kSortIcons{"Experiencia2", "Natacion2", "Ciclismo2",  "Running2",
                                                "Fuerza2",      "Agilidad2", "Velocidad2", "Resistencia2"};
constexpr const char* kSwitchOn = "Kesu/Interruptor-On-B";
constexpr const char* kSwitchOff = "Kesu/Interruptor-Off-B";
// The team switch's own path names its sprite with "ON" in capitals.
constexpr const char* kTeamSwitchOn = "Kesu/Interruptor-ON-B";

// Null covers both a missing object and an object without that component, so callers need a single
// test.
template <typename Widget>
Widget* Widget_(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Widget>() : nullptr;
}

void SetUsable(HomeUI& home, std::string_view name, bool usable) {
  if (Button* button = Widget_<Button>(home, name)) button->interactable = usable;
}

void SetImage(HomeUI& home, std::string_view name, std::string sprite) {
  if (Image* image = Widget_<Image>(home, name)) image->sprite = std::move(sprite);
}

// Narrows a view from both ends and copies once at the end: "  hola \n" gives "hola". Blanks
// between words stay, and a text of blanks alone gives an empty string.
std::string Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// A missing field reads as empty text. Trim returns its own string, so nothing refers to the
// temporary once this returns.
std::string ClubInputText(HomeUI& home) {
  InputField* field = Widget_<InputField>(home, "ClubDesInputField");
  return Trim(field != nullptr ? field->text() : std::string());
}

// The first `count` code points of `text`.
std::string FirstCodePoints(const std::string& text, std::size_t count) {
  // Counting decoded points instead of bytes keeps a character whole at the cut: "ñ" takes two
  // bytes in UTF-8 but counts as one.
  const std::u32string points = DecodeUtf8(text);
  if (points.size() <= count) return text;
  return EncodeUtf8(std::u32string_view(points).substr(0, count));
}

// Does nothing until the list has been built and its panel can be found, so callers may use it at
// any time.
void RefreshClubList(HomeUI& home, int count) {
  if (home.competitions.clubFriends && home.FindObject("ClubFriendsPanel", true) != nullptr) {
    home.competitions.clubFriends->OnItemCountChangeRequested(count);
  }
}

void ShowClubType(HomeUI& home) {
  SetKeyedText(home, "ClubTypeText", home.caches.ClubTipo != 0 ? "PublicoC" : "PrivadoC");
}

}  // namespace

// Must run before a view opens its panels or writes its heading, because it closes those panels
// and blanks both heading texts.
void CompetitionsUI::closeinternalclub() {
  HomeUI& home = this->home();
  for (const char* panel : {"ClubFriendsPanel", "ChangeClubDesPanel", "ScrollDesText", "OficinaPanel",
                            "CompeticionPanel", "TeamPanel", "ClubOptionPanel", "HMemberPanel"}) {
    home.ClosePanel(panel);
  }
  SetText(home, "MembersText", "");
  SetText(home, "SubTituloClubText", "");
}

// `typ` has two uses: 1 also makes the screen's background transparent, and the same number goes
// to the list as the requested item count.
void CompetitionsUI::OpenListClub(int typ) {
  HomeUI& home = this->home();
  if (typ == 1) {
    if (Image* background = Widget_<Image>(home, "GesClubPanel")) background->color = Color{0, 0, 0, 0};
  }
  SetText(home, "MembersText", "");
  closeinternalclub();
  home.social.StatusFL = "-3";
  home.OpenPanel("ClubFriendsPanel");
  home.OpenPanel("HMemberPanel");
  SetKeyedText(home, "TCPlaceholder", "Dia", "...");
  if (home.FindObject("ClubFriendsPanel", true) != nullptr) {
    // Raised before the refresh here and after an expulsion or an accepted request. ReSort and
    // OpenRequestClub leave it as it is.
    home.flags.ForceLoadPCD = true;
    SetKeyedText(home, "SubTituloClubText", "Miembros");
    RefreshClubList(home, typ);
  }
}

// The refresh call carries just a count, so the new sort has to be in the cache before it.
void CompetitionsUI::ReSort(int num) {
  HomeUI& home = this->home();
  home.caches.Sort = num;
  home.social.StatusFL = "-3";
  RefreshClubList(home, 0);
}

// Opening the requests counts as having seen them: the badge and its stored flag are cleared at
// once. HMemberPanel stays closed, so the sort and roster controls belong to the member view.
void CompetitionsUI::OpenRequestClub() {
  HomeUI& home = this->home();
  home.ClosePanel("ClubRequestNotImage");
  WriteKey(home.prefs(), keys::ClubResquest, 0);
  SetText(home, "MembersText", "");
  closeinternalclub();
  home.social.StatusFL = "-2";
  home.OpenPanel("ClubFriendsPanel");
  if (home.FindObject("ClubFriendsPanel", true) != nullptr) {
    SetKeyedText(home, "SubTituloClubText", "Solicitudes");
    RefreshClubList(home, 0);
  }
}

// `on_joined` may be empty. It is moved into the reply callback, as the answer can come after this
// method has returned, and it runs just for a successful join, before the success message.
void CompetitionsUI::AcceptApplicant(const std::string& fid, std::function<void()> on_joined) {
  HomeUI& home = this->home();
  const auto& names = events::kAcceptDeclineClubAttributes;
  home.SendEvent(BackendEvent(events::AcceptDeclineClub)
                     .SetString(names[0].name, "1")
                     .SetString(names[1].name, fid)
                     .SetString(names[2].name, ReadKey(home.prefs(), keys::ClubID)),
                 [&home, on_joined = std::move(on_joined)](const BackendReply& reply) {
                   // A KO code other than "1", "2" or "3" ends here without a message.
                   if (reply.hasErrors) {
                     const std::string ko = reply.errors.GetString("KO").value_or("");
                     if (ko == "1") ShowMessage(home, home.Traductor("InvalidPlayer"));
                     if (ko == "2") ShowMessage(home, home.Traductor("InvalidClub"));
                     if (ko == "3") ShowMessage(home, home.Traductor("NoECash"));
                     return;
                   }
                   // A reply without errors can still be a refusal: "1" and "2" show a message and
                   // stop at the test for "0". A missing code becomes empty text and stops there
                   // too, silently.
                   const std::string ok = reply.scriptData.GetString("OK").value_or("");
                   if (ok == "1") ShowMessage(home, home.Traductor("ClubMax"));
                   if (ok == "2") ShowMessage(home, home.Traductor("TieneClub"));
                   if (ok != "0") return;
                   PrefsStore& prefs = home.prefs();
                   // Without "ClubData" the object is empty, and a value that is not found leaves
                   // its stored key as it was.
                   const ScriptData office = reply.scriptData.GetObject("ClubData").value_or(ScriptData());
                   if (auto v = office.GetLong("teamPay1")) WriteKey(prefs, keys::CurrentPay1, *v);
                   if (auto v = office.GetLong("teamPay2")) WriteKey(prefs, keys::CurrentPay2, *v);
                   if (auto v = office.GetInt("teamLv1")) WriteKey(prefs, keys::ClubOfLv1, *v);
                   if (auto v = office.GetInt("teamLv2")) WriteKey(prefs, keys::ClubOfLv2, *v);
                   if (on_joined) on_joined();
                   ShowMessage(home, home.Traductor("CSolicitudAccept"));
                 });
}

// One dialog serves two questions, chosen by Temptype: "0" expels the player in TempFID, "1"
// accepts them as an applicant, and another value does nothing. These fields must be filled in
// before the dialog is confirmed.
void CompetitionsUI::ConfirmExpel() {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  if (state.Temptype == "0") {
    const auto& names = events::kExpelClubAttributes;
    home.SendEvent(BackendEvent(events::ExpelClub)
                       .SetString(names[0].name, state.TempFID)
                       .SetString(names[1].name, ReadKey(home.prefs(), keys::ClubID)),
                   [&home](const BackendReply&) {
                     ShowMessage(home, ReplaceAll(home.Traductor(std::string(events::ExpelClub.key)), "[Player]",
                                                  home.competitions.Tempwho));
                     home.ClosePanel("ConfirmExpelPanel");
                     home.social.StatusFL = "-3";
                     home.flags.ForceLoadPCD = true;
                     RefreshClubList(home, 0);
                   });
    return;
  }
  if (state.Temptype == "1") {
    // The dialog closes and the applicants reload after a successful join alone; a refusal leaves
    // it open behind the message.
    AcceptApplicant(state.TempFID, [&home] {
      home.ClosePanel("ConfirmExpelPanel");
      home.social.StatusFL = "-2";
      home.flags.ForceLoadPCD = true;
      RefreshClubList(home, 0);
    });
  }
}

// 0 shows the club's message, another value its public description; a text not cached yet shows as
// empty.
void CompetitionsUI::SeeDesClub(int Type) {
  HomeUI& home = this->home();
  closeinternalclub();
  home.OpenPanel("ScrollDesText");
  SetText(home, "ClubDesText", (Type != 0 ? home.caches.ClubMsgExt : home.caches.ClubMsg).value_or(""));
}

void CompetitionsUI::OpenChangeClubMsg(int type) {
  HomeUI& home = this->home();
  closeinternalclub();
  home.OpenPanel("ChangeClubDesPanel");
  home.OpenPanel("ScrollDesText");
  // Remembered until saving, where ChangeClubMsg uses it to choose the event and the cache to
  // update. ScrollDesText is open beside the editor so that ChangingClubMsg can preview the typing
  // there.
  competitions.MsgType = type;
  SetText(home, "ClubDesText", (type != 0 ? home.caches.ClubMsgExt : home.caches.ClubMsg).value_or(""));
}

// Runs on each change of the input field. The preview is trimmed but not cut, so a description of
// 120 characters shows whole here although 100 are sent.
void CompetitionsUI::ChangingClubMsg() {
  HomeUI& home = this->home();
  SetText(home, "ClubDesText", ClubInputText(home));
}

// The length limit applies to the public description; the club's message goes out at its full
// trimmed length. Both events use the same attribute names, text first and club id second.
void CompetitionsUI::ChangeClubMsg() {
  HomeUI& home = this->home();
  std::string text = ClubInputText(home);
  const std::string club_id = ReadKey(home.prefs(), keys::ClubID);
  const auto& names = events::kChangeClubMsgAttributes;
  if (competitions.MsgType != 0) {
    text = FirstCodePoints(text, kMaxDescription);
    home.SendEvent(
        BackendEvent(events::ChangeClubMsgExt).SetString(names[0].name, text).SetString(names[1].name, club_id),
        [&home, text](const BackendReply&) {
          // `text` is captured by value, so the cache receives what was sent even if the field has
          // changed since.
          home.caches.ClubMsgExt = text;
          home.ClosePanel("ChangeClubDesPanel");
          home.OpenClub();
        });
    return;
  }
  SetText(home, "ClubDesText", text);
  home.SendEvent(BackendEvent(events::ChangeClubMsg).SetString(names[0].name, text).SetString(names[1].name, club_id),
                 [&home, text](const BackendReply&) {
                   home.caches.ClubMsg = text;
                   home.ClosePanel("ChangeClubDesPanel");
                 });
}

void CompetitionsUI::OpenClubOption() {
  HomeUI& home = this->home();
  closeinternalclub();
  home.OpenPanel("ClubOptionPanel");
  const std::string me = home.player.lvUI.value_or("");
  // The club type is for the leader to change. Without the test for an empty id, an unknown player
  // would match an unset leader id.
  SetUsable(home, "ClubTypeButton", !me.empty() && ReadKey(home.prefs(), keys::ClubLiderID) == me);
  ShowClubType(home);
  // Passing the stored number through ReSortAP draws its icon and also resets a number out of
  // range to 0.
  ReSortAP(ReadKey(home.prefs(), keys::ClubSort));
  SetImage(home, "CAPButton", ReadKey(home.prefs(), keys::ClubAP) == 1 ? kSwitchOn : kSwitchOff);
  ShowClubBonusLine();
}

// A number outside 0 to 7 becomes 0, so 9 shows the first icon and stores 0. This saves the choice
// locally; ChangeClubAp sends it along when the switch is pressed.
void CompetitionsUI::ReSortAP(int num) {
  HomeUI& home = this->home();
  const int sort = num >= 0 && num <= 7 ? num : 0;
  SetImage(home, "CAPActiveSort", std::string("Kesu/Attr/") + kSortIcons[static_cast<std::size_t>(sort)]);
  WriteKey(home.prefs(), keys::ClubSort, sort);
}

// The button stays disabled until the reply so that a second press cannot toggle the type twice;
// both outcomes enable it again. The new type comes from the reply, and the cached one is kept if
// "OK" is missing.
void CompetitionsUI::ChangeClubType() {
  HomeUI& home = this->home();
  SetUsable(home, "ClubTypeButton", false);
  home.SendEvent(BackendEvent(events::ChangeClubType), [&home](const BackendReply& reply) {
    if (reply.hasErrors) {
      home.nointernet();
    } else {
      home.caches.ClubTipo = reply.scriptData.GetInt("OK").value_or(home.caches.ClubTipo);
      ShowClubType(home);
    }
    SetUsable(home, "ClubTypeButton", true);
  });
}

// Asks for the opposite of the stored state, 0 sending "1", but sprite and key follow the reply:
// "OK" equal to 1 is on, and anything else, a missing value included, is off.
void CompetitionsUI::ChangeClubAp() {
  HomeUI& home = this->home();
  SetUsable(home, "CAPButton", false);
  const auto& names = events::kChangeClubApAttributes;
  home.SendEvent(BackendEvent(events::ChangeClubAp)
                     .SetString(names[0].name, std::to_string(ReadKey(home.prefs(), keys::ClubSort)))
                     .SetString(names[1].name, ReadKey(home.prefs(), keys::ClubAP) == 0 ? "1" : "0"),
                 [&home](const BackendReply& reply) {
                   if (reply.hasErrors) {
                     home.nointernet();
                   } else {
                     const bool on = reply.scriptData.GetInt("OK") == 1;
                     SetImage(home, "CAPButton", on ? kSwitchOn : kSwitchOff);
                     WriteKey(home.prefs(), keys::ClubAP, on ? 1 : 0);
                   }
                   SetUsable(home, "CAPButton", true);
                 });
}

// The stored "0" means hidden and turns into "1" with the label "HideLevels"; another value counts
// as shown and turns into "0". The label names what the next press will do.
void CompetitionsUI::ShowHideStats() {
  HomeUI& home = this->home();
  home.SendEvent(BackendEvent(events::ShowStats), [&home](const BackendReply&) {
    const bool hidden = ReadKey(home.prefs(), keys::ShowStats) == "0";
    WriteKey(home.prefs(), keys::ShowStats, std::string(hidden ? "1" : "0"));
    SetKeyedText(home, "ClubLevelText", hidden ? "HideLevels" : "ShowLevels");
  });
}

void CompetitionsUI::TeamChange() {
  HomeUI& home = this->home();
  // A reference, so the assignments below change the player's own state. An unset value counts as
  // off and the first press turns it on.
  MaybeText& team = home.player.lvTeam;
  if (team == "1") {
    SetImage(home, "TeamButton", kSwitchOff);
    team = "0";
  } else {
    SetImage(home, "TeamButton", kTeamSwitchOn);
    team = "1";
  }
  // The club competitions' list, which the switch would refresh, is not built yet.
}

}  // namespace tri
