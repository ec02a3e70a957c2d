/*
 * Takes a player from finding a club to leaving it: the list of clubs to join, a club's profile,
 * founding, and the member's own panel. The stored club name decides what OpenClub shows: the join
 * and founding panel while it is empty, the member's panel otherwise. CreateClub fills the club
 * keys in the prefs store and ConfirmClub empties or resets them, each after the backend has
 * accepted. Leaving can also set a wait in lvCB, which turns direct joins in the list into
 * requests. Opening a profile remembers the club's id and name for a later application or
 * reopening.
 */
#include "competitions/clubs/club_list.h"

#include <cstdint>
#include <string>
#include <utility>

#include "competitions/clubs/club_state.h"
#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/engine/utf8.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"

namespace tri {
namespace {

// Level 5 itself is enough; the same limit guards the club list and the join button of a profile.
constexpr std::int64_t kJoinLevel = 5;
constexpr std::int64_t kFoundLevel = 20;
// Compared with lvPCoins and taken from it once the club exists.
constexpr std::int64_t kFoundingPrice = 200;
// Founding names need more characters than this, blanks counted as typed.
constexpr std::size_t kShortestRefusedName = 4;
// Leaving above this level blocks the direct join for a few days.
constexpr std::int64_t kBlockAboveLevel = 50;
// Goes into lvCB as a count; while that is above zero JoinsDirectly is false for every club.
constexpr std::int32_t kBlockDays = 4;
constexpr std::int64_t kWarnAboveLevel = 20;
// The last expansion shown as a number: 10 reads "10", 11 reads "Max".
constexpr int kHighestShownExpansion = 10;
constexpr int kFoundingSpendKind = 5;

// Missing text and text that is no number both give 0, so a level or balance that isn't known
// fails the minimums instead of passing them.
std::int64_t Whole(const MaybeText& text) { return TryParseLong(text.value_or("0")).value_or(0); }

// Null when the object is missing or lacks that component, so callers test the result before using
// it.
template <typename Widget>
Widget* Named(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Widget>() : nullptr;
}

void Usable(HomeUI& home, std::string_view name, bool usable) {
  if (Button* button = Named<Button>(home, name)) button->interactable = usable;
}

void Sprite(HomeUI& home, std::string_view name, std::string sprite) {
  if (Image* image = Named<Image>(home, name)) image->sprite = std::move(sprite);
}

std::string ClubLogo(std::string_view logo) { return "Kesu/Club/" + std::string(logo); }

// The empty test matters: ConfirmClub leaves ClubLiderID empty, and without it a player with no id
// would match that and count as leader.
bool IsLeader(HomeUI& home) {
  const std::string id = home.player.lvUI.value_or("");
  return !id.empty() && ReadKey(home.prefs(), keys::ClubLiderID) == id;
}

void CreateClubError(HomeUI& home, const std::string& key, const std::string& tail = {}) {
  SetKeyedText(home, "ErrorCreateClubText", key, tail);
}

}  // namespace

// A view that isn't found may leave its pointer null, which is why the logo and the two buttons
// are tested before use.
void MyItemViewsHolderClub::CollectViews() {
  ClubName = Find<Text>("ClubName");
  ClubDes = Find<Text>("ClubDes");
  ClubMembers = Find<Text>("ClubMembers");
  LiderText = Find<Text>("LiderText");
  GoButton = Find<Button>("GoButton");
  GoText = Find<Text>("GoButton/Text");
  Profile = Find<Button>("Profile");
  Logo = Find<Image>("Image");
}

ClubScroll::ClubScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

// Type "0" takes requests only, and a running wait in lvCB makes every other club do the same. The
// button's label and Goto both ask here, so the text and the action follow one rule.
bool ClubScroll::JoinsDirectly(const ClubManager& row) const { return row.Type != "0" && home_.player.lvCB <= 0; }

// The requested count is ignored, as the reply brings the whole list. On success onDone comes
// last, once results and totalitems agree.
void ClubScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  home_.SendEvent(BackendEvent(events::ListClubToJoin), [this, onDone](const BackendReply& reply) {
    if (reply.hasErrors) {
      // A member is handed back his own club.
      home_.ClubIntake(reply.errors);
      return;
    }
    std::vector<ScriptData> clubs = reply.scriptData.GetObjectList("ClubList");
    clubs = DesordenarLista(clubs);
    results.clear();
    for (const ScriptData& club : clubs) {
      auto row = std::make_shared<ClubManager>();
      row->nombre = club.GetString("teamName").value_or("");
      row->descripcion = club.GetString("teamMsgExt").value_or("");
      // The row shows the length of the member list over the maximum: 12 members and a teamMax of
      // 30 give "12/30". The maximum is read as text first, then as a number, and is 0 if neither
      // is there.
      const std::size_t members = club.GetStringList("teamMembers").size();
      const std::string max = club.GetString("teamMax").value_or(std::to_string(club.GetInt("teamMax").value_or(0)));
      row->miembros = std::to_string(members) + "/" + max;
      row->logo = club.GetString("teamLogo").value_or("");
      row->IDClub = club.GetString("teamID").value_or("");
      row->Lider = club.GetString("teamLeaderName").value_or("");
      // Read as text or number like the maximum. A missing type becomes "0", so such a club can
      // only be asked, not joined directly.
      row->Type = club.GetString("teamType").value_or(std::to_string(club.GetInt("teamType").value_or(0)));
      results.push_back(std::move(row));
    }
    totalitems = static_cast<int>(results.size());
    onDone();
  });
}

