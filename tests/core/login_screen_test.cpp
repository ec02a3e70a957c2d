#include "core/login_screen.h"

#include <gtest/gtest.h>

#include "core/home_scene.h"
#include "core/home_ui.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

TEST(NameValidation, DropsPunctuationAndSymbolsButKeepsLettersDigitsAndSpaces) {
  for (char32_t c = U'!'; c <= U'~'; ++c) {
    const bool alphanumeric = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    EXPECT_EQ(HomeUI::nameValidation(c), alphanumeric ? c : 0) << static_cast<unsigned>(c);
  }
  for (char32_t dropped :
       {U'\u00A1', U'\u00BF', U'\u00DF', U'\u00E5', U'\u0153', U'\u03A9', U'\u2013', U'\u20AC', U'\u2265', U'\uF8FF'}) {
    EXPECT_EQ(HomeUI::nameValidation(dropped), 0u) << static_cast<unsigned>(dropped);
  }
  for (char32_t kept : {U' ', U'\u00E9', U'\u00F1', U'\u00C5', U'\u00E4', U'\u4E2D', U'\u0416', U'\u00A4', U'\u2014'}) {
    EXPECT_EQ(HomeUI::nameValidation(kept), kept) << static_cast<unsigned>(kept);
  }
}

using LoginScreen = HomeFixture;

TEST_F(LoginScreen, TheFirstLoginScreenStaysRegistered) {
  StartHome();
  Tester* first = Tester::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->gameObject(), Find("LoginPanel"));
  HomeUI home(Context(backend));
  GameObject& holder = engine.activeScene()->Add("Other");
  BuildLoginScreen(holder, home, nullptr);
  EXPECT_EQ(Tester::instance, first);
  Find("LoginPanel")->DestroyImmediate();
  EXPECT_EQ(Tester::instance, nullptr);
}

// The login screen over the scripted backend, with texts that tell every message apart.
class Login : public HomeFixture {
 protected:
  Login() {
    settings.privilegedRoleCode = "4817";
    settings.contactMailLink = "mailto:help@example.com";
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Bienvenido, introduce tu alias", "Welcome, pick an alias"},
             {"Error 0", "[Name] is taken"},
             {"Error 1", "Too short"},
             {"Error 2", "Too long"},
             {"ForceClose", "Signed out"}}) {
      texts.Set(key, "English", text);
    }
    texts.SetCurrentLanguage("English");
  }

  bool Click(std::string_view name) { return Find(name)->GetComponent<Button>()->Click(); }
  InputField& AliasInput() { return *Find("MainNameField")->GetComponent<InputField>(); }
  std::string Message() { return Shown("BackPanel") ? TextOf("BackMsg") : std::string("<no message>"); }
  std::vector<std::string> AuthenticatedNames() {
    std::vector<std::string> names;
    for (const RecordedRequest* request : backend.RequestsOf("Authenticate")) {
      names.push_back(request->arguments.GetString("userName").value_or("?"));
    }
    return names;
  }
  // Signs the simulated game services in before the game starts, as the platform may have done
  // on its own. (A sign-in the game sees happen resumes the login by itself.)
  void SignInGameServices(std::string player_id) {
    services.gameServices().account().playerId = std::move(player_id);
    services.gameServices().Authenticate();
    Frame();
  }
  // A guest on a new device, registered and at the alias entry.
  HomeUI& AtAliasEntry() {
    HomeUI& home = StartHome();
    backend.ReplyError("Authenticate", {{"DETAILS", "UNRECOGNISED"}});
    backend.ReplyRegister("p1", "", true);
    Click("Guess");
    Frames(3);
    return home;
  }
  void EnterAlias(std::string_view alias) {
    AliasInput().SetText(std::string(alias));
    Click("AliasButton");
    Frames(2);
  }
};

