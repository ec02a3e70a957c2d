/*
 * Checks the profile card of the home screen by feeding it scripted profile replies and reading
 * back its texts, images, colours and buttons. A test builds a reply with Profile, hands it to
 * Card, which loads it and runs some frames, and then inspects objects by name. Within one test
 * the cards share a single HomeUI, so what one card leaves on screen or in the social state is
 * still there for the next, and several tests depend on that order. The later tests also press
 * buttons or call actions and check which requests reach the fake backend.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/rankings.h"
#include "protocol/events/social.h"
#include "support/dates.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// The European shift falls at 01:00 UTC on this date, two hours before this instant. Spans of
// three hours or more therefore cross it, while the 60 to 90 minute ones do not.
const UtcTime kCardNow = Date(2026, 3, 29, 3, 0);  // the night European clocks go forward

class ProfileCardTest : public HomeFixture {
 protected:
  ProfileCardTest() {
    // The keys are what the card looks up and the values are what the tests expect on screen, so
    // changing a value here breaks the expectations below. Train4 and Trial2 are the favourites
    // sent by the counters test.
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{{"minutes", "minutes"},
                                                                                              {"hours", "hours"},
                                                                                              {"days", "days"},
                                                                                              {"hace", "ago"},
                                                                                              {"Ahora", "Now"},
                                                                                              {"Edad", "Age"},
                                                                                              {"Liga", "League"},
                                                                                              {"Grupo", "Group"},
                                                                                              {"Mensaje", "Message"},
                                                                                              {"Train4", "Pool laps"},
                                                                                              {"Trial2", "Sprint"}}) {
      texts.Set(key, "English", text);
    }
    // The last-seen check is the one that switches to Spanish, and it needs just these two words.
    texts.Set("hace", "Spanish", "hace");
    texts.Set("hours", "Spanish", "horas");
  }

  // Loads and shows one card. The request is always for "Ana"; which player appears is decided by
  // the reply, so a test shows someone else by putting another Name in it.
  HomeUI& Card(Json reply) {
    // Reusing the running instance is what lets a test show several cards in a row and check what
    // is kept or reset between them. It also keeps HomeUI references from earlier calls usable.
    HomeUI& home = HomeUI::instance != nullptr ? *HomeUI::instance : StartHome();
    LoadPlayer(home, kCardNow);
    // The reply has to be in place before LoadProfile asks for it, and the frames afterwards let
    // it be handled before the test looks at the card.
    backend.Reply(events::Profile3.key, std::move(reply));
    home.LoadProfile("Ana");
    Frames(5);
    return home;
  }
  // The assertion guards the dereference, but a fatal failure leaves just this helper: the calling
  // test carries on after a missing button.
  void Click(std::string_view name) {
    Button* button = ButtonOf(name);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->Click()) << name;
  }
  // Returns null both when no object has the name and when the object has no Button, so callers
  // need a single check.
  Button* ButtonOf(std::string_view name) {
    GameObject* object = Find(name);
    return object != nullptr ? object->GetComponent<Button>() : nullptr;
  }
  // A missing button counts as not interactable, so a false result does not tell a locked button
  // from an absent one.
  bool Interactable(std::string_view name) {
    Button* button = ButtonOf(name);
    return button != nullptr && button->interactable;
  }
  // Starts from a complete default player and lets the given fields replace or extend it. {"Name",
  // "Bo"} alone gives Bo with Ana's playerID "p-ana". An empty object yields plain Ana, which is
  // not the same as an empty reply: that one has no ProfileData at all.
  static Json Profile(Json fields) {
    Json profile{{"Name", "Ana"}, {"Lvl", "7"}, {"Flag", "es"}, {"playerID", "p-ana"}};
    for (auto& [key, value] : fields.items()) profile[key] = value;
    return Json{{"ProfileData", profile}};
  }
};

TEST_F(ProfileCardTest, TheLastSeenLineCountsTheSpanBetweenTwoInstants) {
  struct Case {
    std::chrono::minutes ago;
    const char* text;
  };
  // Pins the unit limits and the rounding. Exactly 60 minutes still reads in minutes and 61 moves
  // to hours. Units are cut, not rounded: 90 minutes is 1 hour, and 50 hours is 2 days with 2
  // hours dropped. A count of one takes the singular.
  for (const Case& c : {Case{std::chrono::minutes(60), "60 minutes ago"}, Case{std::chrono::minutes(61), "1 hour ago"},
                        Case{std::chrono::minutes(90), "1 hour ago"},
                        Case{std::chrono::hours(24) + std::chrono::minutes(1), "1 day ago"},
                        Case{std::chrono::hours(50), "2 days ago"}}) {
    SCOPED_TRACE(c.text);
    HomeUI& home = Card(Profile({{"LastSeen", ToUnixMillis(kCardNow - c.ago)}}));
    EXPECT_EQ(TextOf("OPLastOnline"), c.text);
    EXPECT_EQ(home.FindObject("OPLastOnline", true)->GetComponent<Text>()->color, kWhite);
  }
  // Online wins over the time: the line says "Now" in green, where the cards above had it in
  // white.
  HomeUI& online = Card(Profile({{"Online", true}, {"LastSeen", ToUnixMillis(kCardNow)}}));
  EXPECT_EQ(TextOf("OPLastOnline"), "Now");
  EXPECT_EQ(online.FindObject("OPLastOnline", true)->GetComponent<Text>()->color, Rgb(0, 255, 0));

  // The language must change before the next card is loaded, since its line is written while
  // loading.
  ASSERT_TRUE(texts.SetCurrentLanguage("Spanish"));
  // This span runs from 00:00 to 03:00 UTC, across the clock change. Subtracting local European
  // wall times would give 4 hours instead of 3.
  Card(Profile({{"LastSeen", ToUnixMillis(kCardNow - std::chrono::hours(3))}}));
  EXPECT_EQ(TextOf("OPLastOnline"), "hace 3 horas");
}

TEST_F(ProfileCardTest, AgeLeagueGroupSeasonPlaceAndWttLines) {
  struct Case {
    const char* name;
    Json fields;
    const char *age, *league, *group, *tpos, *wtt;
  };
  // The order of the cases matters: the last one sends no age and expects the "Age: 35" left by
  // the case before it, while its league goes back to blank. Group has two empty forms, N/A for 0
  // and blank when absent. 35 is the highest age shown as a number; 40 becomes "+35".
  for (const Case& c : {
           Case{"age above 35",
                {{"Age", 40}, {"Group", 0}},
                "Age: +35",
                "League: ",
                "Group: N/A",
                "Pos Temp: N/A",
                "WTT: N/A"},
           Case{"age 35",
                {{"Age", 35}, {"Liga", 2}, {"Group", 4}, {"TPos", 12}, {"WTT", 3}},
                "Age: 35",
                "League: 2",
                "Group: 4",
                "Pos Temp: 12",
                "WTT: 3"},
           Case{"no age leaves the line", Json::object(), "Age: 35", "League: ", "Group: ", "Pos Temp: N/A",
                "WTT: N/A"},
       }) {
    SCOPED_TRACE(c.name);
    Card(Profile(c.fields));
    EXPECT_EQ(TextOf("OPAgeText"), c.age);
    EXPECT_EQ(TextOf("OPLigaText"), c.league);
    EXPECT_EQ(TextOf("OPGroupText"), c.group);
    EXPECT_EQ(TextOf("OPTempPosText"), c.tpos);
    EXPECT_EQ(TextOf("OPWTTText"), c.wtt);
  }
}

TEST_F(ProfileCardTest, ACardWithoutAClubKeepsTheClubOfTheCardBeforeAndAnEmptyReplyClearsTheId) {
  HomeUI& home = Card(Profile({{"Club", "Orcas"}, {"ClubID", "c-1"}}));
  EXPECT_EQ(home.social.OPID, "p-ana");
  // The club fields are left out on purpose, while the player id changes. The id follows the new
  // card and the club id and name stay from the old one.
  Card(Profile({{"playerID", "p-bo"}}));
  EXPECT_EQ(home.social.TempClubID, "c-1");
  EXPECT_EQ(home.social.TempClubName, "Orcas");
  EXPECT_EQ(home.social.OPID, "p-bo");
  // A reply without ProfileData clears the player id and the last-seen line, yet the panel stays
  // open.
  Card(Json::object());
  EXPECT_EQ(home.social.OPID, "");
  EXPECT_EQ(TextOf("OPLastOnline"), "");
  EXPECT_TRUE(home.progression.profile.ProfilePanel->activeSelf());
}

TEST_F(ProfileCardTest, TheFriendButtonsFollowTheFriendship) {
  struct Case {
    const char* name;
    Json fields;
    bool ask_shown, ask_interactable, end_shown;
  };
  // Shown and interactable are separate states. A waiting request leaves the ask button visible
  // but locked, friends hide it without locking it, and a declined request hides both the ask and
  // the end buttons.
  for (const Case& c : {
           Case{"strangers", Json::object(), true, true, false},
           Case{"friends", {{"AreFriends", true}}, false, true, true},
           Case{"a request waits", {{"WaitingFriends", true}}, true, false, false},
           Case{"a request was turned down", {{"DeclineFriends", true}}, false, true, false},
       }) {
    SCOPED_TRACE(c.name);
    Card(Profile(c.fields));
    // The button and its text are separate clickable objects, so both must change together.
    for (const char* ask : {"OPFriends", "OPFriendsText"}) {
      EXPECT_EQ(Shown(ask), c.ask_shown) << ask;
      EXPECT_EQ(Interactable(ask), c.ask_interactable) << ask;
    }
    for (const char* end : {"OPFriendsDelete", "OPFriendsDeleteText"}) EXPECT_EQ(Shown(end), c.end_shown) << end;
    EXPECT_TRUE(Interactable("SendMsgButton"));
    EXPECT_TRUE(Interactable("CompareTimeButton"));
  }
}

TEST_F(ProfileCardTest, TheOwnCardShowsTheTaskCountAndTheMessageEditorAndNoFriendChatOrCompare) {
  HomeUI& home = StartHome();
  // The card counts as the player's own when its name matches this header name, so it has to be
  // set before the card loads.
  home.progression.header.AliasName->text = "Ana";
  WriteKey(prefs, keys::FinTask, 1234);
  Card(Profile(Json::object()));
  // Comparing through FormatN ties the card to the app's own number format, not to a fixed
  // spelling of 1234.
  EXPECT_EQ(TextOf("OPImproveN"), home.FormatN(1234, 0));
  for (const char* shown : {"OPImproveN", "OPMsgButton", "OPMsgTextB", "TaskNTitle"})
    EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* locked :
       {"OPFriends", "OPFriendsText", "SendMsgButton", "SendMsgTextB", "CompareTimeButton", "CompareTimeTextB"}) {
    EXPECT_FALSE(Interactable(locked)) << locked;
  }
  // Another player's card after it: the own parts go, the buttons come back.
  Card(Profile({{"Name", "Bo"}}));
  // Only the name differs from the card before; the playerID is still "p-ana". The name alone is
  // enough to make it another player's card.
  for (const char* hidden : {"OPImproveN", "OPMsgButton", "OPMsgTextB", "TaskNTitle"}) {
    EXPECT_FALSE(Shown(hidden)) << hidden;
  }
  for (const char* open : {"OPFriends", "SendMsgTextB", "CompareTimeTextB"}) EXPECT_TRUE(Interactable(open)) << open;
}

TEST_F(ProfileCardTest, TheCountersLayersAndFavouritesComeFromTheReplyAndAnEmptyReplyZeroesThem) {
  // The reply mixes strings and numbers, such as "1500" for Fans and 40 for TrainC, and both kinds
  // must reach the screen as text.
  HomeUI& home = Card(Profile({{"Fans", "1500"},
                               {"Points", "88"},
                               {"TRM", 1},
                               {"TRN", 3},
                               {"TrainC", 40},
                               {"TrialC", 12},
                               {"EventC", 9},
                               {"Eve1C", 2},
                               {"Eve2C", 0},
                               {"Eve3C", 1},
                               {"FavTrain", "Train4"},
                               {"FavTrial", "Trial2"},
                               {"Avatar", "Face2"},
                               {"BAvatar", "Back7"},
                               {"ownMsg", "hola"},
                               {"SeekClub", "1"}}));
  // Favourites arrive as text keys and are shown translated, so Train4 appears as "Pool laps".
  // Eve2C checks that a real zero is shown as "0".
  const std::pair<const char*, const char*> shown[] = {{"OPFans", "1500"},
                                                       {"OPPoints", "88"},
                                                       {"OPRMN", "1"},
                                                       {"OPRNN", "3"},
                                                       {"OPTrainN", "40"},
                                                       {"OPTrialN", "12"},
                                                       {"OPEventN", "9"},
                                                       {"OPEventN1", "2"},
                                                       {"OPEventN2", "0"},
                                                       {"OPEventN3", "1"},
                                                       {"OPTrainF", "Pool laps"},
                                                       {"OPTrialF", "Sprint"},
                                                       {"OPDesText", "Message: hola"}};
  for (const auto& [name, text] : shown) EXPECT_EQ(TextOf(name), text) << name;
  EXPECT_EQ(Find("OPAvatar")->GetComponent<Image>()->sprite, "Kesu/Avatars/Face2");
  EXPECT_EQ(Find("OPBAvatar")->GetComponent<Image>()->sprite, "Kesu/Avatars/Back7");
  EXPECT_TRUE(Shown("OPSeekClub"));

  // Loaded over the full card so that leftover values would be noticed: counters fall to "0", not
  // blank, names and favourites empty out, and the flag falls back to OTR.
  Card(Json::object());
  for (const char* counter : {"OPFans", "OPPoints", "OPRMN", "OPRNN", "OPTrainN", "OPTrialN", "OPEventN", "OPEventN1",
                              "OPEventN2", "OPEventN3", "OPImproveN"}) {
    EXPECT_EQ(TextOf(counter), "0") << counter;
  }
  EXPECT_EQ(TextOf("OPTrainF"), "");
  EXPECT_EQ(TextOf("OPName"), "");
  EXPECT_EQ(Find("OPFlag")->GetComponent<Image>()->sprite, "Kesu/Flags/OTR");
  EXPECT_EQ(TextOf("OPDesText"), "Message: ") << "no player, no message";
  EXPECT_FALSE(Shown("OPSeekClub"));
  EXPECT_EQ(home.social.OPID, "");
}

TEST_F(ProfileCardTest, TheClubLogoAndTheJoinButtonsFollowTheShownClubAndThePlayersOwn) {
  struct Case {
    const char* name;
    Json fields;
    const char* own_club;
    bool may_join;
  };
  // Joining needs three things at once: a club on the card, no request already pending, and no
  // club of the player's own. Each later case breaks one of them.
  for (const Case& c : {
           Case{"a club to join", {{"ClubID", "c-1"}, {"Club", "Orcas"}, {"ClubImg", "7"}}, "", true},
           Case{"asked already", {{"ClubID", "c-1"}, {"ClubImg", "7"}, {"PRequest", true}}, "", false},
           Case{"the player has a club", {{"ClubID", "c-1"}, {"ClubImg", "7"}}, "c-9", false},
           Case{"no club", Json::object(), "", false},
       }) {
    SCOPED_TRACE(c.name);
    HomeUI& home = HomeUI::instance != nullptr ? *HomeUI::instance : StartHome();
    // Written before the card loads, because the join buttons are set during loading, and on every
    // round, so that "c-9" does not carry over into the last case.
    WriteKey(home.prefs(), keys::ClubID, std::string(c.own_club));
    Card(Profile(c.fields));
    EXPECT_EQ(Interactable("InviteClubButton"), c.may_join);
    EXPECT_EQ(Interactable("InviteClubTextB"), c.may_join);
    const Image* logo = Find("OPClubLogo")->GetComponent<Image>();
    if (c.fields.contains("ClubImg")) {
      EXPECT_EQ(logo->sprite, "Kesu/Club/7");
      EXPECT_EQ(logo->color.a, 1.0f);
    } else {
      // One 255th is the smallest visible step of an 8-bit alpha channel, about 0.004.
      EXPECT_EQ(logo->color.a, 1.0f / 255.0f) << "kept in place, nearly transparent";
    }
  }
  EXPECT_EQ(TextOf("OPClub"), "");
}

TEST_F(ProfileCardTest, ClosingACardFromASocialListReadsThatListAgainAndOnlyThen) {
  HomeUI& home = Card(Profile(Json::object()));
  // Both values are set by hand to imitate opening the card from a social list. The tab picks
  // which list is read again: tab 2 leads to status "1".
  home.handover.tabfriendactive = 2;
  home.social.OPFromFriend = true;
  home.closeprofile();
  EXPECT_FALSE(Shown("ProfilePanel"));
  EXPECT_FALSE(home.social.OPFromFriend);
  Frames(1);
  // Fatal on purpose, since the next line dereferences the last request.
  ASSERT_EQ(backend.Count(events::GetPlayerFriends.key), 1);
  EXPECT_EQ(backend.LastRequest(events::GetPlayerFriends.key)->Text("status"), "1") << "the requests tab's list";

  // Closing cleared the flag, so this card does not count as opened from a list. The request count
  // staying at 1 shows that no second read was sent.
  Card(Profile(Json::object()));
  Click("ProfilePanelCloseButton");
  Frames(1);
  EXPECT_FALSE(Shown("ProfilePanel"));
  EXPECT_EQ(backend.Count(events::GetPlayerFriends.key), 1);
}

TEST_F(ProfileCardTest, TheButtonsReachTheFriendChatAndCompareActionsWithTheShownPlayer) {
  Card(Profile({{"Name", "Bo"}, {"playerID", "p-bo"}}));
  Click("OPFriendsText");
  Frames(1);
  ASSERT_NE(backend.LastRequest(events::FriendRequest.key), nullptr);
  EXPECT_EQ(backend.LastRequest(events::FriendRequest.key)->Text("player_id"), "p-bo");
  EXPECT_EQ(backend.LastRequest(events::FriendRequest.key)->Text("message"), "Hola");
  // Pressing the text locked its partner button too, so the request cannot be repeated through the
  // other one.
  EXPECT_FALSE(Interactable("OPFriendsText"));
  EXPECT_FALSE(Interactable("OPFriends"));
  EXPECT_FALSE(ButtonOf("OPFriends")->Click()) << "a second press sends nothing";
  EXPECT_EQ(backend.Count(events::FriendRequest.key), 1);
  // The message button opens the private thread with the shown player, over the card.
  Click("SendMsgTextB");
  ASSERT_NE(backend.LastRequest(events::PrivateChats2.key), nullptr);
  EXPECT_EQ(backend.LastRequest(events::PrivateChats2.key)->Text("Player"), "p-bo");
  EXPECT_TRUE(Shown("ChatPanel"));
  EXPECT_FALSE(Shown("ProfilePanel"));
  // Opening the chat hid the card, so the chat is closed and the card loaded again before the
  // compare button is tried.
  HomeUI::instance->CloseChat();
  Card(Profile({{"Name", "Bo"}, {"playerID", "p-bo"}}));
  // The compare button asks for both players' bests under the shown name.
  Click("CompareTimeTextB");
  Frames(1);
  ASSERT_NE(backend.LastRequest(events::CompareTime.key), nullptr);
  EXPECT_EQ(backend.LastRequest(events::CompareTime.key)->Text("Name"), "Bo");
  EXPECT_TRUE(Shown("RecordPanel"));
  Card(Profile({{"Name", "Bo"}, {"playerID", "p-bo"}, {"AreFriends", true}}));
  EXPECT_TRUE(Interactable("OPFriendsDeleteText"));
  // Both replies are queued before the press, because ending the friendship also triggers a new
  // profile read. The second reply lacks AreFriends, which brings the ask button back.
  backend.Reply(events::DeleteFriend.key);
  backend.Reply(events::Profile3.key, Profile({{"Name", "Bo"}, {"playerID", "p-bo"}}));
  Click("OPFriendsDeleteText");
  // Checked before any frame runs: the lock comes with the press itself, not with the backend's
  // answer.
  EXPECT_FALSE(Interactable("OPFriendsDelete"));
  EXPECT_FALSE(Interactable("OPFriendsDeleteText"));
  Frames(3);
  EXPECT_EQ(backend.LastRequest(events::DeleteFriend.key)->Text("friendID"), "p-bo");
  // The card is read again by the name it shows, and offers the friendship once more.
  EXPECT_EQ(backend.LastRequest(events::Profile3.key)->Text("Name"), "Bo");
  EXPECT_TRUE(Shown("OPFriends"));
  EXPECT_TRUE(Interactable("OPFriends"));
  EXPECT_FALSE(Shown("OPFriendsDelete"));

  // A card without a player asks for nothing and ends nothing.
  Card(Json::object());
  // Earlier steps already sent such requests, so the counts are compared with these baselines and
  // not with zero.
  const int asked = backend.Count(events::FriendRequest.key);
  const int ended = backend.Count(events::DeleteFriend.key);
  HomeUI& home = *HomeUI::instance;
  // Called directly, past the buttons, so that the actions themselves must refuse when the card
  // holds no player id.
  home.RequestFriend();
  home.DeleteFriend();
  Frames(1);
  EXPECT_EQ(backend.Count(events::FriendRequest.key), asked);
  EXPECT_EQ(backend.Count(events::DeleteFriend.key), ended);
}

}  // namespace
}  // namespace tri::test