void ClubScroll::UpdateViewsHolder(MyItemViewsHolderClub& row, ClubManager& model) {
  SetPlainText(row.ClubName, model.nombre);
  SetPlainText(row.ClubDes, model.descripcion);
  SetKeyedText(home_, row.LiderText, "Lider", ": " + model.Lider);
  SetKeyedText(home_, row.ClubMembers, "Miembros", ": " + model.miembros);
  if (row.Logo != nullptr) row.Logo->sprite = ClubLogo(model.logo);
  SetKeyedText(home_, row.GoText, JoinsDirectly(model) ? "Unirse" : "Solicitar");
}

void ClubScroll::ConnectRow(MyItemViewsHolderClub& row) {
  // The handlers keep the row view by its address: it lives as long as its buttons.
  MyItemViewsHolderClub* view = &row;
  // The index is read at the click, not when the handler is added, because a recycled row shows
  // different clubs over time. The result can be null, so both handlers test it.
  auto model_of = [this, view]() -> const ClubManager* {
    return Parameters.Data ? Parameters.Data->Get(view->ItemIndex) : nullptr;
  };
  if (row.GoButton != nullptr) {
    row.GoButton->onClick.Add([this, model_of] {
      if (const ClubManager* model = model_of()) Goto(*model);
    });
  }
  if (row.Profile != nullptr) {
    row.Profile->onClick.Add([this, model_of] {
      if (const ClubManager* model = model_of()) Profile(*model);
    });
  }
}

// Either joins at once, handing the reply to ClubIntake as the fetch does for a member, or sends a
// request and stays in the list.
void ClubScroll::Goto(const ClubManager& row) {
  if (JoinsDirectly(row)) {
    // The attributes are picked by position: 2 takes the club id, 0 the answer "3" and 1 the
    // player's id. Reordering that array would send the values under the wrong names.
    const auto& names = events::kAcceptDeclineClubAttributes;
    home_.SendEvent(BackendEvent(events::AcceptDeclineClub)
                        .SetString(names[2].name, row.IDClub)
                        .SetString(names[0].name, "3")
                        .SetString(names[1].name, home_.player.lvUI.value_or("")),
                    [this](const BackendReply& reply) {
                      if (!reply.hasErrors) home_.ClubIntake(reply.scriptData);
                    });
    return;
  }
  // Copied because the reply comes later, when the list may have been rebuilt and the row's model
  // released.
  const ClubManager asked = row;
  home_.SendEvent(BackendEvent(events::RequestClubToJoin).SetString(events::kClubIdAttributes[0].name, row.IDClub),
                  [this, asked](const BackendReply& reply) {
                    if (reply.hasErrors) return;
                    ShowMessage(home_, home_.Traductor("JoinClub") + asked.nombre);
                    // The message is shown for any accepted request, but only an OK of "0" takes
                    // the club off the list.
                    if (reply.scriptData.GetString("OK") != "0") return;
                    // The remaining clubs keep their order, and the count is renewed with them
                    // before the list is told, so both describe the same rows.
                    std::vector<std::shared_ptr<ClubManager>> rest;
                    for (const auto& club : results) {
                      if (club && club->IDClub != asked.IDClub) rest.push_back(club);
                    }
                    results = std::move(rest);
                    totalitems = static_cast<int>(results.size());
                    OnReceivedNewModels(totalitems);
                  });
}