TEST_F(Login, AGuestOnANewDeviceRegistersAndEntersAnAlias) {
  AtAliasEntry();
  EXPECT_EQ(AuthenticatedNames(), std::vector<std::string>{"linux-dev42"});
  const RecordedRequest* registration = backend.LastRequest("Register");
  ASSERT_NE(registration, nullptr);
  EXPECT_EQ(registration->arguments.GetString("displayName"), "");
  EXPECT_EQ(registration->arguments.GetString("userName"), "linux-dev42");
  EXPECT_EQ(registration->arguments.GetString("password"), "pass-1234");
  EXPECT_EQ(prefs.GetString("GCUser"), "Linux-Dev42") << "the login name is kept as formed";
  EXPECT_EQ(TextOf("LoginPanel/Titulo"), "Welcome, pick an alias");
  for (const char* shown : {"MainNameField", "AliasButton", "BackButton"}) EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* hidden : {"PressButton", "GameCenter", "Guess"}) EXPECT_FALSE(Shown(hidden)) << hidden;

  // A taken alias is refused by the backend; the next one is accepted.
  backend.Reply(events::Checkname.key, {{"Success", false}});
  EnterAlias(" Ana Lu ");
  EXPECT_EQ(backend.LastRequest(events::Checkname.key)->Text("NameToCheck"), "Ana Lu") << "sent trimmed";
  EXPECT_EQ(TextOf("LoginPanel/Titulo"), "Ana Lu is taken");
  EXPECT_EQ(AliasInput().text(), "");
  EXPECT_TRUE(Shown("LoginPanel"));
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 0);

  backend.Reply(events::Checkname.key, {{"Success", true}});
  backend.Reply("ChangeUserDetails");
  EnterAlias("Ana Lu");
  const RecordedRequest* change = backend.LastRequest("ChangeUserDetails");
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->arguments.GetString("displayName"), "Ana Lu");
  EXPECT_FALSE(Shown("LoginPanel"));
  EXPECT_TRUE(Shown("HomePanel"));
  EXPECT_FALSE(Shown("CancelButton"));
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 1);
  EXPECT_EQ(backend.Count(events::ChangeRecords.key), 0) << "a first alias renames nothing";
  for (const RecordedRequest* unscripted : backend.Unscripted()) {
    EXPECT_EQ(unscripted->key, events::LoadPlayer2.key)
        << "only the player load, which is not the login's, went unanswered";
  }
}

TEST_F(Login, TheAliasIsCheckedHereBeforeTheBackendIsAsked) {
  struct Case {
    const char* language;
    std::string alias;
    const char* error;  // null: the check goes to the backend
  };
  const Case cases[] = {
      {"Spanish", "Ana", "Too short"},
      {"Dutch", "Ana", "Too short"},
      {"Japanese", "Ana", nullptr},
      {"Japanese", "\u592A", nullptr},
      {"English", "Anna", nullptr},
      {"English", "  Ana  ", "Too short"},
      {"Japanese", "    ", "Too short"},
      {"English", "", "Too short"},
      {"Japanese", std::string(31, 'a'), "Too long"},
      {"English", std::string(31, 'a'), "Too long"},
      {"English", std::string(30, 'a'), nullptr},
      // A character past U+FFFF takes two units of the thirty.
      {"English", std::string(29, 'a') + "\U0001F600", "Too long"},
  };
  for (const char* language : {"Spanish", "Dutch", "Japanese"}) {
    texts.Set("Error 1", language, "Too short");
    texts.Set("Error 2", language, "Too long");
  }
  AtAliasEntry();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " \"" + c.alias + "\"");
    ASSERT_TRUE(texts.SetCurrentLanguage(c.language));
    const int sent = backend.Count(events::Checkname.key);
    Find("LoginPanel/Titulo")->GetComponent<Text>()->text.clear();
    backend.ReplyError(events::Checkname.key, {{"error", "busy"}});
    EnterAlias(c.alias);
    EXPECT_EQ(backend.Count(events::Checkname.key) - sent, c.error == nullptr ? 1 : 0);
    EXPECT_EQ(TextOf("LoginPanel/Titulo"), c.error == nullptr ? "" : c.error);
  }
}

// A failed check and a reply without its answer change nothing: the player may press again.
TEST_F(Login, ACheckThatFailsOrSaysNothingLeavesTheAliasEntryAsItWas) {
  AtAliasEntry();
  backend.ReplyError(events::Checkname.key, {{"error", "timeout"}});
  EnterAlias("Ana Lu");
  backend.Reply(events::Checkname.key, {{"Other", 1}});
  EnterAlias("Ana Lu");
  EXPECT_EQ(AliasInput().text(), "Ana Lu");
  EXPECT_TRUE(Shown("AliasButton"));
  EXPECT_TRUE(Shown("LoginPanel"));
  EXPECT_EQ(backend.Count("ChangeUserDetails"), 0);
  EXPECT_EQ(Message(), "<no message>");
}

