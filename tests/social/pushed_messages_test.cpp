#include <gtest/gtest.h>

#include "core/home_ui.h"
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

}  // namespace
}  // namespace tri::test
