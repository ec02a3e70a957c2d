/*
 * Follows a player load from the backend's reply to what the home screen holds and shows: a
 * missing record is created, a blocked account is stopped, and an ordinary one fills the record,
 * header, badges, counters and shop list. Tests queue replies first, then start the load and run a
 * few frames in which the replies arrive and follow-up requests go out. Replies queued under one
 * key are used up in order, so the sequence of Reply calls is the script of the conversation. A
 * reply without player_Data means that there is no record yet, which differs from an error.
 */
#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

class PlayerLoad : public HomeFixture {
 protected:
  // Set in the constructor so that the settings and texts are in place before a test starts the
  // home screen. An account is blocked when its isHappy value equals the code given here.
  PlayerLoad() {
    settings.blockedAccountCode = "9352";
    settings.globalChatRoomId = "5f3a9c1e7b2d4a6f8e0c1b3d";
    texts.Set("BlockAcc", "English", "This account is blocked");
    texts.Set("Bienvenido, introduce tu alias", "English", "Welcome, enter your alias");
  }

  // A player document as the backend sends it for an ordinary player.
  static Json Document(Json extra = Json::object()) {
    Json doc{{"isHappy", ""},           {"UserHappy", ""},      {"playerID", "p1"},
             {"displayName", "Ana"},    {"playerXP", "4"},      {"playerGold", "500"},
             {"playerEnergy", "7"},     {"playerPEnergy", "0"}, {"playerMaxEnergia", "10"},
             {"playerPremium", "1500"}, {"playerNivel", "3"},   {"playerMusic", "1"},
             {"playerFlag", "ES"},      {"CALL1", "1"},         {"Team", "1"}};
    // An override replaces a default or adds a new key: {"isHappy", "9352"} alone turns the
    // ordinary player into a blocked one. Nothing can be removed this way, so a missing value is
    // tested with a key the defaults do not have.
    for (const auto& [key, value] : extra.items()) doc[key] = value;
    return doc;
  }

  // For loads answered by a single reply. Tests that need several replies, or state set before the
  // load, call StartHome and LoadData themselves.
  HomeUI& LoadWith(Json reply) {
    HomeUI& home = StartHome();
    backend.Reply(events::LoadPlayer2.key, std::move(reply));
    home.LoadData(false);
    Frames(3);
    return home;
  }
};

TEST_F(PlayerLoad, ANewAccountIsCreatedOnceAndLoadedAgainWithoutTheStoredLanguage) {
  texts.Set("Cerrar", "Spanish", "Cerrar");
  HomeUI& home = StartHome();
  // The script of a first login: no record, the creation accepted, then the new record. The
  // language in that last reply must be ignored, so the player keeps the one in use while signing
  // up.
  backend.Reply(events::LoadPlayer2.key, Json::object());
  backend.Reply(events::SavePlayer.key, Json::object());
  backend.Reply(events::LoadPlayer2.key, {{"player_Data", Document({{"playerLang", "0"}})}});
  home.LoadData(false);
  Frames(4);
  EXPECT_EQ(backend.Count(events::SavePlayer.key), 1);
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 2);
  EXPECT_TRUE(home.flags.isStart);
  EXPECT_EQ(texts.currentLanguage(), "English");

  // An ordinary load of the same player switches to the stored language.
  backend.Reply(events::LoadPlayer2.key, {{"player_Data", Document({{"playerLang", "0"}})}});
  home.LoadData(false);
  Frames(2);
  EXPECT_EQ(texts.currentLanguage(), "Spanish");
  EXPECT_EQ(home.handover.Culture, "es-ES");
}

TEST_F(PlayerLoad, ABackendThatNeverKeepsTheNewRecordShowsTheNoConnectionMessage) {
  HomeUI& home = StartHome();
  backend.Reply(events::LoadPlayer2.key, Json::object());
  backend.Reply(events::SavePlayer.key, Json::object());
  // Still empty after the creation. The load must give up here; creating again on each empty reply
  // would go round without end.
  backend.Reply(events::LoadPlayer2.key, Json::object());
  home.LoadData(false);
  // More frames than the exchange needs, so that a second creation or a third load would have time
  // to show up in the counts.
  Frames(6);
  EXPECT_EQ(backend.Count(events::SavePlayer.key), 1);
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 2);
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
  EXPECT_FALSE(home.flags.isStart);
}