// The logo and name are handed over before loading, since LoadCProfile falls back on them when the
// reply has no ClubData.
void ClubScroll::Profile(const ClubManager& row) {
  home_.handover.lastFlag = row.logo;
  home_.handover.lastClub = row.nombre;
  home_.LoadCProfile(row.IDClub);
}

// --- The club screen ------------------------------------------------------------------------------

void CompetitionsUI::OpenClub() {
  HomeUI& home = this->home();
  const PrefsStore& prefs = home.prefs();
  const std::int64_t level = Whole(home.player.lvNivel);
  if (ReadKey(prefs, keys::Club).empty()) {
    home.OpenPanel("JoinCrePanel");
    // Levels 5 to 19 see the list without the founding button, level 20 adds it, and below 5 a
    // notice panel opens instead.
    if (level >= kJoinLevel) {
      home.ClosePanel("NoClub5Panel");
      if (competitions.clubScroll) competitions.clubScroll->OnItemCountChangeRequested(0);
      Show(home, "CreateClubButton", level >= kFoundLevel);
    } else {
      Show(home, "CreateClubButton", false);
      home.OpenPanel("NoClub5Panel");
    }
    if (home.player.lvCB > 0) {
      SetKeyedText(home, "RestClubText", "RestClub", ": " + std::to_string(home.player.lvCB));
    } else {
      SetText(home, "RestClubText", "");
    }
    return;
  }
  SetText(home, "RestClubText", "");
  home.OpenPanel("GesClubPanel");
  // A founder's ClubStatus is stored as "0", so the leader has to be recognised by id; status "1"
  // gives other members the same controls.
  const bool manages = IsLeader(home) || ReadKey(prefs, keys::ClubStatus) == "1";
  Show(home, "ClubRequestNotImage", ReadKey(prefs, keys::ClubResquest) > 0 && manages);
  SetText(home, "TituloClubText", ReadKey(prefs, keys::Club));
  Sprite(home, "ClubLogoImg", ClubLogo(ReadKey(prefs, keys::ClubImg)));
  Show(home, "ClubOptionButton", manages);
  Show(home, "ChangeLogoButton", manages);
  // Unlike the two buttons above, this one stays on screen for ordinary members and just can't be
  // pressed.
  Usable(home, "VerSolicitudes", manages);
  closeinternalclub();
  home.OpenPanel("ScrollDesText");
  const ReplyCaches& caches = home.caches;
  SetKeyedText(home, "ClubSalary", "Salario", ": " + home.FormatN(caches.ClubSalary, 0));
  SetKeyedText(home, "ClubPrize", "Premio", ": " + home.FormatN(caches.ClubPrize, 0));
  SetText(home, "ClubDesText", caches.ClubMsg.value_or(""));
  SetText(home, "MembersText", "");
  SetText(home, "SubTituloClubText", "");
  SetKeyedText(home, "ClubLevelText", ReadKey(prefs, keys::ShowStats) == "0" ? "ShowLevels" : "HideLevels");
}

