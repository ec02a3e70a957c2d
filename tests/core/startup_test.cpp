/*
 * Checks what the home controller has set up by the time it asks to log in, and which way in it
 * then takes. The first test wraps the fixture's backend in an observer and copies the state of
 * services, listeners and labels inside the authentication callback, because the same values read
 * after the start would not prove the order. The single-service tests start the controller, step
 * frames where an answer needs them, and then look at the service or the log. The login path test
 * builds a separate game per table row, so stored names, exit times and scripted replies do not
 * carry over.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"
#include "support/observing_backend.h"

namespace tri::test {
namespace {

using StartUp = HomeFixture;

// What the start-up has prepared, seen at one moment.
struct Prepared {
  // The defaults stand for a start-up that has done nothing, so most fields fail their check
  // unless the callback fills them in.
  bool push_started = false;
  int push_prompts = 0;
  bool push_state_kept = false;
  std::size_t chat_listeners = 0, high_score_listeners = 0, script_listeners = 0;
  bool name_filter = false;
  std::string version_text;
  std::size_t scheduled_notifications = 0;
  bool notification_permission_asked = false;
  bool screen_awake = false;
  std::string game_services_label;
  bool rewarded_video_loading = false;
  int menu = 0;
};

TEST_F(StartUp, EveryServiceIsPreparedBeforeTheLoginStarts) {
  // A stored login name is what makes the start-up authenticate by itself; without it the callback
  // below would not run.
  prefs.SetString("GCUser", "Linux-Dev42");
  LocalNotification stale;
  stale.title = "from an earlier run";
  stale.fireAfterSeconds = 500;
  // A notification left from before the start has to be gone by the login, so the expected count
  // of 0 shows a clean-up and not just an empty list.
  services.notifications().Schedule(stale);

  ObservingBackend client(backend);
  Prepared at_login;
  bool logged_in = false;
  // Runs while the Authenticate request is being made. It only copies values; the checks wait
  // until StartHome has returned.
  client.onAuthenticate = [&] {
    logged_in = true;
    HomeUI& home = *HomeUI::instance;
    at_login.push_started = services.push().started();
    at_login.push_prompts = services.push().promptCount();
    at_login.push_state_kept = home.handles.status.has_value();
    // Counted on the observer, since StartHome(client) hands that object to the controller as its
    // backend.
    at_login.chat_listeners = client.onTeamChatMessage.Count();
    at_login.high_score_listeners = client.onNewHighScore.Count();
    at_login.script_listeners = client.onScriptMessage.Count();
    at_login.name_filter = static_cast<bool>(Find("MainNameField")->GetComponent<InputField>()->onValidateInput);
    at_login.version_text = TextOf("VerText");
    at_login.scheduled_notifications = services.notifications().scheduled().size();
    // The comparison is for equality, so asking for one option more or less than these three fails
    // as well.
    at_login.notification_permission_asked =
        services.notifications().requestedOptions() ==
        (NotificationOption::Alert | NotificationOption::Badge | NotificationOption::Sound);
    at_login.screen_awake = engine.app().screenNeverSleeps;
    at_login.game_services_label = TextOf("GCText");
    // The null test comes first, so a video that was not created is recorded as false instead of
    // being dereferenced.
    at_login.rewarded_video_loading =
        home.handles.rewardBasedVideo != nullptr && home.handles.rewardBasedVideo->state() == AdState::Loading;
    at_login.menu = home.handover.CAMenu;
  };

  StartHome(client);
  // Stops here if no login was attempted. The snapshot would then hold only defaults, and the
  // expected 0 scheduled notifications would pass without proving anything.
  ASSERT_TRUE(logged_in);
  EXPECT_TRUE(at_login.push_started);
  EXPECT_EQ(at_login.push_prompts, 1);
  EXPECT_TRUE(at_login.push_state_kept);
  EXPECT_EQ(at_login.chat_listeners, 1u);
  EXPECT_EQ(at_login.high_score_listeners, 1u);
  EXPECT_EQ(at_login.script_listeners, 1u);
  EXPECT_TRUE(at_login.name_filter);
  EXPECT_EQ(at_login.version_text, "Ver. 1.05");
  EXPECT_EQ(at_login.scheduled_notifications, 0u);
  EXPECT_TRUE(at_login.notification_permission_asked);
  EXPECT_TRUE(at_login.screen_awake);
  EXPECT_EQ(at_login.game_services_label, "Sign in");
  EXPECT_TRUE(at_login.rewarded_video_loading);
  EXPECT_EQ(at_login.menu, 1);

  // The push service starts without its own prompt, links or display in front.
  EXPECT_EQ(services.push().appId(), "push-app");
  EXPECT_FALSE(services.push().options().autoPrompt);
  EXPECT_FALSE(services.push().options().inAppLinks);
  EXPECT_EQ(services.push().options().displayInFront, PushDisplay::None);
  EXPECT_EQ(HomeUI::instance->handover.Culture, "en-US");
  EXPECT_EQ(Find("GCImage")->GetComponent<Image>()->sprite, "Kesu/PlayGames");
  EXPECT_EQ(TextOf("VerOPText"), "Ver. 1.05");
}

// StartHome alone is enough for the tuner to be running and its result logged. The upload is
// simulated afterwards and gets one more frame before its log line is expected.
TEST_F(StartUp, ThePerformanceTunerStartsAtTheEndOfTheFirstFrame) {
  StartHome();
  EXPECT_TRUE(services.tuner().started());
  EXPECT_TRUE(log.Contains("Performance tuner start result: Ok"));
  services.tuner().SimulateUpload("frame-times");
  Frame();
  EXPECT_TRUE(log.Contains("Telemetry uploaded with request name: frame-times"));
}

TEST_F(StartUp, TheNotificationPermissionAnswerIsOnlyLogged) {
  StartHome();
  Frame();
  EXPECT_TRUE(log.Contains("Request for access finished."));
  EXPECT_TRUE(log.Contains("Notification access status: Authorized"));
}

TEST_F(StartUp, TheFirstRewardedVideoIsRequested) {
  StartHome();
  // At the login the video is still in the Loading state, as the first test checks; ten frames
  // give the load time to finish.
  Frames(10);
  EXPECT_TRUE(HomeUI::instance->handles.rewardBasedVideo->IsLoaded());
  EXPECT_EQ(HomeUI::instance->handles.rewardBasedVideo->unitId(), "rewarded-unit");
  EXPECT_TRUE(log.Contains("VideoLoaded event received"));
}

TEST_F(StartUp, TheNameInputDropsForbiddenCharacters) {
  StartHome();
  Find("MainNameField")->SetActive(true);  // as the alias entry shows it
  auto* field = Find("MainNameField")->GetComponent<InputField>();
  // The input mixes kept and dropped characters: '!', '-', the ordinal sign U+00AA and the euro
  // sign go, while plain letters, the space, the digit and the accented U+00E9 stay. That turns
  // the ten typed characters into six.
  ASSERT_TRUE(field->Type("Ana!-M\u00AA 2\u20AC\u00E9"));
  EXPECT_EQ(field->text(), "AnaM 2\u00E9");
}

TEST_F(StartUp, PushedMessagesReachTheControllerOnceEvenAfterASecondStart) {
  HomeUI& home = StartHome();
  // The second Start must not add a second set of listeners, or one pushed message would be
  // handled twice.
  home.Start();
  EXPECT_EQ(backend.onScriptMessage.Count(), 1u);
  EXPECT_EQ(backend.onTeamChatMessage.Count(), 1u);

  backend.PushScriptMessage("NewData", {{"n", 1}});
  TeamChatMessage chat;
  chat.teamId = "club-7";
  chat.entry.who = "Rita";
  chat.entry.message = "hello";
  backend.PushTeamChatMessage(chat);
  Frame();
  int script_lines = 0;
  // Adds 1 for a line that contains the text and 0 otherwise. A plain Contains check could not
  // tell one handling from two.
  for (const std::string& line : log.lines()) script_lines += line.find("NewGenMsg: NewData") != std::string::npos;
  EXPECT_EQ(script_lines, 1);
  EXPECT_TRUE(log.Contains("TChatmessage: team club-7 from Rita: hello"));
}

// The three ways in: a stored login name, the game services after an earlier exit, or the
// login screen.
TEST_F(StartUp, TheLoginPathFollowsTheStoredLoginNameAndExitTime) {
  // The first members describe the stored state and the backend's answer; the four flags at the
  // end are the expected outcome.
  struct Case {
    const char* name;
    const char* stored_user;  // null: no "GCUser"
    long long on_exit;
    enum class Reply { None, Accepted, Refused } reply;
    bool authenticates;
    bool login_screen;
    bool game_services;
    bool loads_player;
  };
  const Case cases[] = {
      {"first run", nullptr, 0, Case::Reply::None, false, true, false, false},
      {"empty stored name, no exit", "", 0, Case::Reply::None, false, true, false, false},
      // The platform sign-in starts; here it fails, which offers the login choices.
      {"no name after an exit", nullptr, 1773144000, Case::Reply::None, false, true, true, false},
      {"stored name accepted", "Linux-Dev42", 0, Case::Reply::Accepted, true, false, false, true},
      {"stored name accepted after an exit", "Linux-Dev42", 1773144000, Case::Reply::Accepted, true, false, false,
       true},
      {"stored name refused", "Linux-Dev42", 1773144000, Case::Reply::Refused, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own platform: the fixture's members are only the template.
    CaseGame game{texts, settings, TestStart()};
    // Set before Start for all rows, but it matters only in the row with an exit time and no name,
    // the one that reaches the platform sign-in.
    game.services.gameServices().account().outcome = GameServicesAccount::Outcome::SignInFails;
    // Null leaves the key out while "" stores an empty name. Both rows without an exit time must
    // end at the login screen, so an empty name counts as no name.
    if (c.stored_user != nullptr) game.prefs.SetString("GCUser", c.stored_user);
    if (c.on_exit != 0) game.prefs.SetLong("OnExit", c.on_exit);
    // An accepted login goes straight on to request the player, so that request is left pending to
    // keep the row at the point being checked.
    if (c.reply == Case::Reply::Accepted) {
      game.backend.ReplyAuthenticate("u1", "Ana");
      // The load it starts is not followed further here.
      game.backend.NeverReply(events::LoadPlayer2.key);
    }
    if (c.reply == Case::Reply::Refused) game.backend.ReplyError("Authenticate", {{"DETAILS", "UNRECOGNISED"}});

    ScopedLogCapture case_log;
    game.Start();
    game.Frames(3);
    HomeUI& home = *HomeUI::instance;

    EXPECT_EQ(game.backend.Count("Authenticate"), c.authenticates ? 1 : 0);
    if (c.authenticates) {
      const RecordedRequest* auth = game.backend.LastRequest("Authenticate");
      // The name is stored as "Linux-Dev42" but sent in lower case.
      EXPECT_EQ(auth->arguments.GetString("userName"), "linux-dev42");
      EXPECT_EQ(auth->arguments.GetString("password"), "pass-1234");
    }
    GameObject* login_panel = game.Find("LoginPanel");
    EXPECT_EQ(login_panel->activeSelf(), c.login_screen);
    // The flag and the panel have to agree, whichever way the login screen was reached.
    EXPECT_EQ(home.flags.Login, c.login_screen);
    EXPECT_EQ(game.services.gameServices().authenticateCount(), c.game_services ? 1 : 0);
    EXPECT_EQ(game.backend.Count(events::LoadPlayer2.key), c.loads_player ? 1 : 0);
    // A refused stored login offers the choices again and shows no message.
    EXPECT_FALSE(game.Find("BackPanel")->activeSelf());
  }
}

// The alias controls exist from the start but stay hidden, which is why the name input test has to
// activate its field first.
TEST_F(StartUp, TheLoginScreenOffersTheChoicesAndHidesTheAliasEntry) {
  StartHome();
  EXPECT_TRUE(Shown("LoginPanel"));
  for (const char* shown : {"PressButton", "GameCenter", "Guess", "WarmText"}) EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* hidden : {"MainNameField", "AliasButton", "BackButton"}) EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_FALSE(Tester::instance->control);
}

}  // namespace
}  // namespace tri::test