TEST_F(PlayerLoad, AnErrorReplyLoadsNothing) {
  HomeUI& home = StartHome();
  // An error does not say that the record is missing, so no account may be created, or an existing
  // player could be replaced by a new one.
  backend.ReplyError(events::LoadPlayer2.key);
  home.LoadData(false);
  Frames(2);
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
  EXPECT_FALSE(home.player.lvCoins.has_value());
  EXPECT_EQ(backend.Count(events::SavePlayer.key), 0);
}

TEST_F(PlayerLoad, ABlockedAccountLoadsNothingAndItsButtonQuits) {
  HomeUI& home = LoadWith({{"player_Data", Document({{"isHappy", "9352"}})}});
  EXPECT_EQ(TextOf("LoginPanel/Titulo"), "This account is blocked");
  EXPECT_FALSE(Shown("LoginPanel/Guess"));
  EXPECT_FALSE(Shown("LoginPanel/GameCenter"));
  // Still empty, although the reply carried a full document: the block is checked before the
  // record is filled.
  EXPECT_FALSE(home.player.lvCoins.has_value());
  EXPECT_FALSE(home.flags.isStart);
  EXPECT_EQ(backend.Count("ListOwnTeams"), 0);

  Find("LoginPanel/PressButton")->GetComponent<Button>()->Click();
  EXPECT_TRUE(engine.app().quitRequested());
}

// With a stored login the login screen was never shown before the load: the blocked account's
// message brings it up, with the one button that quits.
TEST_F(PlayerLoad, ABlockedAccountOnTheStoredLoginSeesTheMessageAndCanQuit) {
  // The stored login makes the start sign in and load by itself, so all the replies are queued
  // before StartHome and the test does not call LoadData.
  prefs.SetString("GCUser", "Linux-Dev42");
  backend.ReplyAuthenticate("p1", "Ana");
  backend.Reply(events::LoadPlayer2.key, {{"player_Data", Document({{"isHappy", "9352"}})}});
  HomeUI& home = StartHome();
  Frames(3);
  ASSERT_EQ(backend.Count(events::LoadPlayer2.key), 1);
  EXPECT_TRUE(Shown("LoginPanel"));
  EXPECT_TRUE(Shown("LoginPanel/Titulo"));
  EXPECT_EQ(TextOf("LoginPanel/Titulo"), "This account is blocked");
  EXPECT_TRUE(Shown("LoginPanel/PressButton"));
  // With the other ways to sign in and the way back hidden, quitting is the one choice left.
  for (const char* hidden : {"LoginPanel/Guess", "LoginPanel/GameCenter", "LoginPanel/BackButton"}) {
    EXPECT_FALSE(Shown(hidden)) << hidden;
  }
  EXPECT_FALSE(home.flags.isStart);
  Find("LoginPanel/PressButton")->GetComponent<Button>()->Click();
  EXPECT_TRUE(engine.app().quitRequested());
}

// Empty and missing values get the default of their own field: "0" for tickets, "1" for
// lvNoticationsE, "Avatar0" for the picture. Types are strict in both directions: a number does
// not count where the record wants text, and the text "4" does not count as a counter.
TEST_F(PlayerLoad, EmptyMissingAndMalformedValues) {
  HomeUI& home = LoadWith(
      {{"player_Data",
        Document(
            {{"playerTickets", ""}, {"playerGold", "12x"}, {"playerRGold", 7}, {"Avatar", ""}, {"TodayVideo", "4"}})}});
  const PlayerRecord& p = home.player;
  EXPECT_EQ(p.lvTickets, "0");
  EXPECT_EQ(p.lvNoticationsE, "1");  // missing
  EXPECT_EQ(p.lvRCoins, "0");        // a number where a text belongs counts as missing
  EXPECT_EQ(p.LlvAttr4_xp, "0");
  EXPECT_EQ(p.lvCALL1, "1");
  EXPECT_EQ(p.lvTeam, "2");
  EXPECT_EQ(p.lvAvatar, "Avatar0");
  EXPECT_EQ(Find("AvatarImg")->GetComponent<Image>()->sprite, "Kesu/Avatars/Avatar0");
  // The malformed amount shows as 0 and keeps its text.
  EXPECT_EQ(p.lvCoins, "12x");
  EXPECT_EQ(TextOf("Coins"), "0");
  EXPECT_TRUE(log.Contains("playerGold \"12x\" is not a whole number"));
  // A counter that is not a number keeps its value.
  EXPECT_EQ(home.daily.TodayVideo, 0);
  EXPECT_TRUE(home.flags.isStart);
}