// Does nothing for an empty id. The panel opens only when the reply arrives without errors, and is
// filled entirely from that reply and the handed-over values.
void CompetitionsUI::LoadCProfile(const std::string& club_id) {
  HomeUI& home = this->home();
  if (club_id.empty()) return;
  home.CloseChat();
  home.SendEvent(
      BackendEvent(events::GetClubData).SetString(events::kClubIdAttributes[0].name, club_id),
      [&home, club_id](const BackendReply& reply) {
        if (reply.hasErrors) {
          home.nointernet();
          return;
        }
        home.OpenPanel("ClubProfilePanel");
        const ScriptData& data = reply.scriptData;
        const bool has_level = Whole(home.player.lvNivel) >= kJoinLevel;
        // These starting values stand if the reply has no ClubData: the name and logo from the
        // handover, "0/0" members and no pending request.
        std::string name = home.handover.lastClub, members = "0/0", description, logo = home.handover.lastFlag, leader;
        std::int64_t expansion = 0, prestige = 0;
        bool pending = false;
        if (std::optional<ScriptData> club = data.GetObject("ClubData")) {
          name = club->GetString("teamName").value_or("");
          description = club->GetString("teamMsgExt").value_or("");
          // The member count lies beside ClubData in the reply, while the maximum lies inside it.
          members = std::to_string(data.GetInt("teamMembers").value_or(0)) + "/" +
                    std::to_string(club->GetInt("teamMax").value_or(0));
          logo = club->GetString("teamLogo").value_or("");
          leader = club->GetString("teamOwnerName").value_or("");
          expansion = club->GetLong("teamLv1").value_or(0);
          prestige = club->GetLong("teamLv2").value_or(0);
          pending = data.GetBool("PRequest").value_or(false);
        }
        Sprite(home, "PClubLogoImg", ClubLogo(logo));
        // Kept for ApplyClub and LoadClubFProlife, which take no club id of their own.
        home.social.TempClubID = club_id;
        home.social.TempClubName = name;
        if (leader.empty()) leader = " - ";
        SetText(home, "PTituloClubText", name);
        SetKeyedText(home, "PClubLiderText", "Lider", ": " + leader);
        SetKeyedText(home, "PClubMemberText", "Miembros", ": " + members);
        SetKeyedText(home, "PClubPrestigioText", "Prestigio", ": " + std::to_string(prestige));
        SetKeyedText(home, "PClubExpText", "Expansion",
                     expansion > kHighestShownExpansion ? std::string(": Max") : ": " + std::to_string(expansion));
        SetText(home, "PClubDesText", description);
        // Joining needs level 5, no club of one's own and no request already pending with this
        // club.
        Usable(home, "PJoinButton", has_level && ReadKey(home.prefs(), keys::ClubID).empty() && !pending);
        // The new player list and status are in place before cardFriends is asked to refresh.
        home.caches.TempPList = data.GetObjectList("playerList");
        home.social.StatusFL = "-4";
        if (home.competitions.cardFriends) home.competitions.cardFriends->OnItemCountChangeRequested(0);
      });
}

void CompetitionsUI::LoadClubFProlife() {
  HomeUI& home = this->home();
  if (home.social.TempClubID.empty()) return;
  LoadCProfile(home.social.TempClubID);
  home.ClosePanel("OtherStatsPanel");
}

// Applies to the club whose profile was opened last. Type 0 disables the two invite controls, any
// other type the profile's join button; after an error they stay usable for another try.
void CompetitionsUI::ApplyClub(int type) {
  HomeUI& home = this->home();
  home.SendEvent(
      BackendEvent(events::RequestClubToJoin).SetString(events::kClubIdAttributes[0].name, home.social.TempClubID),
      [&home, type](const BackendReply& reply) {
        if (reply.hasErrors) return;
        ShowMessage(home, home.Traductor("JoinClub") + home.social.TempClubName);
        if (type == 0) {
          Usable(home, "InviteClubButton", false);
          Usable(home, "InviteClubTextB", false);
        } else {
          Usable(home, "PJoinButton", false);
        }
      });
}

// Money is checked first, then an empty name, then its length, and the first failure ends the
// attempt without contacting the backend. Coins are taken and keys written only in the successful
// reply.
void CompetitionsUI::CreateClub() {
  HomeUI& home = this->home();
  GameObject* field_object = home.FindObject("IFNameClub", true);
  InputField* field = field_object != nullptr ? field_object->GetComponent<InputField>() : nullptr;
  const std::string name = field != nullptr ? field->text() : std::string();
  // A balance of exactly 200 is enough.
  if (Whole(home.player.lvPCoins) < kFoundingPrice) {
    CreateClubError(home, "NoMoney");
    // The placeholder can only be replaced after CreateClubError has put the translated text in
    // the widget. The 7 is the length of "[Money]".
    if (Text* text = Named<Text>(home, "ErrorCreateClubText")) {
      const std::string gems = home.Traductor("Gemas");
      const std::size_t at = text->text.find("[Money]");
      if (at != std::string::npos) text->text.replace(at, 7, gems);
    }
    return;
  }
  if (name.empty()) {
    CreateClubError(home, "EClub4");
    return;
  }
  // Blanks count as typed, as the club's name will carry them.
  if (DecodeUtf8(name).size() <= kShortestRefusedName) {
    // Decoding counts characters, not bytes: "Ñuñu" takes 6 bytes but has 4 characters and is
    // refused, while five characters pass.
    CreateClubError(home, "EClub3");
    return;
  }
  home.backend().CreateTeam("Club", name, home.Guarded<TeamReply>([&home, name](const TeamReply& reply) {
    if (reply.hasErrors) {
      // Two refusals have a message of their own; any other is only written to the log.
      if (reply.errors.GetString("teamType") == "MAX_TEAMS_REACHED") {
        CreateClubError(home, "EClub1");
      } else if (reply.errors.GetBool("Exist") == true) {
        CreateClubError(home, "EClub2");
      } else {
        Log("Club founding refused: " + reply.errors.JSON());
      }
      return;
    }
    PrefsStore& prefs = home.prefs();
    // These keys must be written before OpenClub below, which would otherwise find no club name
    // and show the join panel again.
    WriteKey(prefs, keys::Club, name);
    WriteKey(prefs, keys::ClubID, reply.team.teamId);
    WriteKey(prefs, keys::ClubLiderID, home.player.lvUI.value_or(""));
    WriteKey(prefs, keys::ClubLider, home.player.lvName.value_or(""));
    WriteKey(prefs, keys::ClubImg, std::string("Club0"));
    WriteKey(prefs, keys::ClubStatus, std::string("0"));
    WriteKey(prefs, keys::CurrentPay1, std::int64_t{0});
    WriteKey(prefs, keys::CurrentPay2, std::int64_t{0});
    WriteKey(prefs, keys::ClubOfLv1, 1);
    WriteKey(prefs, keys::ClubOfLv2, 1);
    // The default -1 stands for a key not yet stored, so a donation value from an earlier club is
    // kept, along with ClubEvent.
    if (ReadKey(prefs, keys::ClubDonation, -1) == -1) {
      WriteKey(prefs, keys::ClubDonation, 0);
      WriteKey(prefs, keys::ClubEvent, 0);
    }
    home.ClosePanel("JoinCrePanel");
    home.ClosePanel("CreateClubPanel");
    // The balance is read again here, so a change made while the request was under way isn't
    // overwritten with an older figure.
    home.player.lvPCoins = std::to_string(Whole(home.player.lvPCoins) - kFoundingPrice);
    home.spendMoney(kFoundingPrice, kFoundingSpendKind);
    home.ShowBalances();
    home.CheckClubChat();
    home.OpenClub();
    home.CheckTuto("22");
  }));
}