// The backend may refuse the name after the check passed it (another player took it in
// between): the refusal asks for another name, and the player is not left with the refused one
// on screen nor renamed in the records.
TEST_F(Login, ARefusedNameChangeAsksForAnotherName) {
  AtAliasEntry();
  backend.Reply(events::Checkname.key, {{"Success", true}});
  backend.ReplyError("ChangeUserDetails", {{"DISPLAYNAME", "TAKEN"}});
  EnterAlias("Ana Lu");
  EXPECT_EQ(TextOf("LoginPanel/Titulo"), "Ana Lu is taken");
  for (const char* shown : {"LoginPanel", "MainNameField", "AliasButton"}) EXPECT_TRUE(Shown(shown)) << shown;
  EXPECT_EQ(AliasInput().text(), "");
  EXPECT_NE(TextOf("AliasName"), "Ana Lu");
  EXPECT_EQ(backend.Count(events::ChangeRecords.key), 0);

  backend.Reply(events::Checkname.key, {{"Success", true}});
  backend.Reply("ChangeUserDetails");
  EnterAlias("Ana Luz");
  EXPECT_EQ(backend.LastRequest("ChangeUserDetails")->arguments.GetString("displayName"), "Ana Luz");
  EXPECT_FALSE(Shown("LoginPanel"));
}

// The same screen changes the alias of a loaded player: the home screen shows the new one and
// the backend hears which name it replaces.
TEST_F(Login, AnAliasChangeOfALoadedPlayerShowsTheNewNameAndRenamesTheOld) {
  HomeUI& home = AtAliasEntry();
  LoadPlayer(home, Date(2026, 3, 10, 12));
  home.progression.header.AliasName->text = "Ana Lu";
  backend.Reply(events::Checkname.key, {{"Success", true}});
  backend.Reply("ChangeUserDetails");
  backend.Reply(events::ChangeRecords.key);
  EnterAlias("Ana Maria");
  EXPECT_EQ(TextOf("AliasName"), "Ana Maria");
  EXPECT_EQ(TextOf("MainTitleText"), "Ana Maria");
  const RecordedRequest* rename = backend.LastRequest(events::ChangeRecords.key);
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->AttributeNames(), (std::vector<std::string>{"OldName", "NewName"}));
  EXPECT_EQ(rename->Text("OldName"), "Ana Lu");
  EXPECT_EQ(rename->Text("NewName"), "Ana Maria");
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 0) << "a loaded player is not loaded again";
}

TEST_F(Login, ARefusedChangeOfTheNameSendsNoRenaming) {
  HomeUI& home = AtAliasEntry();
  LoadPlayer(home, Date(2026, 3, 10, 12));
  home.progression.header.AliasName->text = "Ana Lu";
  backend.Reply(events::Checkname.key, {{"Success", true}});
  backend.ReplyError("ChangeUserDetails", {{"DISPLAYNAME", "TAKEN"}});
  EnterAlias("Ana Maria");
  EXPECT_EQ(backend.Count(events::ChangeRecords.key), 0);
}

TEST_F(Login, BackFromTheAliasEntryOffersTheChoicesAndForgetsTheLoginName) {
  AtAliasEntry();
  ASSERT_TRUE(prefs.HasKey("GCUser"));
  Click("BackButton");
  EXPECT_FALSE(prefs.HasKey("GCUser"));
  EXPECT_EQ(TextOf("LoginPanel/Titulo"), "");
  for (const char* shown : {"PressButton", "GameCenter", "Guess", "WarmText", "LoginPanel"}) {
    EXPECT_TRUE(Shown(shown)) << shown;
  }
  for (const char* hidden : {"MainNameField", "AliasButton", "BackButton"}) EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_FALSE(Tester::instance->control);
}

