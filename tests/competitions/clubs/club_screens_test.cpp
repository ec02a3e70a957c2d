/*
 * Walks the club screens from joining or founding a club to its members, applicants, messages,
 * switches, hand-over and chat, with scripted replies in place of a server. Player() and Member()
 * set up who is looking, by player fields and stored keys; the screen calls then read that state,
 * send requests and update keys, caches and rows once Frames() has let the reply arrive. The
 * members list and the applicants list share one scroll object, and one confirmation panel serves
 * both expelling and the fee. Replies are scripted before the call that triggers the request, and
 * requests pile up within a test until ClearRequests().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/social.h"
#include "social/friend_list.h"
#include "tests/support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// The club screens on the home scene, with a scripted backend.
class ClubScreens : public HomeFixture {
 protected:
  // The defaults pass the level and gem checks of these screens, so a test changes only the value
  // it is about. "me" is the id that leader ids are compared with.
  HomeUI& Player(const char* level = "25", const char* gems = "500") {
    HomeUI& home = StartHome();
    home.player.lvNivel = level;
    home.player.lvPCoins = gems;
    home.player.lvUI = "me";
    home.player.lvName = "Me";
    return home;
  }
  // Ranks are text: "0" is the leader, "1" a sub-leader, "2" a member, and an empty one a
  // newcomer. Only the stored keys change here, nothing is drawn, so a screen has to be opened
  // afterwards to show the new rank.
  void Member(const char* rank, const char* leader_id = "boss") {
    WriteKey(prefs, keys::Club, std::string("Eagles"));
    WriteKey(prefs, keys::ClubID, std::string("c-1"));
    WriteKey(prefs, keys::ClubLiderID, std::string(leader_id));
    WriteKey(prefs, keys::ClubStatus, std::string(rank));
  }
  // A missing object and one without a Button both count as not usable instead of stopping the
  // test.
  bool Usable(std::string_view name) {
    GameObject* object = Find(name);
    return object != nullptr && object->GetComponent<Button>() != nullptr &&
           object->GetComponent<Button>()->interactable;
  }
  void Type(std::string_view field, const std::string& text) { Find(field)->GetComponent<InputField>()->SetText(text); }
  // Reads only the last request of that key. The two placeholders tell a request that never went
  // out from one that lacks the attribute as text.
  std::string Sent(std::string_view key, std::string_view attribute) {
    const RecordedRequest* request = backend.LastRequest(key);
    return request != nullptr ? request->Text(attribute).value_or("<none>") : "<not sent>";
  }
  // The fixture's table lacks the club texts, so a label reads as its key.
  std::string Text(const char* key) { return texts.Get(key); }
};

TEST_F(ClubScreens, TheJoinScreenOpensByLevel) {
  // The levels lie on both sides of two limits: from 5 the club list is fetched, and from 20 a
  // club may also be founded. Below 5 a panel takes the place of the list and nothing is sent.
  const struct {
    const char* level;
    bool no_club_panel;
    bool fetch;
    bool found;
  } cases[] = {
      {"4", true, false, false}, {"5", false, true, false}, {"19", false, true, false}, {"20", false, true, true}};
  HomeUI& home = Player();
  for (const auto& c : cases) {
    // Counting starts afresh for each level, so the expected count is 0 or 1.
    backend.ClearRequests();
    home.player.lvNivel = c.level;
    backend.Reply(events::ListClubToJoin.key, {{"ClubList", Json::array()}});
    home.OpenClub();
    Frames(2);
    EXPECT_TRUE(Shown("JoinCrePanel")) << c.level;
    EXPECT_EQ(Shown("NoClub5Panel"), c.no_club_panel) << c.level;
    EXPECT_EQ(backend.Count(events::ListClubToJoin.key), c.fetch ? 1 : 0) << c.level;
    EXPECT_EQ(Shown("CreateClubButton"), c.found) << c.level;
  }
}

TEST_F(ClubScreens, ABlockedPlayerAsksEvenAPublicClubAndAnAnswerOtherThanRecordedKeepsTheRow) {
  HomeUI& home = Player();
  // A block makes the row of a club of type "1" offer a request instead of a direct join.
  home.player.lvCB = 1;
  const Json list{{"ClubList", Json::array({{{"teamName", "Eagles"},
                                             {"teamID", "c-1"},
                                             {"teamType", "1"},
                                             {"teamMembers", Json::array({"a", "b"})},
                                             {"teamMax", 10}}})}};
  backend.Reply(events::ListClubToJoin.key, list);
  home.OpenClub();
  Frames(3);
  EXPECT_EQ(TextOf("ClubRow[0]/GoButton/Text"), Text("Solicitar"));
  EXPECT_EQ(TextOf("ClubRow[0]/ClubMembers"), Text("Miembros") + ": 2/10");
  // With "1" the player still gets the message, but the club stays in the list.
  backend.Reply(events::RequestClubToJoin.key, {{"OK", "1"}});
  Find("ClubRow[0]/GoButton")->GetComponent<Button>()->Click();
  Frames(2);
  EXPECT_EQ(backend.Count(events::AcceptDeclineClub.key), 0) << "no direct join while blocked";
  EXPECT_EQ(Sent(events::RequestClubToJoin.key, "ClubID"), "c-1");
  EXPECT_EQ(TextOf("BackMsg"), Text("JoinClub") + "Eagles");
  EXPECT_EQ(home.competitions.clubScroll->totalitems, 1) << "only \"0\" takes the row out";
  backend.Reply(events::RequestClubToJoin.key, {{"OK", "0"}});
  Find("ClubRow[0]/GoButton")->GetComponent<Button>()->Click();
  Frames(2);
  EXPECT_EQ(home.competitions.clubScroll->totalitems, 0);
}

TEST_F(ClubScreens, AMemberWhoseDeviceForgotHisClubIsHandedItByTheListsError) {
  HomeUI& home = Player();
  // The club arrives in the error part of the reply. Its fields are spread over player_Data,
  // ClubImg, ClubStatus and ClubData, and must end up in the same keys that joining would fill.
  backend.ReplyError(
      events::ListClubToJoin.key,
      {{"player_Data", {{"Club", "Eagles"}, {"ClubID", "c-1"}, {"ClubLider", "Lea"}, {"ClubLiderID", "p1"}}},
       {"ClubImg", "Club2"},
       {"ClubStatus", "2"},
       {"ClubData", {{"teamPay1", 7}, {"teamMsg", "Train at six"}}}});
  home.OpenClub();
  Frames(3);
  EXPECT_EQ(ReadKey(prefs, keys::ClubID), "c-1");
  EXPECT_EQ(ReadKey(prefs, keys::ClubStatus), "2");
  EXPECT_FALSE(Shown("JoinCrePanel"));
  EXPECT_TRUE(Shown("GesClubPanel"));
  EXPECT_EQ(TextOf("ClubDesText"), "Train at six");
  EXPECT_EQ(home.competitions.clubScroll->totalitems, 0) << "the list is not rebuilt";
}

TEST_F(ClubScreens, FoundingChecksGemsAndNameBeforeAnyTeamIsMade) {
  // With real texts the replacement shows: "[Money]" becomes the text of "Gemas".
  texts.Set("NoMoney", "English", "Not enough [Money]");
  texts.Set("Gemas", "English", "gems");
  // Founding costs 200 gems, as the fall from 500 to 300 below shows, so 199 is one short. The
  // name is valid here, which leaves the gems as the only reason to refuse.
  HomeUI& home = Player("25", "199");
  Type("IFNameClub", "Eagles");
  home.CreateClub();
  EXPECT_EQ(TextOf("ErrorCreateClubText"), "Not enough gems");
  home.player.lvPCoins = "500";
  const struct {
    // An empty name has an error of its own. The other two have four characters, one short of the
    // minimum, and the leading blank of " abc" counts as one of them.
    const char* name;
    const char* error_key;
  } refusals[] = {{"", "EClub4"}, {"Abcd", "EClub3"}, {" abc", "EClub3"}};
  for (const auto& c : refusals) {
    Type("IFNameClub", c.name);
    home.CreateClub();
    EXPECT_EQ(TextOf("ErrorCreateClubText"), Text(c.error_key)) << "\"" << c.name << "\"";
  }
  // Every refusal so far was decided on the device, without a request.
  EXPECT_EQ(backend.Count("CreateTeam"), 0);
  // Refusals of the backend.
  Type("IFNameClub", "Abcde");
  // A name that is already taken is known only to the backend, so here the request does go out,
  // and the gems must still be untouched afterwards.
  backend.ReplyError("CreateTeam", {{"Exist", true}});
  home.CreateClub();
  Frames(2);
  EXPECT_EQ(TextOf("ErrorCreateClubText"), Text("EClub2"));
  EXPECT_EQ(home.player.lvPCoins, "500");
  // Five characters, blanks counted, found the club; the gems are taken after the reply.
  Type("IFNameClub", "Abcd ");
  // The team in the reply supplies the id and the name that are stored; the trailing blank of
  // "Abcd " is kept.
  backend.ReplyTeam("CreateTeam", TeamInfo{"c-9", "Club", "Abcd ", "me", {"me"}});
  home.CreateClub();
  Frames(2);
  EXPECT_EQ(ReadKey(prefs, keys::ClubID), "c-9");
  EXPECT_EQ(ReadKey(prefs, keys::Club), "Abcd ");
  EXPECT_EQ(ReadKey(prefs, keys::ClubStatus), "0");
  EXPECT_EQ(ReadKey(prefs, keys::ClubLiderID), "me");
  EXPECT_EQ(home.player.lvPCoins, "300");
  EXPECT_TRUE(Shown("GesClubPanel"));
  EXPECT_FALSE(Shown("JoinCrePanel"));
}

TEST_F(ClubScreens, TheClubCardShowsExpansionAndOffersTheJoinOnlyWhenItMay) {
  // The join is offered only to a player of sufficient level, without a club and without a pending
  // request; each of the last three cases breaks one of these. Expansion prints as a number up to
  // 10 and as "Max" from 11.
  const struct {
    const char* what;
    const char* level;
    bool has_club;
    bool pending;
    int expansion;
    const char* shown;
    bool join;
  } cases[] = {
      {"may join", "25", false, false, 10, ": 10", true},
      {"expansion past 10", "25", false, false, 11, ": Max", true},
      {"has a club", "25", true, false, 1, ": 1", false},
      {"below level 5", "4", false, false, 1, ": 1", false},
      {"request pending", "25", false, true, 1, ": 1", false},
  };
  HomeUI& home = Player();
  for (const auto& c : cases) {
    home.player.lvNivel = c.level;
    // An empty club id is how the device stores having no club.
    WriteKey(prefs, keys::ClubID, std::string(c.has_club ? "c-0" : ""));
    backend.Reply(
        events::GetClubData.key,
        {{"ClubData",
          {{"teamName", "Falcons"}, {"teamMax", 12}, {"teamOwnerName", ""}, {"teamLv1", c.expansion}, {"teamLv2", 3}}},
         {"teamMembers", 4},
         {"PRequest", c.pending},
         {"playerList", Json::array({{{"displayName", "Ann"}, {"friendId", "p1"}, {"Lvl", "7"}, {"Status", "1"}}})}});
    // The owner's name in the reply is empty, which the card shows as " - ". The member count is
    // the plain number 4 and not the length of playerList, which holds one player.
    home.LoadCProfile("c-5");
    Frames(2);
    EXPECT_TRUE(Shown("ClubProfilePanel")) << c.what;
    EXPECT_EQ(TextOf("PClubExpText"), Text("Expansion") + c.shown) << c.what;
    EXPECT_EQ(TextOf("PClubLiderText"), Text("Lider") + ":  - ") << c.what;
    EXPECT_EQ(TextOf("PClubMemberText"), Text("Miembros") + ": 4/12") << c.what;
    EXPECT_EQ(Usable("PJoinButton"), c.join) << c.what;
    EXPECT_EQ(home.social.TempClubID, "c-5");
    EXPECT_EQ(TextOf("PClubFriendsScroll/Content/FriendRow[0]/NameText"), "Ann") << c.what;
  }
  home.LoadCProfile("");
  // Requests are not cleared in the loop, so the five cases account for all five fetches.
  EXPECT_EQ(backend.Count(events::GetClubData.key), 5) << "an empty id sends nothing";
}

TEST_F(ClubScreens, LeavingWarnsTheHighLevelNonLeaderAndBlocksAboveFifty) {
  // The warning needs a level above 20 and a leader other than the player: 20 gives none, 21 does.
  // The block starts above 50, where lvCB becomes 4; at exactly 50 it stays 0.
  const struct {
    const char* level;
    const char* leader;
    bool warning;
    int block;
  } cases[] = {{"21", "boss", true, 0},
               {"21", "me", false, 0},
               {"20", "boss", false, 0},
               {"50", "boss", true, 0},
               {"51", "boss", true, 4}};
  HomeUI& home = Player();
  for (const auto& c : cases) {
    // A successful exit empties the club keys, so the player has to be made a member again for
    // each case. The leader is recognised by his id here, since the rank is "2" throughout.
    Member("2", c.leader);
    home.player.lvNivel = c.level;
    home.player.lvCB = 0;
    home.QuitClub();
    // The warning is added to the usual question and does not replace it.
    const std::string expected = Text("ConfirmSalirClub") + (c.warning ? Text("ConfirmSalirClubAdv") : "");
    EXPECT_EQ(TextOf("ConfirmClubText"), expected) << c.level << " " << c.leader;
    backend.Reply(events::ExitClub.key);
    home.ConfirmClub();
    Frames(2);
    EXPECT_EQ(ReadKey(prefs, keys::ClubID), "") << c.level;
    EXPECT_EQ(home.player.lvCB, c.block) << c.level;
    EXPECT_EQ(TextOf("BackMsg"), Text("LeaveClub"));
  }
  // A refused exit keeps the membership.
  Member("2");
  // ConfirmClub() sends the exit without a new QuitClub() before it. Only a successful reply may
  // clear the keys; the error has to leave "c-1" stored.
  backend.ReplyError(events::ExitClub.key);
  home.ConfirmClub();
  Frames(2);
  EXPECT_EQ(ReadKey(prefs, keys::ClubID), "c-1");
  EXPECT_EQ(TextOf("BackMsg"), Text("EClub5"));
}

TEST_F(ClubScreens, TheMembersRowsShowButtonsByTheViewersRank) {
  HomeUI& home = Player();
  // The levels fall from 30 to 28 and "x" counts as 0, so sorting by level keeps this order and
  // the row numbers below match it.
  const Json members = Json::array({{{"friendId", "boss"}, {"displayName", "Boss"}, {"Lvl", "30"}, {"Status", "0"}},
                                    {{"friendId", "sub"}, {"displayName", "Sub"}, {"Lvl", "29"}, {"Status", "1"}},
                                    {{"friendId", "mem"}, {"displayName", "Mem"}, {"Lvl", "28"}, {"Status", "2"}},
                                    {{"friendId", "new"}, {"displayName", "New"}, {"Lvl", "x"}, {"Status", ""}}});
  struct Buttons {
    // These stand for the row's objects "Decline", "EnergyText" and "CLider", in that order.
    bool decline, up_down, hand_over;
  };
  const struct {
    const char* viewer;
    const char* rank;
    // The leader may expel, move and hand over, but a hand-over is offered only towards a
    // sub-leader. A sub-leader may expel those below him and move only the newcomer; a plain
    // member sees no buttons.
    Buttons sub, mem, fresh;
  } cases[] = {
      {"boss", "0", {true, true, true}, {true, true, false}, {true, true, false}},
      {"sub", "1", {false, false, false}, {true, false, false}, {true, true, false}},
      {"mem", "2", {false, false, false}, {false, false, false}, {false, false, false}},
  };
  for (const auto& c : cases) {
    home.player.lvUI = c.viewer;
    Member(c.rank);
    backend.Reply(events::GetPlayerClub.key, {{"TeamMax", 10}, {"playerList", members}});
    home.OpenClub();
    home.OpenListClub(0);
    Frames(3);
    const std::vector<OneFriendManager>& rows = home.competitions.clubFriends->rows();
    ASSERT_EQ(rows.size(), 4u) << c.viewer;
    EXPECT_EQ(rows[3].who, "New") << "a level that is no number sorts as 0";
    EXPECT_EQ(rows[3].Level, 0);
    const auto check = [&](int index, const Buttons& b) {
      const std::string row = "ClubFriendsScroll/Content/FriendRow[" + std::to_string(index) + "]/";
      EXPECT_EQ(Shown(row + "Decline"), b.decline) << c.viewer << " row " << index;
      EXPECT_EQ(Shown(row + "EnergyText"), b.up_down) << c.viewer << " row " << index;
      EXPECT_EQ(Shown(row + "CLider"), b.hand_over) << c.viewer << " row " << index;
    };
    // Row 0 is the leader himself and is left out of the check.
    check(1, c.sub);
    check(2, c.mem);
    check(3, c.fresh);
    EXPECT_EQ(TextOf("MembersText"), "4 / 10");
  }
}

TEST_F(ClubScreens, PromotingDemotingAndTheMemberFetchWithinTheHour) {
  HomeUI& home = Player();
  Member("0", "me");
  // One sub-leader and one newcomer: the same button demotes the first and promotes the second,
  // depending on the rank in the row.
  const Json members = Json::array({{{"friendId", "sub"}, {"displayName", "Sub"}, {"Lvl", "29"}, {"Status", "1"}},
                                    {{"friendId", "new"}, {"displayName", "New"}, {"Lvl", "3"}, {"Status", ""}}});
  backend.Reply(events::GetPlayerClub.key, {{"TeamMax", 10}, {"playerList", members}});
  home.OpenClub();
  home.OpenListClub(0);
  Frames(3);
  OneFriendScroll& list = *home.competitions.clubFriends;
  backend.Reply(events::DownStatus.key);
  // Through the row's own button, which hands its action a copy of the row it shows.
  ASSERT_TRUE(Find("ClubFriendsScroll/Content/FriendRow[0]/EnergyText")->GetComponent<Button>()->Click());
  Frames(2);
  EXPECT_EQ(Sent(events::DownStatus.key, "Who"), "sub");
  // The row's Energy field carries the rank in this list, so "1" turning into "2" is the demotion.
  EXPECT_EQ(list.rows()[0].Energy, "2");
  backend.Reply(events::UpStatus.key);
  // An empty rank goes up, to "2", through UpStatus rather than DownStatus.
  list.UpOrDown(list.rows()[1]);
  Frames(2);
  EXPECT_EQ(Sent(events::UpStatus.key, "Who"), "new");
  EXPECT_EQ(list.rows()[1].Energy, "2");
  // A change of rank makes the kept members out of date. The flag forces the next fetch even
  // within the hour.
  EXPECT_TRUE(home.flags.ForceLoadPCD);
  // An error changes no row.
  backend.ReplyError(events::UpStatus.key);
  // The row is now "2", so UpOrDown() asks for another promotion, and the error has to leave the
  // rank as it was.
  list.UpOrDown(list.rows()[1]);
  Frames(2);
  EXPECT_EQ(list.rows()[1].Energy, "2");

  // A list opened again within the hour of a fetch shows the fetched members without a new one.
  home.flags.ForceLoadPCD = false;
  // The time of the last fetch is kept as Current() times 1000; without the factor it would look
  // far older than an hour.
  WriteKey(prefs, keys::getPlayerClub, home.Current() * 1000);
  backend.ClearRequests();
  home.social.StatusFL = "-3";
  list.OnItemCountChangeRequested(0);
  EXPECT_EQ(backend.Count(events::GetPlayerClub.key), 0);
  // The stored time is still fresh, so this fetch can only come from the flag.
  home.flags.ForceLoadPCD = true;
  backend.Reply(events::GetPlayerClub.key, {{"TeamMax", 10}, {"playerList", members}});
  list.OnItemCountChangeRequested(0);
  EXPECT_EQ(backend.Count(events::GetPlayerClub.key), 1);
}

// The members are sorted where they are kept, so that the rosters read them in the order shown;
// a list not fetched yet leaves the rows as they are, and an empty one says there are no members.
TEST_F(ClubScreens, AReSortOrdersTheKeptMembersAndAnEmptyListSaysSo) {
  texts.Set("NoMembers", "English", "No members");
  HomeUI& home = Player();
  Member("2");
  // The members arrive as Ann, Bob, Cid, which is neither of the two orders expected below. By
  // level, 9, 5, 3, they are Ann, Cid, Bob; by Attr3, 90, 40, 5, they are Bob, Cid, Ann.
  const Json members = Json::array({{{"friendId", "a"}, {"displayName", "Ann"}, {"Lvl", "9"}, {"Attr3", "5"}},
                                    {{"friendId", "b"}, {"displayName", "Bob"}, {"Lvl", "3"}, {"Attr3", "90"}},
                                    {{"friendId", "c"}, {"displayName", "Cid"}, {"Lvl", "5"}, {"Attr3", "40"}}});
  backend.Reply(events::GetPlayerClub.key, {{"TeamMax", 10}, {"playerList", members}});
  home.OpenClub();
  home.OpenListClub(0);
  Frames(3);
  // Reads the cache and not the rows, because it is the cache that has to be put in order. An
  // absent cache reads as an empty list of names.
  const auto kept = [&home] {
    std::vector<std::string> names;
    for (const ScriptData& member : home.caches.PlayerClubData.value_or(DocumentList{})) {
      names.push_back(member.GetString("displayName").value_or(""));
    }
    return names;
  };
  // Opening the list has already sorted the cache by level, highest first.
  ASSERT_EQ(kept(), (std::vector<std::string>{"Ann", "Cid", "Bob"}));
  backend.ClearRequests();
  // Sort 3 orders by Attr3, highest first, and has to work from the kept members alone.
  home.ReSort(3);
  Frames(2);
  EXPECT_EQ(backend.Count(events::GetPlayerClub.key), 0) << "within the hour";
  EXPECT_EQ(kept(), (std::vector<std::string>{"Bob", "Cid", "Ann"}));
  EXPECT_EQ(home.competitions.clubFriends->rows()[0].who, "Bob");

  // The cache gone and its fetch unanswered: the rows stay.
  home.caches.PlayerClubData.reset();
  backend.NeverReply(events::GetPlayerClub.key);
  home.ReSort(0);
  Frames(2);
  EXPECT_EQ(backend.Count(events::GetPlayerClub.key), 1);
  EXPECT_EQ(home.competitions.clubFriends->rows().size(), 3u);

  home.caches.PlayerClubData = DocumentList{};
  home.ReSort(0);
  Frames(2);
  // The one row is a notice and not a member; its text is shown in capitals.
  ASSERT_EQ(home.competitions.clubFriends->rows().size(), 1u);
  EXPECT_EQ(home.competitions.clubFriends->rows()[0].who, "NO MEMBERS");
}

TEST_F(ClubScreens, ExpellingAsksFirstAndActsOnAnyReplyAndDecliningDropsTheRequest) {
  texts.Set("Expela", "English", "Expel [Player]?");
  texts.Set("ExpelClub", "English", "[Player] is out");
  HomeUI& home = Player();
  Member("0", "me");
  backend.Reply(
      events::GetPlayerClub.key,
      {{"TeamMax", 10}, {"playerList", Json::array({{{"friendId", "m"}, {"displayName", "Max"}, {"Status", "2"}}})}});
  home.OpenClub();
  home.OpenListClub(0);
  Frames(3);
  OneFriendScroll& list = *home.competitions.clubFriends;
  // On the members list this only opens the question and remembers the member. The same call on
  // the applicants list, further down, sends the refusal at once.
  list.DeclineFriend(list.rows()[0]);
  EXPECT_TRUE(Shown("ConfirmExpelPanel"));
  EXPECT_EQ(TextOf("ConfirmExpelText"), "Expel Max?");
  EXPECT_EQ(backend.Count(events::ExpelClub.key), 0);
  // The error is deliberate: the message, the closing of the panel and the new fetch must all
  // follow even then.
  backend.ReplyError(events::ExpelClub.key);
  // Scripted before the confirmation, since the fetch that follows the expulsion would otherwise
  // get the old list with Max in it.
  backend.Reply(events::GetPlayerClub.key, {{"TeamMax", 10}, {"playerList", Json::array()}});
  home.ConfirmExpel();
  Frames(3);
  EXPECT_EQ(Sent(events::ExpelClub.key, "playerID"), "m");
  EXPECT_EQ(TextOf("BackMsg"), "Max is out");
  EXPECT_FALSE(Shown("ConfirmExpelPanel"));
  EXPECT_EQ(backend.Count(events::GetPlayerClub.key), 2) << "the list is fetched again";

  // A declined request leaves the list whatever the reply.
  backend.Reply(events::GetPlayerRequestClub.key,
                {{"playerList", Json::array({{{"displayName", "Zed"}, {"friendId", "z"}, {"Lvl", "9"}}})}});
  // The applicants now fill the same scroll object, so `list` stays valid and shows them.
  home.OpenRequestClub();
  Frames(2);
  ASSERT_EQ(list.rows().size(), 1u);
  backend.ReplyError(events::AcceptDeclineClub.key);
  list.DeclineFriend(list.rows()[0]);
  Frames(2);
  // Type "2" declines an applicant and "1" accepts him.
  EXPECT_EQ(Sent(events::AcceptDeclineClub.key, "type"), "2");
  ASSERT_EQ(list.rows().size(), 1u);
  EXPECT_EQ(list.rows()[0].type, 2) << "only the empty-list row is left";
  EXPECT_EQ(TextOf("BackMsg"), Text("CSolicitudDecline"));
}

TEST_F(ClubScreens, ABlockedApplicantFromAnotherClubAsksForTheFeeFirst) {
  HomeUI& home = Player();
  Member("0", "me");
  // The fee is asked only when all three hold: a block above 0, a level above 20, and a previous
  // club other than this one, "c-1". Each of the later cases breaks one of them.
  const struct {
    const char* what;
    const char* level;
    const char* block;
    const char* previous;
    bool asks;
  } cases[] = {
      {"blocked, level 25, another club", "25", "3", "c-7", true},
      {"level 20", "20", "3", "c-7", false},
      {"back to his previous club", "25", "3", "c-1", false},
      {"not blocked", "25", "0", "c-7", false},
  };
  for (const auto& c : cases) {
    backend.ClearRequests();
    // The panel is checked both as shown and as hidden, so each case begins with it closed.
    home.ClosePanel("ConfirmExpelPanel");
    backend.Reply(events::GetPlayerRequestClub.key, {{"playerList", Json::array({{{"displayName", "Zed"},
                                                                                  {"friendId", "z"},
                                                                                  {"Lvl", c.level},
                                                                                  {"ClubBlock", std::stoi(c.block)},
                                                                                  {"PrevClub", c.previous}}})}});
    home.OpenRequestClub();
    Frames(2);
    OneFriendScroll& list = *home.competitions.clubFriends;
    ASSERT_EQ(list.rows().size(), 1u);
    // The row names the fee before anything is pressed: 25,000,000 when it applies, and no text
    // otherwise.
    EXPECT_EQ(TextOf("ClubFriendsScroll/Content/FriendRow[0]/PriceText"), c.asks ? home.FormatN(25'000'000, 0) : "")
        << c.what;
    backend.Reply(events::AcceptDeclineClub.key, {{"OK", "0"}, {"ClubData", {{"teamPay1", 5}}}});
    list.AcceptFriend(list.rows()[0]);
    Frames(2);
    EXPECT_EQ(Shown("ConfirmExpelPanel"), c.asks) << c.what;
    // When the fee applies, accepting only opens the question; the request waits for the
    // confirmation.
    EXPECT_EQ(backend.Count(events::AcceptDeclineClub.key), c.asks ? 0 : 1) << c.what;
    if (c.asks) {
      // The panel is the one used for expelling, so ConfirmExpel() has to carry out whichever
      // action opened it, here the acceptance.
      home.ConfirmExpel();
      Frames(2);
      EXPECT_FALSE(Shown("ConfirmExpelPanel")) << c.what;
    }
    EXPECT_EQ(Sent(events::AcceptDeclineClub.key, "type"), "1") << c.what;
    // The accepting reply brings the club's data along, and its teamPay1 must reach the stored
    // key.
    EXPECT_EQ(ReadKey(prefs, keys::CurrentPay1), 5) << c.what;
    EXPECT_EQ(TextOf("BackMsg"), Text("CSolicitudAccept")) << c.what;
  }
  // The refusals' messages.
  const struct {
    Json errors;
    Json data;
    const char* key;
  } outcomes[] = {{{{"KO", "1"}}, nullptr, "InvalidPlayer"},
                  {{{"KO", "2"}}, nullptr, "InvalidClub"},
                  {{{"KO", "3"}}, nullptr, "NoECash"},
                  {nullptr, {{"OK", "1"}}, "ClubMax"},
                  {nullptr, {{"OK", "2"}}, "TieneClub"}};
  for (const auto& o : outcomes) {
    if (o.errors.is_null()) {
      backend.Reply(events::AcceptDeclineClub.key, o.data);
    } else {
      backend.ReplyError(events::AcceptDeclineClub.key, o.errors);
    }
    // The callback belongs to a successful join, so running it for any of these outcomes fails the
    // test.
    home.AcceptApplicant("z", [] { ADD_FAILURE() << "nobody joined"; });
    Frames(2);
    EXPECT_EQ(TextOf("BackMsg"), Text(o.key));
  }
}

TEST_F(ClubScreens, MessagesOptionsSwitchesAndTheHandOver) {
  HomeUI& home = Player();
  Member("0", "me");
  home.OpenClub();
  // The public description is cut to its first 100 characters; the members' message is not.
  home.OpenChangeClubMsg(1);
  // Blanks are trimmed before the cut. Cutting first would leave two blanks and 98 letters instead
  // of the 100 letters expected.
  Type("ClubDesInputField", "  " + std::string(150, 'x') + "  ");
  backend.Reply(events::ChangeClubMsgExt.key);
  home.ChangeClubMsg();
  Frames(2);
  EXPECT_EQ(Sent(events::ChangeClubMsgExt.key, "Msg"), std::string(100, 'x'));
  EXPECT_EQ(home.caches.ClubMsgExt, std::string(100, 'x'));
  // Argument 0 edits the members' message and 1, above, the public description. Both use the same
  // input field.
  home.OpenChangeClubMsg(0);
  Type("ClubDesInputField", std::string(150, 'y'));
  backend.ReplyError(events::ChangeClubMsg.key);
  home.ChangeClubMsg();
  Frames(2);
  EXPECT_EQ(Sent(events::ChangeClubMsg.key, "Msg"), std::string(150, 'y'));
  EXPECT_EQ(home.caches.ClubMsg, std::string(150, 'y')) << "the message acts on any reply";

  // The type switch: 0 is private, and the options show it again after a reopening.
  home.OpenClubOption();
  EXPECT_TRUE(Usable("ClubTypeButton"));
  // The new type is taken from the reply's number.
  backend.Reply(events::ChangeClubType.key, {{"OK", 0}});
  home.ChangeClubType();
  Frames(2);
  EXPECT_EQ(TextOf("ClubTypeText"), Text("PrivadoC"));
  home.OpenClubOption();
  EXPECT_EQ(TextOf("ClubTypeText"), Text("PrivadoC"));
  // Only the leader's id changes while the stored rank stays "0", so the button must go by the id.
  WriteKey(prefs, keys::ClubLiderID, std::string("boss"));
  home.OpenClubOption();
  EXPECT_FALSE(Usable("ClubTypeButton")) << "only the leader switches the type";

  // The roster switch sends the sort and the flipped state.
  home.ReSortAP(3);
  // The switch starts off, so the request carries On "1", and the reply's 1 is what gets stored.
  backend.Reply(events::ChangeClubAp.key, {{"OK", 1}});
  home.ChangeClubAp();
  Frames(2);
  EXPECT_EQ(Sent(events::ChangeClubAp.key, "Sort"), "3");
  EXPECT_EQ(Sent(events::ChangeClubAp.key, "On"), "1");
  EXPECT_EQ(ReadKey(prefs, keys::ClubAP), 1);

  // The team switch turns on right after a load ("2").
  home.player.lvTeam = "2";
  home.TeamChange();
  EXPECT_EQ(home.player.lvTeam, "1");
  EXPECT_EQ(Find("TeamButton")->GetComponent<Image>()->sprite, "Kesu/Interruptor-ON-B");
  home.TeamChange();
  EXPECT_EQ(home.player.lvTeam, "0");

  // After handing over, the old leader is a sub-leader and the club screen is closed.
  WriteKey(prefs, keys::ClubLiderID, std::string("me"));
  home.OpenClub();
  // Set directly, in place of choosing a member in the list. IDCL is what must end up as the
  // stored leader id.
  home.competitions.NameCL = "Ann";
  home.competitions.IDCL = "p-7";
  backend.Reply(events::ChangeLeader.key);
  home.ChangeLider();
  Frames(2);
  EXPECT_EQ(ReadKey(prefs, keys::ClubStatus), "1");
  EXPECT_EQ(ReadKey(prefs, keys::ClubLiderID), "p-7");
  EXPECT_FALSE(Shown("GesClubPanel"));
}

TEST_F(ClubScreens, APlayersCardOffersHisClubToAPlayerWithoutOne) {
  // Asking needs a club on the shown player's side, none on the viewer's, and no pending request.
  const struct {
    const char* what;
    const char* club;
    const char* own_club;
    bool pending;
    bool usable;
  } cases[] = {
      {"may ask", "c-3", "", false, true},
      {"the shown player has no club", "", "", false, false},
      {"the viewer has a club", "c-3", "c-1", false, false},
      {"a request is pending", "c-3", "", true, false},
  };
  HomeUI& home = Player();
  for (const auto& c : cases) {
    WriteKey(prefs, keys::ClubID, std::string(c.own_club));
    backend.Reply(
        events::Profile3.key,
        {{"ProfileData", {{"Name", "Ann"}, {"Club", "Falcons"}, {"ClubID", c.club}, {"PRequest", c.pending}}}});
    home.LoadProfile("Ann");
    Frames(2);
    EXPECT_EQ(Usable("InviteClubButton"), c.usable) << c.what;
    EXPECT_EQ(Usable("InviteClubTextB"), c.usable) << c.what;
  }
  WriteKey(prefs, keys::ClubID, std::string());
  // PRequest is left out of this reply, and the request below still goes out.
  backend.Reply(events::Profile3.key, {{"ProfileData", {{"Name", "Ann"}, {"Club", "Falcons"}, {"ClubID", "c-3"}}}});
  home.LoadProfile("Ann");
  Frames(2);
  // Loading the card keeps the shown player's club id here, and ApplyClub(0) sends the request for
  // it.
  EXPECT_EQ(home.social.TempClubID, "c-3");
  backend.Reply(events::RequestClubToJoin.key, {{"OK", "0"}});
  home.ApplyClub(0);
  Frames(2);
  EXPECT_EQ(Sent(events::RequestClubToJoin.key, "ClubID"), "c-3");
  EXPECT_EQ(TextOf("BackMsg"), Text("JoinClub") + "Falcons");
  // Once the request is recorded, both ways of asking are disabled without loading the card again.
  EXPECT_FALSE(Usable("InviteClubButton"));
  EXPECT_FALSE(Usable("InviteClubTextB"));
}

TEST_F(ClubScreens, TheClubRoomTakesMessagesWithinTheChatsLimit) {
  HomeUI& home = Player();
  Member("2");
  home.social.Private = "Club";
  // The limit is 512 characters: 512 pass and 513 do not. The last text is built from 256 + 256
  // and passes as well; an empty one is never sent.
  const struct {
    std::string text;
    bool sent;
  } cases[] = {{"", false},
               {std::string(512, 'a'), true},
               {std::string(513, 'a'), false},
               {std::string(512 / 2, 'a') + std::string(256, 'a'), true}};
  // A running total, because requests are not cleared between cases; a refused text has to leave
  // it unchanged.
  int expected = 0;
  for (const auto& c : cases) {
    home.SendChatMsg(c.text, 1);
    Frames(2);
    if (c.sent) ++expected;
    EXPECT_EQ(backend.Count("SendTeamChat"), expected) << c.text.size();
  }
  // The text is well within the limit, so only the change of room can hold it back.
  home.social.Private = "Global";
  home.SendChatMsg("hello", 1);
  Frames(2);
  EXPECT_EQ(backend.Count("SendTeamChat"), expected) << "only the club room is reached from here";
}

}  // namespace
}  // namespace tri::test