// The banner position and the card's club-seeking mark come with the reload, not the load: the
// load leaves them as they were.
TEST_F(PlayerLoad, TheValuesOnlyTheReloadReadsAreLeftAlone) {
  HomeUI& home = StartHome();
  // Set to the opposite of what the reply sends, so a copied value would show.
  home.player.PubP = "0";
  home.player.lvSeekClub = "0";
  backend.Reply(events::LoadPlayer2.key, {{"player_Data", Document({{"PubP", "1"}, {"SeekClub", "1"}})}});
  home.LoadData(false);
  Frames(3);
  // A load that did not finish would leave the values alone too, so the checks below mean
  // something just after this.
  ASSERT_TRUE(home.flags.isStart);
  EXPECT_EQ(home.player.PubP, "0");
  EXPECT_EQ(home.player.lvSeekClub, "0");
}

TEST_F(PlayerLoad, TheHeaderShowsThePlayer) {
  HomeUI& home = LoadWith({{"player_Data", Document({{"FAvatar", "FAvatar3"}})}});
  EXPECT_EQ(TextOf("Life"), "7 / 10");
  EXPECT_EQ(TextOf("Coins"), "500");
  // Amounts are grouped by thousands for display, while the record keeps the plain digits it was
  // sent.
  EXPECT_EQ(TextOf("PCoins"), "1,500");
  EXPECT_EQ(TextOf("Level"), "3");  // experience 4 is level 3
  EXPECT_EQ(home.player.lvNivel, "3");
  EXPECT_EQ(TextOf("AliasName"), "Ana");
  EXPECT_EQ(TextOf("MainTitleText"), "Ana");
  EXPECT_EQ(Find("FlagImg")->GetComponent<Image>()->sprite, "Kesu/Flags/ES");
  EXPECT_TRUE(Shown("FlagImg"));
  EXPECT_EQ(Find("FAvatarImg")->GetComponent<Image>()->sprite, "Kesu/Avatars/FAvatar3");
  EXPECT_TRUE(Shown("HomePanel"));
  EXPECT_FALSE(Shown("LoginPanel"));
  EXPECT_TRUE(Shown("NotiStore"));
  EXPECT_FALSE(Shown("FlagPanel"));
  EXPECT_TRUE(services.audio().musicPlaying());
  EXPECT_TRUE(home.flags.loadevents);
  EXPECT_EQ(backend.Count(events::LoadExits.key), 1);

  const std::string token = ReadKey(prefs, keys::ActiveLog);
  // Text that is not a number parses as 0, so the lower bound of 1 also rejects a malformed token.
  const std::int64_t value = ParseLong(token);
  EXPECT_GE(value, 1);
  EXPECT_LE(value, 99'999'998);
}

TEST_F(PlayerLoad, BadgesListsAndCounters) {
  HomeUI& home =
      LoadWith({{"player_Data", Document({{"TodayVideo", 4}, {"TodayVideo2", 7}, {"TodayVideo3", 2}, {"TryEvent", 3}})},
                {"Privates", 3},
                {"Mails", 2},
                {"Tutorial", {{"TutoEnd10", "1"}, {"TutoEnd22", "1"}}},
                {"StoreData", {{{"order", 2}, {"IDItem", "b"}}, {{"IDItem", "c"}}, {{"order", 1}, {"IDItem", "a"}}}}});
  // The count comes from the top level of the reply, beside player_Data and not inside it.
  EXPECT_EQ(TextOf("MsgToReadPrivateText"), "3");
  EXPECT_EQ(Find("WhisperB")->GetComponent<Image>()->color, (Color{0, 152 / 255.0f, 68 / 255.0f, 1}));
  EXPECT_LT(Find("PrivateButton")->localScale.x, 1.0f);  // pulsing
  EXPECT_TRUE(Shown("NotiMail"));
  EXPECT_FALSE(Shown("NotiTuto"));
  EXPECT_EQ(home.daily.TodayVideo, 4);
  // Counters go both to the screen's state and to the preferences.
  EXPECT_EQ(ReadKey(prefs, keys::TodayVideo), 4);
  EXPECT_EQ(TextOf("AdBText"), "6");
  EXPECT_EQ(ReadKey(prefs, keys::TodayVideo2), 7);
  EXPECT_EQ(ReadKey(prefs, keys::TodayVideo3), 2);
  EXPECT_EQ(home.daily.TryEvent, 3);
  // Sent as b (2), c (no order), a (1), so the expected sequence proves that the list is sorted
  // and not kept as received.
  ASSERT_TRUE(home.shop.StoreData.has_value());
  ASSERT_EQ(home.shop.StoreData->size(), 3u);
  EXPECT_EQ((*home.shop.StoreData)[0].GetString("IDItem"), "a");
  EXPECT_EQ((*home.shop.StoreData)[1].GetString("IDItem"), "b");
  EXPECT_EQ((*home.shop.StoreData)[2].GetString("IDItem"), "c");  // no order: last
}

