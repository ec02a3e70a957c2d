/*
 * Makes a random club roster for one competition day out of the cached members and a shuffled
 * event list. The text goes to the clipboard, then either to the club chat, when automatic, or to
 * the help panel with a copy notice. The automatic way uses today's day; the manual one reads the
 * day the player typed.
 */
#include <string>
#include <vector>

#include "competitions/club_competitions.h"
#include "competitions/event_rules.h"
#include "core/home_ui.h"
#include "platform/lists/shuffle.h"
#include "platform/text/numbers.h"
#include "platform/text/recovery_address.h"

namespace tri {

namespace {

constexpr int kRosterChatType = 1;
constexpr int kCopyNoticeSeconds = 3;

// The day a roster is for: the typed one, or today's when nothing is typed; none for a typed
// text that is no whole number.
std::optional<int> RosterDay(HomeUI& home, bool automatic) {
  if (automatic) return home.config.IsDay;
  std::string typed;
  if (GameObject* field = home.FindObject("TCPosInputField", true)) {
    if (const auto* input = field->GetComponent<InputField>()) typed = input->text();
  }
  const std::string trimmed(TrimWhiteSpace(typed));
  // A missing input field leaves the text empty too, so it also means today.
  if (trimmed.empty()) return home.config.IsDay;
  return TryParseInt(trimmed);
}

}  // namespace

void CompetitionsUI::CreateRandomTeam(bool automatic) {
  HomeUI& home = this->home();
  const std::optional<int> day = RosterDay(home, automatic);
  if (!day || *day > kLastCompetitionDay) return;
  // Before the first member fetch nobody can be placed.
  if (!home.caches.PlayerClubData) return;
  std::vector<std::string> members;
  for (const ScriptData& member : *home.caches.PlayerClubData) {
    members.push_back(member.GetString("displayName").value_or(""));
  }
  // The pointers are copied into a separate list, so the shuffle does not disturb the order of the
  // catalogue.
  std::vector<std::shared_ptr<EventClubsManager>> events;
  for (const auto& event : home.catalogues.EventClubsListData) events.push_back(event);
  const std::vector<std::shared_ptr<EventClubsManager>> shuffled =
      DesordenarLista(events, home.engine().random().engine());
  auto text = [&home](std::string_view key) { return home.Traductor(key); };
  const std::string roster = ClubRosterText(*day, shuffled, members, MonthCycleOf(home.STime), text);
  home.engine().app().clipboard = roster;
  if (automatic) {
    // The channel is switched to "Club" around the send and put back afterwards, so the player's
    // own chat selection survives.
    const std::string channel = home.social.Private;
    home.social.Private = "Club";
    home.SendChatMsg(roster, kRosterChatType);
    home.social.Private = channel;
    return;
  }
  home.OpenAdInfo(home.Traductor("Copy"), kCopyNoticeSeconds);
  ProgressionState& s = home.progression;
  SetText(s.HelpTitle, home.Traductor("Team"));
  SetText(s.HelpMsg, roster + "\n" + home.Traductor("Copy") + "\n");
  Show(s.HelpPanel, true);
}

}  // namespace tri