// A registration that fails, or that finds the account was not new, is the no-connection
// message; so is a login button pressed without network, which sends nothing at all.
TEST_F(Login, NoNetworkAndFailedRegistrationsShowTheNoConnectionMessage) {
  struct Case {
    const char* name;
    bool reachable;
    bool registration_fails;
  };
  for (const Case& c : {Case{"no network", false, false}, Case{"registration refused", true, true},
                        Case{"not a new player", true, false}}) {
    SCOPED_TRACE(c.name);
    for (const char* button : {"Guess", "GameCenter"}) {
      SCOPED_TRACE(button);
      CaseGame game{texts, settings, TestStart()};
      // Signed in already, so the game-services button goes to the backend at once.
      game.services.gameServices().account().playerId = "G-77";
      game.services.gameServices().Authenticate();
      game.Frames(1);
      game.Start();
      game.Frames(1);
      game.engine.app().reachability =
          c.reachable ? NetworkReachability::ViaLocalArea : NetworkReachability::NotReachable;
      game.backend.ReplyError("Authenticate");
      game.backend.ReplyError("Authenticate");
      if (c.registration_fails) {
        game.backend.ReplyError("Register", {{"USERNAME", "TAKEN"}});
      } else {
        game.backend.ReplyRegister("p1", "", false);
      }
      Scene& scene = *game.engine.activeScene();
      ASSERT_TRUE(scene.FindIncludingInactive(button)->GetComponent<Button>()->Click());
      game.Frames(6);
      EXPECT_TRUE(scene.FindIncludingInactive("BackPanel")->activeSelf());
      EXPECT_EQ(scene.FindIncludingInactive("BackMsg")->GetComponent<Text>()->text, "No connection");
      EXPECT_FALSE(scene.FindIncludingInactive("MainNameField")->activeSelf());
      if (!c.reachable) {
        EXPECT_TRUE(game.backend.requests().empty());
      }
      // The attempt stays running: the buttons do nothing more.
      const std::size_t sent = game.backend.requests().size();
      scene.FindIncludingInactive("Guess")->GetComponent<Button>()->Click();
      scene.FindIncludingInactive("GameCenter")->GetComponent<Button>()->Click();
      game.Frames(1);
      EXPECT_EQ(game.backend.requests().size(), sent);
    }
  }
}

TEST_F(Login, AButtonPressedTwiceStartsOneAttempt) {
  StartHome();
  backend.SetUnscriptedReply(UnscriptedReply::Never);
  Click("Guess");
  Click("Guess");
  Click("GameCenter");
  Frames(2);
  EXPECT_EQ(backend.Count("Authenticate"), 1);
}

TEST_F(Login, AGuestWithAnAccountLoadsIt) {
  StartHome();
  backend.ReplyAuthenticate("p1", "Ana Lu");
  Click("Guess");
  Frames(2);
  EXPECT_EQ(AuthenticatedNames(), std::vector<std::string>{"linux-dev42"});
  EXPECT_EQ(backend.Count("Register"), 0);
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 1);
}

TEST_F(Login, TheGameServicesButtonSignedInUsesThePlayersLoginName) {
  SignInGameServices("G-77");
  StartHome();
  backend.ReplyAuthenticate("p1", "Ana Lu");
  Click("GameCenter");
  Frames(2);
  EXPECT_EQ(AuthenticatedNames(), std::vector<std::string>{"linux-g-77"});
  EXPECT_EQ(prefs.GetString("GCUser"), "Linux-G-77");
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 1);
}

// Only the device login name has an account: it is found second, and moves to the
// game-services login name (as formed, not lower-cased) before the player loads.
TEST_F(Login, TheGameServicesButtonFallsBackToTheDeviceAccountAndMovesIt) {
  SignInGameServices("G-77");
  StartHome();
  backend.ReplyError("Authenticate", {{"DETAILS", "UNRECOGNISED"}});
  backend.ReplyAuthenticate("p1", "Ana Lu");
  backend.Reply("ChangeUserDetails");
  Click("GameCenter");
  Frames(3);
  EXPECT_EQ(AuthenticatedNames(), (std::vector<std::string>{"linux-g-77", "linux-dev42"}));
  const RecordedRequest* move = backend.LastRequest("ChangeUserDetails");
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->arguments.GetString("userName"), "Linux-G-77");
  EXPECT_EQ(move->arguments.GetString("newPassword"), "pass-1234");
  EXPECT_FALSE(move->arguments.Has("displayName"));
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 1);
}

TEST_F(Login, TheGameServicesButtonRegistersTheGameServicesNameWhenNeitherHasAnAccount) {
  SignInGameServices("G-77");
  StartHome();
  backend.ReplyError("Authenticate");
  backend.ReplyError("Authenticate");
  backend.ReplyRegister("p1", "", true);
  Click("GameCenter");
  Frames(4);
  EXPECT_EQ(AuthenticatedNames(), (std::vector<std::string>{"linux-g-77", "linux-dev42"}));
  EXPECT_EQ(backend.LastRequest("Register")->arguments.GetString("userName"), "Linux-G-77");
  EXPECT_TRUE(Shown("MainNameField"));
}