TEST_F(PlayerLoad, NoPrivatesLeavesTheBadgeEmptyAndWhite) {
  // Zero messages give an empty text, not "0". The reply has no Mails and no Tutorial either:
  // missing mail hides its badge, but a missing tutorial counts as unfinished and shows one.
  LoadWith({{"player_Data", Document()}, {"Privates", 0}});
  EXPECT_EQ(TextOf("MsgToReadPrivateText"), "");
  EXPECT_EQ(Find("WhisperB")->GetComponent<Image>()->color, (Color{1, 1, 1, 1}));
  EXPECT_FALSE(Shown("NotiMail"));
  EXPECT_TRUE(Shown("NotiTuto"));
}

TEST_F(PlayerLoad, TheEventBadgeWaitsForACompetitionDayAndLevel10) {
  struct Case {
    UtcTime server_time;
    const char* level;
    bool shown;
  };
  HomeUI& home = StartHome();
  // The first two rows differ by one hour on the same date, so the competition day ends before
  // midnight of the server time. The document's playerXP stays at 4, worth level 3 in the header,
  // so the first row also shows that the badge goes by playerNivel.
  for (const Case& c : {Case{Date(2026, 3, 28, 21, 0), "10", true}, Case{Date(2026, 3, 28, 22, 0), "10", false},
                        Case{Date(2026, 3, 12, 9, 0), "9", false}}) {
    SCOPED_TRACE(c.level);
    // Set before the load, because the badge is judged against this time while the reply is
    // handled.
    home.STime = c.server_time;
    backend.Reply(events::LoadPlayer2.key,
                  {{"player_Data", Document({{"playerNivel", c.level}})}, {"PEventsData", Json::array()}});
    home.LoadData(false);
    Frames(2);
    EXPECT_EQ(Shown("NotiEvent"), c.shown);
    EXPECT_EQ(Shown("NotiActive"), c.shown);
  }
}

TEST_F(PlayerLoad, TheGlobalChatRoomIsJoinedOnce) {
  HomeUI& home = StartHome();
  backend.Reply(events::LoadPlayer2.key, {{"player_Data", Document({{"CALL1", "0"}})}});
  // The player is in some other team, so the room must be looked for by its identifier; having a
  // team is not enough to skip the join.
  backend.ReplyOwnTeams({TeamInfo{"t9", "ALL", "Other", "", {}}});
  backend.ReplyTeam("JoinTeam", TeamInfo{settings.globalChatRoomId, "ALL", "ALL", "", {}});
  home.LoadData(false);
  Frames(4);
  ASSERT_EQ(backend.Count("JoinTeam"), 1);
  EXPECT_EQ(backend.LastRequest("JoinTeam")->arguments.GetString("teamId"), settings.globalChatRoomId);
  // Marked as joined in the record once the join is answered, which is what lets later loads skip
  // the team requests.
  EXPECT_EQ(home.player.lvCALL1, "1");

  // Already a member: no team request at all.
  backend.ClearRequests();
  backend.Reply(events::LoadPlayer2.key, {{"player_Data", Document({{"CALL1", "1"}})}});
  home.LoadData(false);
  Frames(3);
  EXPECT_EQ(backend.Count("ListOwnTeams"), 0);
  EXPECT_EQ(backend.Count("JoinTeam"), 0);
}

TEST_F(PlayerLoad, WithoutANameTheAccountDetailsDecideAndAnEmptyOneAsksForAnAlias) {
  HomeUI& home = StartHome();
  backend.Reply(events::LoadPlayer2.key, {{"player_Data", Document({{"displayName", ""}})}});
  // The second source for a name is empty too. The alias is asked for after both have failed, and
  // the player identifier must already be in the record by then.
  backend.ReplyAccountDetails("p1", "");
  home.LoadData(false);
  Frames(4);
  EXPECT_EQ(backend.Count("AccountDetails"), 1);
  EXPECT_EQ(home.player.lvUI, "p1");
  EXPECT_TRUE(Shown("LoginPanel"));
  EXPECT_EQ(TextOf("LoginPanel/Titulo"), "Welcome, enter your alias");
  EXPECT_TRUE(Shown("LoginPanel/AliasButton"));
}

}  // namespace
}  // namespace tri::test
