/*
 * Drives the friend list, its requests and rejections, the conversation list and the club join
 * requests through the screen they build, with backend replies scripted in advance. A typical test
 * queues a reply, changes the tab or clicks a row, then steps frames until the request has gone
 * out and the rows exist. The checks read scene objects by path, the requests the backend recorded
 * and fields of the running HomeUI. The kind of list travels as a status text: "3" for friends,
 * "1" for requests, "2" for rejections, "-1" for conversations and "-2" for club applicants.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/social.h"
#include "social/friend_list.h"
#include "support/dates.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// Fixed moment that serves both as the clock handed to LoadPlayer and as the base of the row
// timestamps, so a text such as "2 hours ago" does not depend on when the test runs.
const UtcTime kFriendsNow = Date(2026, 3, 10, 12);

// Builds one row of a "friendsList" reply. By default the friend is offline, was seen an hour ago
// and was already sent energy today ("Energy" is "1"), so a test that needs a sendable friend must
// pass {"Energy", "0"}. Level and energy marks are texts, while "LastSeen" is a number of
// milliseconds.
Json FriendDoc(const std::string& id, const std::string& name, Json fields = Json::object()) {
  Json row{{"displayName", name},
           {"friendId", id},
           {"Lvl", "12"},
           {"Online", false},
           {"LastSeen", ToUnixMillis(kFriendsNow - std::chrono::hours(1))},
           {"Avatar", "Avatar3"},
           {"requestid", "r-" + id},
           {"Energy", "1"},
           {"Yest", "0"}};
  // Runs after the defaults because the assignment replaces a key that is already there and adds
  // one that is not; in the other order the defaults would win.
  for (auto& [key, value] : fields.items()) row[key] = value;
  return row;
}

class FriendsTest : public HomeFixture {
 protected:
  // The placeholder texts are set in lower case on purpose for the checks: the capitals expected
  // later can then come only from the screen.
  FriendsTest() {
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"minutes", "minutes"},
                                                                    {"hours", "hours"},
                                                                    {"days", "days"},
                                                                    {"hace", "ago"},
                                                                    {"Ahora", "Now"},
                                                                    {"Nivel", "Level"},
                                                                    {"Amigos", "Friends"},
                                                                    {"Solicitudes", "Requests"},
                                                                    {"Rechazados", "Rejected"},
                                                                    {"NoFriends", "no friends yet"},
                                                                    {"NoFRequest", "nobody asked"},
                                                                    {"NoRejected", "none rejected"},
                                                                    {"NoChats", "no chats"},
                                                                    {"SendTo", "Write to [User]"},
                                                                    {"FriendsFull", "Your list is full"}}) {
      texts.Set(key, "English", text);
    }
    // Only the words of the time span need a Spanish form. The English "ago" follows the span and
    // the Spanish "hace" precedes it, so the two languages differ in word order as well as in
    // words.
    texts.Set("hace", "Spanish", "hace");
    texts.Set("hours", "Spanish", "horas");
  }

  // Reuses the running HomeUI when there is one, since a test may come through here several times
  // by way of Tab(), and loads the player again at kFriendsNow. The tall viewport gives the few
  // rows of a test room to be built together, which the lookups by index rely on.
  HomeUI& Home() {
    HomeUI& home = HomeUI::instance != nullptr ? *HomeUI::instance : StartHome();
    LoadPlayer(home, kFriendsNow);
    view().SetViewportSize(5000);
    return home;
  }
  // Dereferences the lookup directly, so the home scene must have been started first; Home() gets
  // its instance before it calls this.
  RecycledListView& view() { return *Find("FriendsScroll")->GetComponent<RecycledListView>(); }
  // Opens tab `tab` with the friends list `rows` as the reply.
  HomeUI& Tab(int tab, std::vector<Json> rows) {
    HomeUI& home = Home();
    // The reply is queued before the tab changes, and Home() comes before both because it starts
    // the scene. Three frames cover the delayed request, its reply and the building of the rows.
    backend.Reply(events::GetPlayerFriends.key, {{"friendsList", rows}});
    home.ChangeFriendTab(tab);
    Frames(3);
    return home;
  }
  // Builds the scene path of a row's child: Row(0, "Who") gives
  // "FriendsScroll/Content/FriendRow[0]/Who". It names scene objects, whereas Rows() gives the
  // data behind them.
  std::string Row(int index, const std::string& child) {
    return "FriendsScroll/Content/FriendRow[" + std::to_string(index) + "]/" + child;
  }
  // Gives null when the path finds no object. Callers that invoke onClick on the result directly
  // rely on the row having been built.
  Button* ButtonAt(const std::string& path) {
    GameObject* object = Find(path);
    return object != nullptr ? object->GetComponent<Button>() : nullptr;
  }
  // Combines existence, the interactable state and visibility. A false result does not tell which
  // of the three failed, and a path that finds nothing also gives false.
  bool Usable(const std::string& path) {
    Button* button = ButtonAt(path);
    return button != nullptr && button->interactable && Shown(path);
  }
  const std::vector<OneFriendManager>& Rows(HomeUI& home) { return home.social.friendScroll->rows(); }
};

TEST(CalculateLevel, WalksTheAttributeCurvesOfBothTypes) {
  struct Case {
    double exp;
    int type;
    int level;
  };
  // 100 - (1 + 2 + 4 + 6 + 7 + 9 + 11 + 13 + 16 + 18) leaves 13, short of the next step of 20.
  for (const Case& c :
       {Case{100, 1, 11}, Case{100, 2, 12}, Case{1, 1, 2}, Case{0.5, 1, 1}, Case{0, 2, 1}, Case{-40, 1, 1}}) {
    EXPECT_EQ(OneFriendScroll::CalculateLevel(c.exp, c.type), c.level) << c.exp << " of type " << c.type;
  }
}

// The three rows split the cases: Ana is online and got energy today, Bo was last seen 179 minutes
// ago and got none today, and Cy has a level that cannot be read.
TEST_F(FriendsTest, TheFriendsTabListsFriendsWithTheirEnergyAndLastSeen) {
  HomeUI& home = Home();
  backend.Reply(
      events::GetPlayerFriends.key,
      {{"friendsList",
        {FriendDoc("a", "Ana", {{"Online", true}, {"Yest", "1"}}),
         FriendDoc("b", "Bo", {{"Energy", "0"}, {"LastSeen", ToUnixMillis(kFriendsNow - std::chrono::minutes(179))}}),
         FriendDoc("c", "Cy", {{"Lvl", "x"}})}}});
  home.ChangeFriendTab(1);
  EXPECT_EQ(backend.Count(events::GetPlayerFriends.key), 0) << "the kind is read one frame later";
  Frames(3);
  EXPECT_EQ(backend.LastRequest(events::GetPlayerFriends.key)->Text("status"), "3");
  ASSERT_EQ(Rows(home).size(), 3u);
  EXPECT_EQ(TextOf(Row(0, "Who")), "Ana");
  EXPECT_EQ(TextOf(Row(0, "Data")), "Level 12");
  // Being online wins over the time: Ana's document still carries the default "LastSeen" of one
  // hour ago, which is not shown.
  EXPECT_EQ(TextOf(Row(0, "Online")), "Now");
  EXPECT_EQ(Find(Row(0, "Online"))->GetComponent<Text>()->color, Rgb(0, 255, 0));
  EXPECT_EQ(TextOf(Row(1, "Online")), "2 hours ago") << "2 h 59 min are two whole hours";
  EXPECT_EQ(Find(Row(1, "Online"))->GetComponent<Text>()->color, kWhite);
  EXPECT_EQ(TextOf(Row(2, "Data")), "Level 0") << "a level that is no number reads 0";
  // The bad level is logged and replaced by 0 instead of dropping the row, which is why three rows
  // are still counted above.
  EXPECT_TRUE(log.Contains("\"Lvl\" is no whole number"));
  // Only the friend not sent energy today can be sent some; yesterday's gift colours the mark.
  EXPECT_FALSE(Usable(Row(0, "SendEnergyButton")));
  EXPECT_TRUE(Usable(Row(1, "SendEnergyButton")));
  EXPECT_EQ(Find(Row(0, "SendEnergyTextB"))->GetComponent<Image>()->color, Rgb(0, 255, 0));
  EXPECT_EQ(Find(Row(1, "SendEnergyTextB"))->GetComponent<Image>()->color, Rgb(255, 0, 0));
  for (const char* hidden : {"AcceptButton", "DeclineButton", "CLider", "Attr1"}) EXPECT_FALSE(Shown(Row(0, hidden)));
  EXPECT_EQ(Find(Row(0, "AvatarButton/AvatarImg"))->GetComponent<Image>()->sprite, "Kesu/Avatars/Avatar3");
  // The documents carry "Avatar" but nothing for this second image, which therefore takes number
  // 0.
  EXPECT_EQ(Find(Row(0, "AvatarButton/BAvatarImg"))->GetComponent<Image>()->sprite, "Kesu/Avatars/BAvatar0");
  EXPECT_EQ(TextOf("FriendsCounter"), "Friends: 3/100");
  // One friend who can still be sent energy, here Bo, is enough to enable the button for
  // everybody.
  EXPECT_TRUE(Usable("Send4AllEnergy"));

  // In Spanish the same span reads in its own words.
  home.ChangeLang(0);
  // The list is loaded again after the language change, and the row built from this reply has to
  // use the Spanish words and their order.
  backend.Reply(
      events::GetPlayerFriends.key,
      {{"friendsList", {FriendDoc("b", "Bo", {{"LastSeen", ToUnixMillis(kFriendsNow - std::chrono::minutes(179))}})}}});
  home.ChangeFriendTab(1);
  Frames(3);
  EXPECT_EQ(TextOf(Row(0, "Online")), "hace 2 horas");
}

// An empty reply still produces one row, of type 2, which carries the placeholder in the slot of
// the name. The counter must not count that row: it reads 0 although Rows() has one entry.
TEST_F(FriendsTest, EmptyListsShowTheirPlaceholderInCapitalsAndTheirCounter) {
  struct Case {
    int tab;
    const char* status;
    const char* placeholder;
    const char* counter;
    bool energy_button;
  };
  for (const Case& c :
       {Case{1, "3", "NO FRIENDS YET", "Friends: 0/100", true}, Case{2, "1", "NOBODY ASKED", "Requests: 0", false},
        Case{3, "2", "NONE REJECTED", "Rejected: 0", false}}) {
    SCOPED_TRACE(c.tab);
    HomeUI& home = Tab(c.tab, {});
    EXPECT_EQ(backend.LastRequest(events::GetPlayerFriends.key)->Text("status"), c.status);
    ASSERT_EQ(Rows(home).size(), 1u);
    EXPECT_EQ(Rows(home)[0].type, 2);
    EXPECT_EQ(TextOf(Row(0, "Who")), c.placeholder);
    for (const char* hidden :
         {"AvatarButton", "SendEnergyButton", "SendEnergyTextB", "AcceptButton", "DeclineButton", "Online"}) {
      EXPECT_FALSE(Shown(Row(0, hidden))) << hidden;
    }
    EXPECT_EQ(TextOf("FriendsCounter"), c.counter);
    // The button belongs to the friends tab alone. There it stays visible with an empty list but
    // is disabled, so visibility and interactability are checked apart.
    EXPECT_EQ(Shown("Send4AllEnergy"), c.energy_button);
    EXPECT_FALSE(ButtonAt("Send4AllEnergy")->interactable);
    // Opening the placeholder does nothing.
    const int cards = backend.Count(events::Profile3.key);
    // The card count is compared with the one taken just before, because the backend's counts add
    // up over the passes of the loop.
    ButtonAt(Row(0, "Button"))->onClick.Invoke();
    EXPECT_EQ(backend.Count(events::Profile3.key), cards);
    EXPECT_EQ(home.handover.tabfriendactive, c.tab);
  }
}

TEST_F(FriendsTest, TheTabBarRaisesTheChosenTabAndClearsItsBadges) {
  HomeUI& home = Home();
  // All four badges are lit first, so that those found dark afterwards were put out by the tab
  // change.
  for (const char* badge : {"NotiHome", "NotiFriend", "NotiFriendtab", "NotiRequest"}) Show(home, badge, true);
  backend.Reply(events::GetPlayerFriends.key, {{"friendsList", Json::array()}});
  home.ChangeFriendTab(2);
  Frames(2);
  for (int tab = 1; tab <= 3; ++tab) {
    GameObject* object = Find("FriendTab" + std::to_string(tab));
    EXPECT_EQ(object->GetComponent<RectOffsets>()->offsetMax.y, tab == 2 ? 3.0f : 0.0f) << tab;
    EXPECT_EQ(object->GetComponent<Image>()->sprite,
              tab == 2 ? "Kesu/Tabs/Fondo-TabActiva" : "Kesu/Tabs/Fondo-TabInactiva");
  }
  for (const char* badge : {"NotiHome", "NotiFriend", "NotiRequest"}) EXPECT_FALSE(Find(badge)->activeSelf()) << badge;
  // Opening the requests puts out three of the four badges; this one has to stay lit.
  EXPECT_TRUE(Find("NotiFriendtab")->activeSelf());

  // The rejected tab changes no badge; a tab past the bar loads nothing and marks no tab.
  Show(home, "NotiRequest", true);
  backend.Reply(events::GetPlayerFriends.key, {{"friendsList", Json::array()}});
  home.ChangeFriendTab(3);
  Frames(2);
  EXPECT_TRUE(Find("NotiRequest")->activeSelf());
  const int sent = backend.Count(events::GetPlayerFriends.key);
  home.ChangeFriendTab(4);
  Frames(2);
  EXPECT_EQ(backend.Count(events::GetPlayerFriends.key), sent);
  for (int tab = 1; tab <= 3; ++tab) {
    EXPECT_EQ(Find("FriendTab" + std::to_string(tab))->GetComponent<Image>()->sprite, "Kesu/Tabs/Fondo-TabInactiva");
  }
}

// An action on a request sends its event and asks for the request list (status "1") without
// waiting for the answer. The event's own reply then decides the message: an error code is looked
// up as a text key, so "FriendsFull" reads "Your list is full".
TEST_F(FriendsTest, RequestActionsSendTheirEventAndReloadTheRequestsAtOnce) {
  HomeUI& home = Tab(2, {FriendDoc("a", "Ana"), FriendDoc("b", "Bo")});
  EXPECT_TRUE(Shown(Row(0, "AcceptButton")));
  EXPECT_TRUE(Shown(Row(0, "DeclineButton")));
  EXPECT_FALSE(Shown(Row(0, "Online")));
  EXPECT_FALSE(Shown(Row(0, "SendEnergyButton")));

  struct Case {
    const char* what;
    Json reply;
    std::string message;
  };
  for (const Case& c : {Case{"a named refusal", {{"errorCode", "FriendsFull"}}, "Your list is full"},
                        Case{"an empty code", {{"errorCode", ""}}, ""}, Case{"no code", Json::object(), ""}}) {
    SCOPED_TRACE(c.what);
    // Cleared in each pass, so that a message from the case before cannot pass for the result of
    // this one.
    SetText(home, "BackMsg", "");
    const int lists = backend.Count(events::GetPlayerFriends.key);
    // Leaving the reload unanswered keeps the rows of Ana and Bo in place, so the next pass, and
    // the decline further down, can still click them.
    backend.NeverReply(events::GetPlayerFriends.key);
    backend.Reply(events::AcceptFriendRequest.key, c.reply);
    ButtonAt(Row(0, "AcceptButton"))->onClick.Invoke();
    ASSERT_EQ(backend.Count(events::AcceptFriendRequest.key) > 0, true);
    EXPECT_EQ(backend.LastRequest(events::AcceptFriendRequest.key)->Text("request_id"), "r-a");
    Frames(1);
    EXPECT_EQ(backend.Count(events::GetPlayerFriends.key), lists + 1) << "before any reply";
    EXPECT_EQ(backend.LastRequest(events::GetPlayerFriends.key)->Text("status"), "1");
    Frames(2);
    EXPECT_EQ(TextOf("BackMsg"), c.message);
  }
  // An accept refused by the backend is the no-connection message.
  backend.ReplyError(events::AcceptFriendRequest.key);
  home.AcceptFriend("r-b");
  Frames(2);
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
  // Reset by hand so that the rest of the test starts with the flag clear, whatever the failed
  // request did to it.
  home.flags.dontsave = false;

  // A decline of a received request, and the withdrawal of a rejection from the rejected tab,
  // which keeps that tab marked while the requests received are shown.
  backend.Reply(events::GetPlayerFriends.key, {{"friendsList", {FriendDoc("b", "Bo")}}});
  ButtonAt(Row(1, "DeclineButton"))->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(backend.LastRequest(events::DeclineFriendRequest.key)->Text("request_id"), "r-b");
  Tab(3, {FriendDoc("c", "Cy", {{"requestid", "r-9"}})});
  EXPECT_TRUE(Shown(Row(0, "DeclineButton")));
  EXPECT_FALSE(Shown(Row(0, "AcceptButton")));
  backend.Reply(events::GetPlayerFriends.key, {{"friendsList", Json::array()}});
  // The same button sends another event here: on the requests tab it declined with
  // DeclineFriendRequest, on the rejected tab it sends NoDeclineFriendRequest.
  ButtonAt(Row(0, "DeclineButton"))->onClick.Invoke();
  Frames(3);
  EXPECT_EQ(backend.LastRequest(events::NoDeclineFriendRequest.key)->Text("request_id"), "r-9");
  EXPECT_EQ(backend.LastRequest(events::GetPlayerFriends.key)->Text("status"), "1");
  EXPECT_EQ(home.handover.tabfriendactive, 3);
  EXPECT_EQ(Find("FriendTab3")->GetComponent<Image>()->sprite, "Kesu/Tabs/Fondo-TabActiva");
}

// Two checks on one loaded row: an error reply must leave both the row and the counter as they
// were, and the click must turn the listed "An:a" into "Ana" for the card request.
TEST_F(FriendsTest, AFailedListKeepsTheRowsAndARowOpensTheCardFromTheList) {
  HomeUI& home = Tab(1, {FriendDoc("a", "An:a")});
  backend.ReplyError(events::GetPlayerFriends.key);
  home.FriendsList("3");
  Frames(3);
  ASSERT_EQ(Rows(home).size(), 1u);
  EXPECT_EQ(Rows(home)[0].who, "An:a");
  EXPECT_EQ(TextOf("FriendsCounter"), "Friends: 1/100");

  backend.NeverReply(events::Profile3.key);
  ButtonAt(Row(0, "AvatarButton"))->onClick.Invoke();
  Frames(1);
  EXPECT_EQ(backend.LastRequest(events::Profile3.key)->Text("Name"), "Ana") << "the name without its colons";
  EXPECT_TRUE(home.social.OPFromFriend);
}

TEST_F(FriendsTest, AFriendshipEventRefusedShowsTheNoConnectionMessageAndReadsNoCard) {
  HomeUI& home = Home();
  // Pointers to the event specs let the body compare identity to pick the method to call, while
  // the rest of the checks are shared. Each event is sent once, so its total count can be compared
  // with 1.
  for (const events::EventSpec* event : {&events::FriendRequest, &events::DeleteFriend}) {
    SCOPED_TRACE(event->key);
    // Set directly because no card is opened in this test.
    home.social.OPID = "p-bo";
    SetText(home, "BackMsg", "");
    const int cards = backend.Count(events::Profile3.key);
    backend.ReplyError(event->key);
    if (event == &events::FriendRequest) {
      home.RequestFriend();
    } else {
      home.DeleteFriend();
    }
    Frames(2);
    EXPECT_EQ(backend.Count(event->key), 1);
    EXPECT_EQ(TextOf("BackMsg"), "No connection");
    EXPECT_EQ(backend.Count(events::Profile3.key), cards);
    home.flags.dontsave = false;
  }
}

// The first document has no name and no energy mark, a text as its last moment and "Online" as a
// text instead of a boolean, so it reads neither "Now" nor a span. The second has a level past the
// 32-bit range, which is clamped to 2147483647.
TEST_F(FriendsTest, AMalformedRowShowsWhatItCan) {
  HomeUI& home = Tab(1, {Json{{"friendId", "z"}, {"Lvl", 7}, {"LastSeen", "yesterday"}, {"Online", "yes"}},
                         FriendDoc("a", "Ana", {{"Lvl", "99999999999"}})});
  ASSERT_EQ(Rows(home).size(), 2u);
  EXPECT_EQ(TextOf(Row(0, "Who")), "");
  EXPECT_EQ(TextOf(Row(0, "Data")), "Level 7") << "a level sent as a number";
  EXPECT_EQ(TextOf(Row(0, "Online")), "") << "no moment to count from";
  EXPECT_FALSE(Usable(Row(0, "SendEnergyButton"))) << "no energy mark: nothing to send";
  EXPECT_EQ(Find(Row(0, "AvatarButton/BAvatarImg"))->GetComponent<Image>()->sprite, "Kesu/Avatars/BAvatar0");
  EXPECT_EQ(TextOf(Row(1, "Data")), "Level 2147483647") << "a level past the range stops at its edge";
  // Neither row can be sent energy: the first has no mark, and the second has the default "1",
  // already sent today.
  EXPECT_FALSE(Usable("Send4AllEnergy"));
}

TEST_F(FriendsTest, ConversationRowsShowTheirEnvelopeAndOpenTheirThread) {
  HomeUI& home = Home();
  // A conversation document differs from a friend's: it has "open" and "last" and carries neither
  // level nor energy, which is why the "Data" text of its row stays empty.
  auto conversation = [](const std::string& id, bool online, bool open) {
    return Json{{"displayName", "P" + id},
                {"friendId", id},
                {"Online", online},
                {"open", open},
                {"last", ToUnixMillis(kFriendsNow - std::chrono::minutes(5))}};
  };
  backend.Reply(events::ListChat2.key,
                {{"chatList",
                  {conversation("a", true, false), conversation("b", false, true), conversation("c", false, false)}}});
  // The status is set directly and the list asked to reload, in place of a tab change. The status
  // must be in place first, as it selects which request the reload sends.
  home.social.StatusFL = "-1";
  home.social.friendScroll->OnItemCountChangeRequested(0);
  Frames(3);
  ASSERT_EQ(Rows(home).size(), 3u);
  // Conversation rows reuse the energy button as their envelope, and colour the name instead of
  // the "Online" text to show who is online.
  EXPECT_EQ(Find(Row(0, "SendEnergyButton"))->GetComponent<Image>()->sprite, "Kesu/Botones/Icono-Sobre-Cerrado");
  EXPECT_EQ(Find(Row(1, "SendEnergyButton"))->GetComponent<Image>()->sprite, "Kesu/Botones/Icono-Sobre-Abierto");
  EXPECT_EQ(Find(Row(0, "Who"))->GetComponent<Text>()->color, Rgb(0, 255, 0));
  EXPECT_EQ(Find(Row(1, "Who"))->GetComponent<Text>()->color, kWhite);
  EXPECT_EQ(TextOf(Row(1, "Online")), "5 minutes ago");
  EXPECT_EQ(TextOf(Row(1, "Data")), "");

  // Another unopened conversation keeps the whisper mark green; the last one turns it white.
  Image* whisper = home.progression.header.WhisperB;
  // Conversations "a" and "c" are unopened. Opening "a" leaves "c", so the mark stays green, and
  // the colour is already right before a frame has run.
  ButtonAt(Row(0, "Button"))->onClick.Invoke();
  EXPECT_EQ(whisper->color, Rgb(0, 152, 68));
  EXPECT_EQ(home.social.Private, "a");
  Frames(1);
  ASSERT_NE(backend.LastRequest(events::PrivateChats2.key), nullptr);
  EXPECT_EQ(backend.LastRequest(events::PrivateChats2.key)->Text("Player"), "a") << "the thread is read";
  EXPECT_TRUE(Shown("ChatPanel"));
  EXPECT_FALSE(Shown("PrivatePanel"));
  // The new list has "c" first and as its sole unopened conversation, so a click on row 0 opens
  // the last one. The click goes to the avatar, which here opens the thread too.
  backend.Reply(events::ListChat2.key,
                {{"chatList", {conversation("c", false, false), conversation("b", false, true)}}});
  home.social.friendScroll->OnItemCountChangeRequested(0);
  Frames(3);
  ButtonAt(Row(0, "AvatarButton"))->onClick.Invoke();
  EXPECT_EQ(whisper->color, kWhite);
  EXPECT_EQ(home.social.Private, "c");

  // No conversation at all.
  backend.Reply(events::ListChat2.key, {{"chatList", Json::array()}});
  home.social.friendScroll->OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(TextOf(Row(0, "Who")), "NO CHATS");
}

// The price is the level times one million, so level 35 gives 35,000,000. In these cases it takes
// a level above 20, a block other than 0 and a previous club that is not the player's own.
TEST_F(FriendsTest, AJoinRequestOfAHighLevelBlockedPlayerFromAnotherClubShowsItsPriceInRed) {
  HomeUI& home = Home();
  // The player's own club, against which "PrevClub" is compared; the last applicant comes from
  // this same club and gets no price.
  WriteKey(prefs, keys::ClubID, std::string("c-1"));
  auto applicant = [](const char* level, int block, const char* previous) {
    return Json{{"displayName", "P"},
                {"friendId", std::string("p") + level},
                {"Lvl", level},
                {"ClubBlock", block},
                {"PrevClub", previous}};
  };
  const Json list = {applicant("35", 2, "c-9"), applicant("21", 1, "c-9"), applicant("20", 1, "c-9"),
                     applicant("35", 0, "c-9"), applicant("35", 2, "c-1")};
  OneFriendScroll& requests = *home.competitions.clubFriends;
  // The applicants have their own scroll view, and Home() sized only the one of the friends.
  Find("ClubFriendsScroll")->GetComponent<RecycledListView>()->SetViewportSize(5000);
  const auto price = [this](int index) {
    return TextOf("ClubFriendsScroll/Content/FriendRow[" + std::to_string(index) + "]/PriceText");
  };
  backend.Reply(events::GetPlayerRequestClub.key, {{"playerList", list}});
  home.social.StatusFL = "-2";
  requests.OnItemCountChangeRequested(0);
  Frames(2);
  EXPECT_EQ(price(0), "35,000,000");
  EXPECT_EQ(Find("ClubFriendsScroll/Content/FriendRow[0]/PriceText")->GetComponent<Text>()->color, Rgb(255, 0, 0));
  EXPECT_EQ(price(1), "21,000,000");
  // One condition fails in each: level 20 is not above the limit, block 0 is no block, and "c-1"
  // is the player's own club.
  for (int index : {2, 3, 4}) EXPECT_EQ(price(index), "") << index;
  // The number format follows the language too: the same price is grouped with points in Spanish.
  // The list is loaded again so that the row is rebuilt.
  home.ChangeLang(0);
  backend.Reply(events::GetPlayerRequestClub.key, {{"playerList", list}});
  requests.OnItemCountChangeRequested(0);
  Frames(2);
  EXPECT_EQ(price(0), "35.000.000");
}

}  // namespace
}  // namespace tri::test
