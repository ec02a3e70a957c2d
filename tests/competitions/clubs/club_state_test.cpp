/*
 * Checks the club rules in two layers. The shuffle, the member sort and the role lookup run on
 * plain values; the ClubState tests drive a started home screen. There a test writes preference
 * keys or scripts a backend reply, calls one HomeUI method, and reads the outcome from the keys,
 * the caches, the flags or the widgets. Replies have to be scripted before the call that asks for
 * them, and frames have to run before their effects are read.
 */
#include "competitions/clubs/club_state.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/competitions.h"
#include "tests/support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// Wraps each JSON object as script data in the order given, so the input order of a case is the
// order the sort starts from.
std::vector<ScriptData> Members(const Json& list) {
  std::vector<ScriptData> members;
  for (const Json& member : list) members.emplace_back(member);
  return members;
}

// A member without a displayName reads as "?", so a failed comparison still prints a list of the
// right length.
std::vector<std::string> Names(const std::vector<ScriptData>& members) {
  std::vector<std::string> names;
  for (const ScriptData& member : members) names.push_back(member.GetString("displayName").value_or("?"));
  return names;
}

// The last element is fixed and only those before it are mixed. That is why two elements come back
// unchanged: with 2 held at the end, 1 has nowhere else to go. The seed is fixed, which gives the
// generator the same sequence on each run.
TEST(ClubShuffle, KeepsTheLastElementLastAndEmptiesTheGivenList) {
  std::mt19937 random(5);
  for (int round = 0; round < 50; ++round) {
    std::vector<int> one{7};
    EXPECT_EQ(DesordenarLista(one, random), std::vector<int>{7});
    // The call drains the list it is given, so a caller has to use the returned one afterwards.
    EXPECT_TRUE(one.empty());
    std::vector<int> two{1, 2};
    EXPECT_EQ(DesordenarLista(two, random), (std::vector<int>{1, 2})) << "two keep their order";
    std::vector<int> three{1, 2, 3};
    const std::vector<int> shuffled = DesordenarLista(three, random);
    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_EQ(shuffled.size(), 3u);
    EXPECT_EQ(shuffled.back(), 3);
  }
  std::vector<int> none;
  EXPECT_TRUE(DesordenarLista(none, random).empty());
  // The first elements do move: over many draws of four, each of the first three leads once.
  std::vector<int> leaders(4, 0);
  // The generator carries on from the rounds above, so changing their number changes these draws
  // too. Element 3 is the last of the four and must never lead, while 200 draws leave ample room
  // for each of the others to do so at least once.
  for (int round = 0; round < 200; ++round) {
    std::vector<int> four{0, 1, 2, 3};
    ++leaders[DesordenarLista(four, random).front()];
  }
  EXPECT_GT(leaders[0], 0);
  EXPECT_GT(leaders[1], 0);
  EXPECT_GT(leaders[2], 0);
  EXPECT_EQ(leaders[3], 0);
}

// The values arrive as text but are compared as numbers. Compared as text, "99.75" would come
// before "100" and level "9" before "10". A text that is no number counts as 0, which puts "abc"
// between 2 and -3 and gives the order c, a, b.
TEST(ClubMembers, SortDecimalAttributesAndLevelsHighestFirstWithNonNumbersAsZero) {
  const struct {
    const char* what;
    // 0 sorts by Lvl, and a number such as 2 picks Attr2. 9 lies past the last attribute and falls
    // back to Lvl: b with level 4 leads a with level 3, although a has the higher Attr7.
    int sort;
    Json members;
    std::vector<std::string> order;
  } cases[] = {
      {"attribute 2 as decimals",
       2,
       Json::array({{{"displayName", "a"}, {"Attr2", "12.5"}},
                    {{"displayName", "b"}, {"Attr2", "100"}},
                    {{"displayName", "c"}, {"Attr2", "99.75"}}}),
       {"b", "c", "a"}},
      {"attribute 4 not as text",
       4,
       Json::array({{{"displayName", "a"}, {"Attr4", "900.5"}}, {{"displayName", "b"}, {"Attr4", "1000"}}}),
       {"b", "a"}},
      {"a non-number sorts as 0",
       1,
       Json::array({{{"displayName", "a"}, {"Attr1", "abc"}},
                    {{"displayName", "b"}, {"Attr1", "-3"}},
                    {{"displayName", "c"}, {"Attr1", "2"}}}),
       {"c", "a", "b"}},
      {"level, whole numbers",
       0,
       Json::array({{{"displayName", "a"}, {"Lvl", "9"}},
                    {{"displayName", "b"}, {"Lvl", "10"}},
                    {{"displayName", "c"}, {"Lvl", "x"}}}),
       {"b", "a", "c"}},
      {"a sort past 7 sorts by level",
       9,
       Json::array({{{"displayName", "a"}, {"Lvl", "3"}, {"Attr7", "50"}},
                    {{"displayName", "b"}, {"Lvl", "4"}, {"Attr7", "1"}}}),
       {"b", "a"}},
  };
  for (const auto& c : cases) {
    std::vector<ScriptData> members = Members(c.members);
    // Sorts in place, so each case builds its own members.
    SortClubMembers(members, c.sort);
    EXPECT_EQ(Names(members), c.order) << c.what;
  }
}