// Not signed in, the button starts the platform sign-in and goes on with the device login name;
// without any account that name is registered, lower-cased.
TEST_F(Login, TheGameServicesButtonNotSignedInStartsTheSignInAndTriesTheDeviceName) {
  StartHome();
  services.gameServices().account().outcome = GameServicesAccount::Outcome::SignInFails;
  backend.ReplyError("Authenticate");
  backend.ReplyError("Authenticate");
  backend.ReplyRegister("p1", "", true);
  Click("GameCenter");
  Frames(4);
  EXPECT_EQ(services.gameServices().authenticateCount(), 1);
  EXPECT_EQ(AuthenticatedNames(), (std::vector<std::string>{"linux-dev42", "linux-dev42"}));
  EXPECT_EQ(backend.LastRequest("Register")->arguments.GetString("userName"), "linux-dev42");
  EXPECT_FALSE(prefs.HasKey("GCUser"));
}

// Not signed in, the button starts the sign-in, which succeeds while the device name is tried.
// The attempt under way picks the signed-in player up itself: one registration under the
// game-services name, or one load of the device's account, and never a message.
TEST_F(Login, ASignInThatSucceedsDuringTheAttemptStartsNoSecondOne) {
  struct Case {
    const char* name;
    bool device_account;
  };
  for (const Case& c : {Case{"new device", false}, Case{"the device has an account", true}}) {
    SCOPED_TRACE(c.name);
    CaseGame game{texts, settings, TestStart()};
    game.services.gameServices().account().playerId = "G-77";
    game.Start();
    game.Frames(1);
    if (c.device_account) {
      game.backend.ReplyAuthenticate("p1", "Ana Lu");
    } else {
      game.backend.ReplyError("Authenticate", {{"DETAILS", "UNRECOGNISED"}});
      game.backend.ReplyError("Authenticate", {{"DETAILS", "UNRECOGNISED"}});
      game.backend.ReplyRegister("p1", "", true);
    }
    // What a second attempt would send fails, as a name registered twice does; the player load
    // of an existing account waits.
    game.backend.SetUnscriptedReply(c.device_account ? UnscriptedReply::Never : UnscriptedReply::Error);
    ASSERT_TRUE(game.Find("GameCenter")->GetComponent<Button>()->Click());
    game.Frames(8);

    EXPECT_TRUE(game.services.gameServices().IsSignedIn());
    EXPECT_EQ(game.backend.Count("Authenticate"), c.device_account ? 1 : 2);
    EXPECT_EQ(game.backend.Count("Register"), c.device_account ? 0 : 1);
    if (!c.device_account) {
      EXPECT_EQ(game.backend.LastRequest("Register")->arguments.GetString("userName"), "Linux-G-77");
      EXPECT_TRUE(game.Find("MainNameField")->activeInHierarchy());
    }
    EXPECT_EQ(game.backend.Count(events::LoadPlayer2.key), c.device_account ? 1 : 0);
    EXPECT_FALSE(game.Find("BackPanel")->activeSelf());
  }
}

// Signed in without a player id, the device cannot keep an account: everything stored goes, the
// player is told, and the game quits.
TEST_F(Login, TheGameServicesButtonSignedInWithoutAPlayerIdSignsOutAndQuits) {
  SignInGameServices("");
  StartHome();
  prefs.SetLong("OnExit", 1773144000);
  prefs.SetInt("DTask0", 2);
  Click("GameCenter");
  Frame();
  EXPECT_EQ(prefs.size(), 0u);
  EXPECT_EQ(Message(), "Signed out");
  EXPECT_FALSE(Shown("CloseButtonBP"));
  EXPECT_FALSE(Shown("AceptarButtonBP"));
  EXPECT_FALSE(services.gameServices().IsSignedIn());
  EXPECT_TRUE(engine.app().quitRequested());
  EXPECT_TRUE(backend.requests().empty());
  EXPECT_TRUE(HomeUI::instance->flags.dontsave);
}