// Only asks; the leaving itself is done by ConfirmClub. Above level 20 the question gains an extra
// warning, except for the leader.
void CompetitionsUI::QuitClub() {
  HomeUI& home = this->home();
  home.OpenPanel("ConfirmClubPanel");
  std::string text = home.Traductor("ConfirmSalirClub");
  if (Whole(home.player.lvNivel) > kWarnAboveLevel && !IsLeader(home)) text += home.Traductor("ConfirmSalirClubAdv");
  SetText(home, "ConfirmClubText", text);
}

// Closes the club panel along with the question, so cancelling doesn't return to it.
void CompetitionsUI::CancelClub() {
  HomeUI& home = this->home();
  home.ClosePanel("ConfirmClubPanel");
  home.ClosePanel("GesClubPanel");
}

// Nothing stored changes until the backend confirms, so a refused exit leaves the player's club as
// it was.
void CompetitionsUI::ConfirmClub() {
  HomeUI& home = this->home();
  home.SendEvent(BackendEvent(events::ExitClub), [&home](const BackendReply& reply) {
    if (reply.hasErrors) {
      ShowMessage(home, home.Traductor("EClub5"));
      return;
    }
    PrefsStore& prefs = home.prefs();
    // An empty Club sends OpenClub back to the join panel, an empty ClubID lets profiles offer
    // joining again, and an empty ClubLiderID ends the leader's rights.
    for (const auto* key : {&keys::ClubID, &keys::Club, &keys::ClubLiderID, &keys::ClubLider, &keys::ClubStatus}) {
      WriteKey(prefs, *key, std::string());
    }
    // The same starting values that CreateClub writes, so nothing of the old club's payments or
    // levels carries over.
    WriteKey(prefs, keys::CurrentPay1, std::int64_t{0});
    WriteKey(prefs, keys::CurrentPay2, std::int64_t{0});
    WriteKey(prefs, keys::ClubOfLv1, 1);
    WriteKey(prefs, keys::ClubOfLv2, 1);
    home.ClosePanel("ConfirmClubPanel");
    home.ClosePanel("GesClubPanel");
    home.CheckClubChat();
    SetText(home, "MsgToCReadText", "");
    // Leaving at level 51 sets lvCB to 4 and shows it; at level 50 lvCB is left as it is.
    if (Whole(home.player.lvNivel) > kBlockAboveLevel) {
      home.player.lvCB = kBlockDays;
      SetKeyedText(home, "RestClubText", "RestClub", ": " + std::to_string(kBlockDays));
    }
    ShowMessage(home, home.Traductor("LeaveClub"));
  });
}

}  // namespace tri