// The third argument is the leader's id and is compared before the rank text. With "p1" as leader,
// rank "2" makes p1 the Leader but p2 a Member. For everybody else "0" is Founder, "1" SubLeader,
// and an empty rank NewMember.
TEST(ClubRoles, TheLeaderIsLeaderByIdWhateverHisRankText) {
  const struct {
    const char* id;
    const char* status;
    ClubRole role;
  } cases[] = {
      {"p1", "0", ClubRole::Leader}, {"p1", "2", ClubRole::Leader},   {"p2", "1", ClubRole::SubLeader},
      {"p2", "2", ClubRole::Member}, {"p2", "", ClubRole::NewMember}, {"p2", "0", ClubRole::Founder},
      {"", "", ClubRole::NewMember},
  };
  for (const auto& c : cases) EXPECT_EQ(ClubRoleOf(c.id, c.status, "p1"), c.role) << c.id << " " << c.status;
  EXPECT_TRUE(ManagesClub(ClubRole::Leader));
  EXPECT_TRUE(ManagesClub(ClubRole::SubLeader));
  EXPECT_FALSE(ManagesClub(ClubRole::Member));
  // A founder who is not the leader has no managing rights, although his rank number is the
  // lowest.
  EXPECT_FALSE(ManagesClub(ClubRole::Founder));
}

class ClubState : public HomeFixture {
 protected:
  // Starts the home first and writes the club id afterwards, so calls made from here on see a club
  // member.
  HomeUI& Member() {
    HomeUI& home = StartHome();
    WriteKey(prefs, keys::ClubID, std::string("c-1"));
    return home;
  }
};

// Three conditions must hold together: a club id, ClubAP at 1 and ClubisDone at 0. Each of the
// other rows breaks at least one of them and expects no request.
TEST_F(ClubState, TheRosterFetchRunsOnlyForAnAutomaticRosterNotDoneToday) {
  const struct {
    const char* what;
    const char* club;
    int ap;
    int done;
    bool fetch;
  } cases[] = {
      {"on, to do", "c-1", 1, 0, true},
      {"on, done", "c-1", 1, 1, false},
      {"off", "c-1", 0, 0, false},
      {"no club", "", 1, 0, false},
  };
  HomeUI& home = StartHome();
  for (const auto& c : cases) {
    // The home and the backend are shared by the cases. Without this, the request of the first
    // case would still be counted in the second, which expects 0.
    backend.ClearRequests();
    WriteKey(prefs, keys::ClubID, std::string(c.club));
    WriteKey(prefs, keys::ClubAP, c.ap);
    WriteKey(prefs, keys::ClubisDone, c.done);
    WriteKey(prefs, keys::ClubSort, 3);
    home.CheckClubNeedTeam();
    EXPECT_EQ(backend.Count(events::GetPlayerClub.key), c.fetch ? 1 : 0) << c.what;
    // The saved sort is looked at only where a fetch runs. Later cases would find the 3 left in
    // the cache by the first one, which would prove nothing about them.
    if (c.fetch) {
      EXPECT_EQ(home.caches.Sort, 3) << c.what;
    }
  }
}