// An exit stamp without a stored login name: the sign-in starts, and the login resumes with the
// game-services name once the platform reports the player.
TEST_F(Login, AfterAnExitTheLoginResumesWhenTheSignInSucceeds) {
  prefs.SetLong("OnExit", 1773144000);
  services.gameServices().account().playerId = "G-77";
  backend.ReplyAuthenticate("p1", "Ana Lu");
  StartHome();
  Frames(3);
  EXPECT_TRUE(log.Contains("Auth status: Authenticated"));
  EXPECT_EQ(AuthenticatedNames(), std::vector<std::string>{"linux-g-77"});
  EXPECT_EQ(backend.Count(events::LoadPlayer2.key), 1);
}

TEST_F(Login, AFailedSignInOffersTheLoginChoices) {
  prefs.SetLong("OnExit", 1773144000);
  services.gameServices().account().outcome = GameServicesAccount::Outcome::SignInFails;
  StartHome();
  Frames(2);
  EXPECT_TRUE(Shown("LoginPanel"));
  EXPECT_TRUE(Shown("Guess"));
  EXPECT_TRUE(backend.requests().empty());
}

// The gate every accepted authentication passes: the server clock, the maintenance window, the
// version read as a decimal number, the open switch, and the privileged role that skips both.
TEST_F(Login, TheGateSetsTheClockAndStopsOldVersionsAndClosedServers) {
  struct Case {
    const char* name;
    const char* app_version;
    ScriptedBackend::Json data;
    const char* message;  // null: the player load starts
  };
  const std::int64_t server_ms = 1'773'144'000'000;  // 2026-03-10 12:00 UTC
  using Json = ScriptedBackend::Json;
  const Case cases[] = {
      {"same version, open", "1.05", Json{{"Version", "1.05"}, {"STime", server_ms}, {"Open", "1"}}, nullptr},
      {"newer version", "1.06", Json{{"Version", "1.05"}, {"STime", server_ms}, {"Open", "1"}}, nullptr},
      {"2.10 is below 2.9", "2.10", Json{{"Version", "2.9"}, {"STime", server_ms}, {"Open", "1"}}, "Update the game"},
      {"closed", "1.05",
       Json{{"Version", "1.05"}, {"STime", server_ms}, {"Open", "0"}, {"CloseTime", "10:00"}, {"CloseEnd", "14:00"}},
       "Closed from 10:00 until 14:00"},
      {"privileged, old and closed", "1.00",
       Json{{"Version", "1.05"}, {"STime", server_ms}, {"Open", "0"}, {"Happy", "4817"}}, nullptr},
      {"another role", "1.00", Json{{"Version", "1.05"}, {"STime", server_ms}, {"Happy", "1234"}}, "Update the game"},
      {"no application version", "", Json{{"Version", "9.9"}, {"STime", server_ms}, {"Open", "1"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseGame game{texts, settings, Date(2026, 3, 10, 9), c.app_version};
    game.prefs.SetString("GCUser", "Linux-Dev42");
    game.backend.ReplyAuthenticate("p1", "Ana", false, c.data);
    game.backend.SetUnscriptedReply(UnscriptedReply::Never);  // the player load waits
    game.Start();
    game.Frames(3);
    HomeUI& home = *HomeUI::instance;
    Scene& scene = *game.engine.activeScene();

    EXPECT_EQ(home.STime, Date(2026, 3, 10, 12));
    EXPECT_EQ(home.vitals.TimeLifeFin, Date(2026, 3, 10, 12, 10));
    EXPECT_EQ(home.vitals.TimeLesionFin, Date(2026, 3, 10, 12, 10));
    EXPECT_EQ(game.backend.Count(events::LoadPlayer2.key), c.message == nullptr ? 1 : 0);
    const bool shown = scene.FindIncludingInactive("BackPanel")->activeSelf();
    EXPECT_EQ(shown, c.message != nullptr);
    if (c.message != nullptr) {
      EXPECT_EQ(scene.FindIncludingInactive("BackMsg")->GetComponent<Text>()->text, c.message);
    }
  }
}

// A reply that tells no server time leaves the device's clock in its place, and the timers that
// count from it start from there too.
TEST_F(Login, TheGateWithoutAServerTimeTakesTheDeviceClock) {
  using Json = ScriptedBackend::Json;
  for (const Json& data : {Json::object(), Json{{"Version", "1.05"}, {"Open", "1"}}}) {
    SCOPED_TRACE(data.dump());
    CaseGame game{texts, settings, Date(2026, 3, 10, 8, 30)};
    game.prefs.SetString("GCUser", "Linux-Dev42");
    game.backend.ReplyAuthenticate("p1", "Ana", false, data);
    game.backend.SetUnscriptedReply(UnscriptedReply::Never);
    game.Start();
    game.Frames(3);
    HomeUI& home = *HomeUI::instance;
    EXPECT_EQ(home.STime, Date(2026, 3, 10, 8, 30));
    if (!data.empty()) {
      EXPECT_EQ(home.vitals.TimeLifeFin, Date(2026, 3, 10, 8, 40));
    }
    EXPECT_EQ(game.backend.Count(events::LoadPlayer2.key), 1);
  }
}

TEST_F(Login, AnEmptyMaintenanceWindowKeepsTheOneShownBefore) {
  HomeUI& home = StartHome();
  home.config.CloseTime = "08:00";
  home.config.CloseEnd = "09:00";
  const AuthenticationReply reply = [] {
    AuthenticationReply r;
    r.scriptData = ScriptData(nlohmann::ordered_json{
        {"Version", "1.05"}, {"Open", "0"}, {"CloseTime", ""}, {"CloseEnd", "11:00"}, {"STime", 0}});
    return r;
  }();
  EXPECT_FALSE(Tester::instance->Checkver(&reply));
  EXPECT_EQ(home.config.CloseTime, "08:00");
  EXPECT_EQ(home.config.CloseEnd, "11:00");
  EXPECT_EQ(Message(), "Closed from 08:00 until 11:00");

  EXPECT_FALSE(Tester::instance->Checkver(nullptr));
  EXPECT_EQ(Message(), "No connection");
}

// The options carry the logout while a player is loaded, and only then. It saves, wipes the
// device's state and offers the login choices, from which the same player logs in again.
TEST_F(Login, TheLogoutIsOfferedToALoadedPlayerAndLeadsBackToTheLogin) {
  using Json = ScriptedBackend::Json;
  const Json player{{"playerID", "p1"},    {"displayName", "Ana Lu"},  {"playerGold", "700"},
                    {"playerEnergy", "5"}, {"playerMaxEnergia", "10"}, {"playerNivel", "3"},
                    {"playerMusic", "1"},  {"playerFlag", "ES"},       {"CALL1", "1"}};
  auto logout_offered = [this] {
    GameObject* panel = Find("LogOutButtonLogin");
    return panel != nullptr && panel->activeSelf();
  };
  HomeUI& home = StartHome();
  backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
  EXPECT_FALSE(logout_offered()) << "nobody to log out at the login screen";

  for (int login = 1; login <= 2; ++login) {
    SCOPED_TRACE(login);
    backend.ReplyAuthenticate("p1", "Ana Lu");
    backend.Reply(events::LoadPlayer2.key, {{"player_Data", player}});
    ASSERT_TRUE(Click("Guess"));
    Frames(4);
    ASSERT_TRUE(home.flags.isStart);
    EXPECT_TRUE(home.flags.Cload);
    EXPECT_EQ(TextOf("AliasName"), "Ana Lu");
    EXPECT_TRUE(logout_offered());
    if (login == 2) break;

    ASSERT_TRUE(Click("OptionButton"));
    ASSERT_NE(Find("LogOutButton"), nullptr);
    ASSERT_TRUE(Click("LogOutButton"));
    Frames(2);
    EXPECT_EQ(backend.Count(events::SaveExits.key), 1);
    EXPECT_FALSE(home.flags.isStart);
    EXPECT_FALSE(prefs.HasKey("GCUser"));
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_TRUE(Shown("Guess"));
    EXPECT_FALSE(logout_offered());
  }
  EXPECT_EQ(AuthenticatedNames(), (std::vector<std::string>{"linux-dev42", "linux-dev42"}));
  EXPECT_EQ(Message(), "<no message>");
}

TEST_F(Login, TheAliasInputDropsForbiddenCharactersAsTheyAreTyped) {
  AtAliasEntry();
  ASSERT_TRUE(AliasInput().Type("Ana!? \u00BFLu\u20AC\u00E9_2"));
  EXPECT_EQ(AliasInput().text(), "Ana Lu\u00E92");
}

TEST_F(Login, TheMailButtonOpensTheContactMail) {
  StartHome();
  Click("MailButton");
  EXPECT_EQ(services.links().opened(), std::vector<std::string>{"mailto:help@example.com"});
}

}  // namespace
}  // namespace tri::test
