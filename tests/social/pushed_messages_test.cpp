#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/home_ui.h"
#include "protocol/event_catalogue.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using PushedMessages = HomeFixture;

// A backend server ends a session when the account logs in on another device; the message it
// pushes first ends the game here with the other-device message, and nothing is saved after.
TEST_F(PushedMessages, TheOtherLoginMessageEndsTheGame) {
  HomeUI& home = StartHome();
  home.Start();
  home.flags.dontsave = false;
  home.scene.BackPanel->SetActive(false);
  backend.PushScriptMessage("OtherLoginLater", {});
  Frame();
  EXPECT_FALSE(Shown("BackPanel")) << "only its own code ends the game";
  EXPECT_FALSE(home.flags.dontsave);

  backend.PushScriptMessage("OtherLogin", {});
  Frame();
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_EQ(TextOf("BackMsg"), "Opened elsewhere");
  EXPECT_TRUE(home.flags.dontsave);
}

// Each code's row of the table alone lights its badges, sets its flags and starts its reloads,
// and the two that need a loaded player do nothing before it is loaded.
TEST_F(PushedMessages, EachCodeLightsItsBadgesAndFlagsWithAndWithoutTheLoadedState) {
  HomeUI& home = StartHome();
  LoadPlayer(home, TestStart());
  const std::vector<std::string> badges{"NotiHome", "NotiFriend", "NotiFriendtab", "NotiRequest", "NotiMail"};
  struct Case {
    const char* code;
    bool started;
    std::set<std::string> shown;
    bool mail, rank, skiplog;
    std::vector<std::string_view> requests;
  };
  const std::vector<Case> cases{
      {"friendAcceptedMessage", false, {"NotiHome", "NotiFriend", "NotiFriendtab"}, true, false, false, {}},
      {"friendAcceptedMessage", true, {"NotiHome", "NotiFriend", "NotiFriendtab"}, true, false, false, {}},
      {"friendRequestMessage", false, {"NotiHome", "NotiFriend", "NotiRequest"}, true, false, false, {}},
      {"friendRequestMessage", true, {"NotiHome", "NotiFriend", "NotiRequest"}, true, false, false, {}},
      {"FinishEvent", false, {}, false, false, false, {}},
      {"FinishEvent",
       true,
       {"NotiHome", "NotiMail"},
       true,
       true,
       true,
       {events::LoadTrialev.key, events::LoadExits.key}},
      {"NewMail", false, {"NotiMail"}, true, false, false, {}},
      {"NewMail", true, {"NotiMail"}, true, false, false, {}},
      {"NewData", false, {}, false, false, false, {}},
      {"NewData", true, {}, true, false, true, {events::LoadPlayer2.key}},
      {"newmail", true, {}, false, false, false, {}},
      {"", true, {}, false, false, false, {}},
  };
  for (const Case& c : cases) {
    for (const std::string& badge : badges) Find(badge)->SetActive(false);
    home.social.ForceLoadMail = false;
    home.rankings.ForceLoadRank = false;
    home.flags.skiplog = false;
    home.flags.isStart = c.started;
    backend.ClearRequests();
    ScriptMessage message;
    message.extCode = c.code;
    home.NewGenMsg(message);

    const std::string what = std::string("\"") + c.code + (c.started ? "\" loaded" : "\" not loaded");
    std::set<std::string> shown;
    for (const std::string& badge : badges) {
      if (Find(badge)->activeSelf()) shown.insert(badge);
    }
    EXPECT_EQ(shown, c.shown) << what;
    EXPECT_EQ(home.social.ForceLoadMail, c.mail) << what;
    EXPECT_EQ(home.rankings.ForceLoadRank, c.rank) << what;
    EXPECT_EQ(home.flags.skiplog, c.skiplog) << what;
    EXPECT_EQ(backend.requests().size(), c.requests.size()) << what;
    for (std::string_view key : c.requests) EXPECT_EQ(backend.Count(key), 1) << what << " " << key;
    EXPECT_FALSE(engine.app().quitRequested()) << what;
  }
}

}  // namespace
}  // namespace tri::test