TEST_F(ClubState, TheMemberFetchStoresSortsAndPostsTheRosterOnlyWhenHandedIt) {
  HomeUI& home = Member();
  // Sort 2 orders by Attr2 as a number, so b with 100 comes before a with 12.5. The reply lists
  // them the other way round, which shows that the stored list was sorted.
  home.caches.Sort = 2;
  home.flags.ForceLoadPCD = true;
  // "ClubisDone" is what makes this reply lead to a roster; the second reply below leaves it out.
  backend.Reply(events::GetPlayerClub.key, {{"TeamMax", 12},
                                            {"ClubisDone", 0},
                                            {"playerList", Json::array({{{"displayName", "a"}, {"Attr2", "12.5"}},
                                                                        {{"displayName", "b"}, {"Attr2", "100"}}})}});
  home.GetDataTeam();
  Frames(2);
  // Fatal, since the next line dereferences the optional.
  ASSERT_TRUE(home.caches.PlayerClubData.has_value());
  EXPECT_EQ(Names(*home.caches.PlayerClubData), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(home.caches.PCDMax, 12);
  EXPECT_FALSE(home.flags.ForceLoadPCD);
  // The key holds Current() times 1000 plus 1000: at 50 it would be 51000.
  EXPECT_EQ(ReadKey(prefs, keys::getPlayerClub), home.Current() * 1000 + 1000);
  // The roster was made and copied (posting it needs the club room, which this backend lacks).
  EXPECT_TRUE(home.engine().app().clipboard.starts_with(home.Traductor("Dia")));

  // Without "ClubisDone" no roster is posted; an error keeps what the fetch had.
  home.engine().app().clipboard.clear();
  // The clipboard was emptied just before, so text from the first roster cannot be mistaken for a
  // new one. The member limit is taken over even though the player list is empty.
  backend.Reply(events::GetPlayerClub.key, {{"TeamMax", 14}, {"playerList", Json::array()}});
  home.GetDataTeam();
  Frames(2);
  EXPECT_EQ(home.caches.PCDMax, 14);
  EXPECT_TRUE(home.engine().app().clipboard.empty());
  // The error reply carries no "TeamMax", and the limit must stay at 14 instead of falling back to
  // a default.
  backend.Reply(events::GetPlayerClub.key, {{"error", "x"}});
  home.GetDataTeam();
  Frames(2);
  EXPECT_EQ(home.caches.PCDMax, 14);
}

// NotImageClub lights when the donation or the event value is 0, NotImageClubC only when the event
// value is 0. Without a club both stay dark, even with both values at 0.
TEST_F(ClubState, BadgesAndChatButtonsFollowTheClub) {
  HomeUI& home = Member();
  GameObject& root = engine.activeScene()->root();
  // The widgets are put into the scene under the names the checks below read back, so the names
  // must match exactly.
  for (const char* badge : {"NotImageClub", "NotImageClubC"}) AddImage(root, badge);
  Button& chat = AddButton(root, "ChatClubButton", [] {});
  Image& chat_image = root.AddChild("ChatLogoImage").AddComponent<Image>();
  const struct {
    const char* club;
    int donation;
    int event;
    bool badge;
    bool badge_c;
  } cases[] = {
      {"c-1", 1, 1, false, false}, {"c-1", 0, 1, true, false}, {"c-1", 1, 0, true, true}, {"", 0, 0, false, false}};
  for (const auto& c : cases) {
    WriteKey(prefs, keys::ClubID, std::string(c.club));
    WriteKey(prefs, keys::ClubDonation, c.donation);
    WriteKey(prefs, keys::ClubEvent, c.event);
    home.CheckClubNot();
    EXPECT_EQ(Shown("NotImageClub"), c.badge) << c.club << c.donation << c.event;
    EXPECT_EQ(Shown("NotImageClubC"), c.badge_c) << c.club << c.donation << c.event;
  }
  WriteKey(prefs, keys::ClubID, std::string());
  home.CheckClubChat();
  EXPECT_FALSE(chat.interactable);
  // The logo is faded out through its alpha, not switched off, so its return needs the alpha set
  // back to 1 as well as a sprite.
  EXPECT_LT(chat_image.color.a, 0.01f);
  WriteKey(prefs, keys::ClubID, std::string("c-1"));
  // The key holds just the image name; the folder is put before it, so "Club4" becomes
  // "Kesu/Club/Club4".
  WriteKey(prefs, keys::ClubImg, std::string("Club4"));
  home.CheckClubChat();
  EXPECT_TRUE(chat.interactable);
  EXPECT_EQ(chat_image.sprite, "Kesu/Club/Club4");
  EXPECT_EQ(chat_image.color.a, 1.0f);
}

// Values already stored before the intake must survive where the document has nothing to say: the
// rank because its text is empty, ClubAP because the document has no such field.
TEST_F(ClubState, TheIntakeStoresTheDocumentAndKeepsARankLeftEmpty) {
  HomeUI& home = StartHome();
  WriteKey(prefs, keys::ClubStatus, std::string("2"));
  WriteKey(prefs, keys::ClubAP, 1);
  // The fields sit at three depths: name and id under "player_Data", image, rank and requests at
  // the top, payments, levels and messages under "ClubData".
  const Json document{
      {"player_Data", {{"Club", "Eagles"}, {"ClubID", "c-9"}, {"ClubLider", "Lea"}, {"ClubLiderID", "p1"}}},
      {"ClubImg", "Club3"},
      {"ClubStatus", ""},
      {"ClubRequest", 2},
      {"ClubData", {{"teamPay1", 5}, {"teamLv1", 3}, {"teamMsg", "hi"}, {"teamMsgExt", "open"}}}};
  home.ClubIntake(ScriptData(document));
  EXPECT_EQ(ReadKey(prefs, keys::ClubID), "c-9");
  EXPECT_EQ(ReadKey(prefs, keys::Club), "Eagles");
  EXPECT_EQ(ReadKey(prefs, keys::ClubImg), "Club3");
  EXPECT_EQ(ReadKey(prefs, keys::ClubStatus), "2");
  // The stored key is spelled differently from the document field "ClubRequest" that fills it.
  EXPECT_EQ(ReadKey(prefs, keys::ClubResquest), 2);
  EXPECT_EQ(ReadKey(prefs, keys::CurrentPay1), 5);
  EXPECT_EQ(ReadKey(prefs, keys::ClubOfLv1), 3);
  EXPECT_EQ(ReadKey(prefs, keys::ClubAP), 1) << "the intake carries no roster switch";
  EXPECT_EQ(home.caches.ClubMsgExt, "open");
  EXPECT_TRUE(Shown("GesClubPanel")) << "the club screen opens again, now as the member's";
  EXPECT_EQ(TextOf("TituloClubText"), "Eagles");
}

}  // namespace
}  // namespace tri::test
