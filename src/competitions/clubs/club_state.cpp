/*
 * Keeps the device's stored copy of the player's club and drives the badges, buttons and member
 * order that depend on it. A backend reply passes through ReadClubDocument into stored keys and
 * caches, and the Check methods then read those keys rather than the reply, so the keys must be
 * written first. An empty ClubID key means "no club" throughout. The member fetch runs from
 * CheckClubNeedTeam through GetDataTeam to ReadMemberFetch, which sorts the list, and may end in
 * an automatic roster. ChangeLider changes the same keys once the backend has accepted the new
 * leader.
 */
#include "competitions/clubs/club_state.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"

namespace tri {
namespace {

constexpr int kHighestSort = 7;

// Null when the scene has no such object, and also when GetComponent finds no such widget on it,
// so callers test the result before using it.
template <typename Widget>
Widget* ClubWidget(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Widget>() : nullptr;
}

// The button and its image are looked up separately on the same object, so either may be missing
// without stopping the other from being set.
void SetClubButton(HomeUI& home, std::string_view name, bool enabled, float alpha) {
  if (Button* button = ClubWidget<Button>(home, name)) button->interactable = enabled;
  if (Image* image = ClubWidget<Image>(home, name)) image->color = Color{1, 1, 1, alpha};
}

// A null `sprite` changes only the transparency and leaves the picture as it was.
void SetClubImage(HomeUI& home, std::string_view name, float alpha, const std::string* sprite) {
  Image* image = ClubWidget<Image>(home, name);
  if (image == nullptr) return;
  image->color = Color{1, 1, 1, alpha};
  if (sprite != nullptr) image->sprite = *sprite;
}

// Clamps instead of letting the cast wrap: 3000000000 is stored as 2147483647, not as a negative
// number.
std::int32_t NarrowedClubValue(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A member's sort key; a value that is no number reads 0, and `bad` counts it.
double SortKey(const ScriptData& member, const std::string& key, bool whole, int& bad) {
  // Text is tried first and the numeric form only when there is no text. Text that fails to parse
  // does not fall back to the number; it counts as bad.
  const std::optional<std::string> text = member.GetString(key);
  std::optional<double> value;
  if (text) {
    if (whole) {
      if (std::optional<std::int64_t> n = TryParseLong(*text)) value = static_cast<double>(*n);
    } else {
      value = TryParseDouble(*text);
    }
  } else {
    value = member.GetNumber(key);
  }
  if (!value) ++bad;
  return value.value_or(0);
}

}  // namespace

// The id test comes first, so a leader whose status is "1" is still Leader. The check for an empty
// id stops two unknown ids from matching and making a leader of nobody.
ClubRole ClubRoleOf(std::string_view player_id, std::string_view status, std::string_view leader_id) {
  if (!player_id.empty() && player_id == leader_id) return ClubRole::Leader;
  if (status == "1") return ClubRole::SubLeader;
  if (status == "2") return ClubRole::Member;
  if (status.empty()) return ClubRole::NewMember;
  if (status == "0") return ClubRole::Founder;
  return ClubRole::Other;
}

bool ManagesClub(ClubRole role) { return role == ClubRole::Leader || role == ClubRole::SubLeader; }

// Each key is read once and paired with its member, so the comparisons don't parse text again.
// With sort 3 the key is "Attr3"; with 0 or 9 it is the level.
void SortClubMembers(std::vector<ScriptData>& members, int sort) {
  const bool by_level = sort <= 0 || sort > kHighestSort;
  const std::string key = by_level ? std::string(doc_keys::Lvl) : "Attr" + std::to_string(sort);
  int bad = 0;
  std::vector<std::pair<double, ScriptData>> keyed;
  keyed.reserve(members.size());
  // std::move is only a cast here: the member is moved from when the pair is built, after SortKey
  // has returned, so the key is read from an intact member.
  for (ScriptData& member : members) keyed.emplace_back(SortKey(member, key, by_level, bad), std::move(member));
  // The strict `>` puts the highest first, and the stable sort leaves members with equal values in
  // the order they came.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  members.clear();
  for (auto& [value, member] : keyed) members.push_back(std::move(member));
  if (bad > 0) Log("Club members: " + std::to_string(bad) + " values of " + key + " are no number and sort as 0");
}

// --- The mirror ---------------------------------------------------------------------------------

void CompetitionsUI::ReadClubDocument(const ScriptData& reply, const ScriptData& doc, ClubDocumentKind kind) {
  HomeUI& home = this->home();
  PrefsStore& prefs = home.prefs();
  WriteKey(prefs, keys::Club, doc.GetString(doc_keys::Club).value_or(""));
  WriteKey(prefs, keys::ClubID, doc.GetString("ClubID").value_or(""));
  WriteKey(prefs, keys::ClubLider, doc.GetString("ClubLider").value_or(""));
  WriteKey(prefs, keys::ClubLiderID, doc.GetString("ClubLiderID").value_or(""));
  if (std::optional<std::string> image = reply.GetString("ClubImg")) WriteKey(prefs, keys::ClubImg, *image);
  // An empty rank keeps the stored one.
  if (std::optional<std::string> status = reply.GetString("ClubStatus"); status && !status->empty()) {
    WriteKey(prefs, keys::ClubStatus, *status);
  }
  // Reads back the id written above: without a club, the values below are left untouched and only
  // the chat controls are refreshed.
  if (!ReadKey(prefs, keys::ClubID).empty()) {
    home.CheckTuto("22");
    competitions.ClubEventData = reply.GetObjectList("ClubDataEvent");
    // A missing "ClubData" becomes an empty object, so the reads below find nothing and follow
    // their own rule for absent values.
    const ScriptData club = reply.GetObject("ClubData").value_or(ScriptData());
    // The office's payments and levels are expected in every reply of a club member; one that
    // is missing keeps the value the device had rather than erasing it.
    if (std::optional<std::int64_t> v = club.GetLong("teamPay1")) WriteKey(prefs, keys::CurrentPay1, *v);
    if (std::optional<std::int64_t> v = club.GetLong("teamPay2")) WriteKey(prefs, keys::CurrentPay2, *v);
    if (std::optional<std::int64_t> v = club.GetLong("teamLv1"))
      WriteKey(prefs, keys::ClubOfLv1, NarrowedClubValue(*v));
    if (std::optional<std::int64_t> v = club.GetLong("teamLv2"))
      WriteKey(prefs, keys::ClubOfLv2, NarrowedClubValue(*v));
    ReplyCaches& caches = home.caches;
    // On a Load an absent value is written as 0, while an Intake leaves these keys alone, except
    // for a request count it does bring.
    if (kind == ClubDocumentKind::Load) {
      WriteKey(prefs, keys::ClubAP, NarrowedClubValue(club.GetLong("ClubAP").value_or(0)));
      WriteKey(prefs, keys::ClubSort, NarrowedClubValue(club.GetLong("ClubSort").value_or(0)));
      WriteKey(prefs, keys::ClubisDone, NarrowedClubValue(club.GetLong("ClubisDone").value_or(0)));
      WriteKey(prefs, keys::ClubResquest, NarrowedClubValue(reply.GetLong("ClubRequest").value_or(0)));
      caches.ClubTipo = club.GetInt("teamType").value_or(0);
    } else if (std::optional<std::int64_t> requests = reply.GetLong("ClubRequest")) {
      WriteKey(prefs, keys::ClubResquest, NarrowedClubValue(*requests));
    }
    if (std::optional<int> salary = club.GetInt("LastSalary")) caches.ClubSalary = *salary;
    if (std::optional<int> prize = club.GetInt("LastPrize")) caches.ClubPrize = *prize;
    // Unlike salary and prize, the messages are cleared when the reply has none.
    caches.ClubMsg = club.GetString("teamMsg").value_or("");
    caches.ClubMsgExt = club.GetString("teamMsgExt").value_or("");
    const std::int64_t last = club.GetLong("last").value_or(0);
    // The stored time is a thousand times coarser than `last`: a stored 5 compares as 5000, so a
    // `last` of 5001 shows the mark and 5000 does not.
    if (ReadKey(prefs, keys::lastCMsg) * 1000 < last) SetText(home, "MsgToCReadText", "+1");
  }
  // Must follow the writes above, since it reads the new ClubID and ClubImg. With a club it leaves
  // the "+1" text alone; without one it blanks it.
  CheckClubChat();
}

// The document is stored before OpenClub, which picks its screen from the stored keys. Without
// player values the club counts as none.
void CompetitionsUI::ClubIntake(const ScriptData& document) {
  ReadClubDocument(document, document.GetObject(doc_keys::player_Data).value_or(ScriptData()),
                   ClubDocumentKind::Intake);
  home().ClosePanel("JoinCrePanel");
  OpenClub();
}

void CompetitionsUI::GetDataTeam() {
  HomeUI& home = this->home();
  // The reply handler keeps a reference to the HomeUI, which therefore has to outlive the request.
  home.SendEvent(BackendEvent(events::GetPlayerClub)
                     .SetString(events::kClubIdAttributes[0].name, ReadKey(home.prefs(), keys::ClubID)),
                 [&home](const BackendReply& reply) {
                   if (reply.hasErrors) return;
                   // The member cache is filled before a roster is built from this reply. A reply
                   // without "ClubisDone" does not compare equal to 0 and starts no roster.
                   home.ReadMemberFetch(reply.scriptData);
                   // The backend hands the day's automatic roster to one fetch of one member.
                   if (reply.scriptData.GetInt("ClubisDone") == 0) home.CreateRandomTeam(true);
                 });
}

// A reply without "TeamMax" keeps the known limit, but the member list is replaced outright,
// already sorted by the current `Sort`.
void CompetitionsUI::ReadMemberFetch(const ScriptData& reply) {
  HomeUI& home = this->home();
  WriteKey(home.prefs(), keys::getPlayerClub, home.Current() * 1000 + 1000);
  home.caches.PCDMax = reply.GetInt("TeamMax").value_or(home.caches.PCDMax);
  DocumentList members = reply.GetObjectList("playerList");
  SortClubMembers(members, home.caches.Sort);
  home.caches.PlayerClubData = std::move(members);
  home.flags.ForceLoadPCD = false;
}

// Fetches only when the roster switch is 1, the day's mark is still 0 and there is a club.
void CompetitionsUI::CheckClubNeedTeam() {
  HomeUI& home = this->home();
  const PrefsStore& prefs = home.prefs();
  if (ReadKey(prefs, keys::ClubAP) != 1 || ReadKey(prefs, keys::ClubisDone) != 0 ||
      ReadKey(prefs, keys::ClubID).empty()) {
    return;
  }
  // Set before the fetch because ReadMemberFetch sorts by this value when the reply arrives.
  home.caches.Sort = ReadKey(prefs, keys::ClubSort);
  GetDataTeam();
}

void CompetitionsUI::CheckClubNot() {
  HomeUI& home = this->home();
  const PrefsStore& prefs = home.prefs();
  if (ReadKey(prefs, keys::ClubID).empty()) {
    Show(home, "NotImageClub", false);
    Show(home, "NotImageClubC", false);
    return;
  }
  const bool event_done = ReadKey(prefs, keys::ClubEvent) == 1;
  // This badge goes away only when both donation and event are 1; the second looks at the event
  // alone. With the event at 1 and the donation at 0, only the first shows.
  Show(home, "NotImageClub", !(ReadKey(prefs, keys::ClubDonation) == 1 && event_done));
  Show(home, "NotImageClubC", !event_done);
}

void CompetitionsUI::CheckClubChat() {
  HomeUI& home = this->home();
  const PrefsStore& prefs = home.prefs();
  // One step of 255 in a 0 to 1 alpha, which leaves the disabled controls all but invisible.
  constexpr float kFaint = 1.0f / 255.0f;
  if (ReadKey(prefs, keys::ClubID).empty()) {
    SetText(home, "MsgToCReadText", "");
    SetClubButton(home, "ChatClubButton", false, kFaint);
    SetClubImage(home, "ChatLogoImage", kFaint, nullptr);
    SetClubButton(home, "SClubButton", false, kFaint);
    return;
  }
  const std::string logo = "Kesu/Club/" + ReadKey(prefs, keys::ClubImg);
  SetClubButton(home, "ChatClubButton", true, 1);
  SetClubImage(home, "ChatLogoImage", 1, &logo);
  SetClubButton(home, "SClubButton", true, 1);
  SetClubImage(home, "SClubButton", 1, &logo);
}

// Sends nothing unless there is a club and both the name and id of the chosen member are set.
void CompetitionsUI::ChangeLider() {
  HomeUI& home = this->home();
  CompetitionsState& state = competitions;
  const std::string club_id = ReadKey(home.prefs(), keys::ClubID);
  if (club_id.empty() || state.NameCL.empty() || state.IDCL.empty()) return;
  const auto& names = events::kChangeLeaderAttributes;
  BackendEvent event(events::ChangeLeader);
  // The attributes go by position, so this order has to match kChangeLeaderAttributes: new
  // leader's id and name, two values of the player, club id.
  event.SetString(names[0].name, state.IDCL)
      .SetString(names[1].name, state.NameCL)
      .SetString(names[2].name, home.player.lvName.value_or(""))
      .SetString(names[3].name, home.player.lvUI.value_or(""))
      .SetString(names[4].name, club_id);
  home.SendEvent(event, [&home](const BackendReply& reply) {
    // On an error the stored leader, the rank and the pending choice all stay as they were.
    if (reply.hasErrors) return;
    CompetitionsState& club = home.competitions;
    home.ClosePanel("GesClubPanel");
    WriteKey(home.prefs(), keys::ClubLider, club.NameCL);
    WriteKey(home.prefs(), keys::ClubLiderID, club.IDCL);
    // The old leader stays on as a sub-leader.
    WriteKey(home.prefs(), keys::ClubStatus, std::string("1"));
    club.NameCL.clear();
    club.IDCL.clear();
  });
}

}  // namespace tri
