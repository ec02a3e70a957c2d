/*
 * Checks the messages that end a session: no connection, another login, a new version and
 * maintenance. Showing one sets dontsave, which holds back later saves and the work done at quit
 * time, and closing it quits the application. The newver flag additionally makes closing open the
 * store page. An ordinary message uses the same box but sets no flag, so closing it only hides
 * panels.
 */
#include "core/fatal_messages.h"

#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using FatalMessages = HomeFixture;

TEST_F(FatalMessages, EachMessageStopsSavingAndShowsItsText) {
  struct Case {
    const char* name;
    // The pointer has the type of the base class because the methods are declared in CoreUI, and
    // &HomeUI::nointernet therefore already has this type.
    void (CoreUI::*show)();
    const char* text;
    bool update;
  };
  const Case cases[] = {
      {"no connection", &HomeUI::nointernet, "No connection", false},
      {"other login", &HomeUI::otherLogin, "Opened elsewhere", false},
      {"new version", &HomeUI::newversion, "Update the game", true},
      {"server closed", &HomeUI::closeserver, "Closed from  until ", false},
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each message must set the flags by itself; left over from the previous case, they would make
    // the checks pass for the wrong reason.
    home.flags.dontsave = false;
    home.flags.newver = false;
    home.scene.BackPanel->SetActive(false);
    (home.*c.show)();
    EXPECT_TRUE(home.flags.dontsave);
    EXPECT_EQ(home.flags.newver, c.update);
    EXPECT_TRUE(Shown("BackPanel"));
    EXPECT_EQ(TextOf("BackMsg"), c.text);
  }
}

// Whoever calls for a save after a fatal message (a reward, the logout button, the pause) sends
// nothing: after "OtherLogin" the backend holds another device's newer state.
TEST_F(FatalMessages, AfterEachFatalMessageNoSaveReachesTheBackend) {
  struct Case {
    const char* name;
    void (CoreUI::*show)();  // null: no message, every save goes out
  };
  const Case cases[] = {
      {"no message", nullptr},
      {"no connection", &HomeUI::nointernet},
      {"other login", &HomeUI::otherLogin},
      {"new version", &HomeUI::newversion},
      {"server closed", &HomeUI::closeserver},
  };
  HomeUI& home = StartHome();
  // Requests stay unanswered, so no reply can alter the flags between one attempt to save and the
  // next.
  backend.SetUnscriptedReply(UnscriptedReply::Never);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadPlayer(home, Date(2026, 3, 10, 8));
    home.flags.dontsave = false;
    // Comes after LoadPlayer so that the count below covers only the attempts of this case.
    backend.ClearRequests();
    if (c.show != nullptr) (home.*c.show)();
    home.SaveExits("NoExit", "0");
    home.LogOut();
    engine.app().SetPaused(true);
    engine.app().SetPaused(false);
    Frames(2);
    // Without a message there are three saves: the direct call, the logout and the pause.
    EXPECT_EQ(backend.Count(events::SaveExits.key), c.show == nullptr ? 3 : 0);
  }
}

TEST_F(FatalMessages, TheMaintenanceMessageShowsTheWindowAndEmptyTextForAMissingPart) {
  struct Case {
    std::optional<std::string> start, end;
    const char* text;
  };
  const Case cases[] = {
      {"10:00", "12:00", "Closed from 10:00 until 12:00"},
      {std::nullopt, "12:00", "Closed from  until 12:00"},
      {"", "", "Closed from  until "},
      {"[End]", "12:00", "Closed from [End] until 12:00"},  // a value is never read as a placeholder
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    home.config.CloseTime = c.start;
    home.config.CloseEnd = c.end;
    home.closeserver();
    EXPECT_EQ(TextOf("BackMsg"), c.text);
  }
  // Every occurrence of a placeholder is filled, not just the first: with "a" and "b",
  // "[Time][Time]-[End]" gives "aa-b".
  EXPECT_EQ(FillMaintenanceText("[Time][Time]-[End]", "a", "b"), "aa-b");
  EXPECT_EQ(FillMaintenanceText("no window", "a", "b"), "no window");
}

TEST_F(FatalMessages, AnOrdinaryMessageClosesWithoutQuitting) {
  HomeUI& home = StartHome();
  // The text is set by hand, without any of the fatal methods, so nothing marks the session as
  // ended.
  home.scene.BackMsg->text = "Not enough coins";
  home.scene.BackPanel->SetActive(true);
  home.scene.RewardPanel->SetActive(true);
  Find("CloseButtonBP")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("BackPanel"));
  EXPECT_FALSE(Shown("RewardPanel"));
  EXPECT_FALSE(engine.app().quitRequested());
  EXPECT_TRUE(services.links().opened().empty());
}

TEST_F(FatalMessages, TwoFatalMessagesInARowReplaceTheTextAndCloseQuitsOnce) {
  HomeUI& home = StartHome();
  int quits = 0;
  // Counts the quits themselves, since quitDone() would look the same after one quit or two.
  engine.app().onQuit.Add([&quits] { ++quits; });
  home.nointernet();
  home.otherLogin();
  EXPECT_EQ(TextOf("BackMsg"), "Opened elsewhere");

  EXPECT_TRUE(Find("AceptarButtonBP")->GetComponent<Button>()->Click());
  EXPECT_TRUE(engine.app().quitDone());
  EXPECT_FALSE(Find("CloseButtonBP")->GetComponent<Button>()->Click());  // the box is gone
  // Calls the method behind the button directly, because the hidden button no longer accepts a
  // click; the count must still stay at one.
  home.closemsg();
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(services.links().opened().empty());
}

TEST_F(FatalMessages, ClosingAFatalMessageLeavesTheLoginScreenOnlyToQuit) {
  HomeUI& home = StartHome();
  // Hidden first, so that finding it shown afterwards proves that closing the message brought it
  // back.
  Find("LoginPanel")->SetActive(false);
  home.nointernet();
  home.closemsg();
  EXPECT_TRUE(Shown("LoginPanel"));
  EXPECT_TRUE(Shown("PressButton"));
  for (const char* hidden : {"GameCenter", "Guess", "WarmText"}) EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_TRUE(engine.app().quitDone());
}

TEST_F(FatalMessages, TheUpdateMessageThenTheMaintenanceMessageStillLeadToTheStorePage) {
  HomeUI& home = StartHome();
  home.config.CloseTime = "10:00";
  home.config.CloseEnd = "12:00";
  home.newversion();
  // Replaces the text of the update message but leaves newver set, and that flag is what sends the
  // close to the store page.
  home.closeserver();
  EXPECT_EQ(TextOf("BackMsg"), "Closed from 10:00 until 12:00");
  EXPECT_TRUE(home.flags.newver);

  home.closemsg();
  ASSERT_EQ(services.links().opened().size(), 1u);
  EXPECT_EQ(services.links().opened()[0], "https://store.example/triathlon");
  EXPECT_TRUE(engine.app().quitDone());
}

TEST_F(FatalMessages, AFatalMessageStopsTheQuitTimeWork) {
  HomeUI& home = StartHome();
  LoadPlayer(home, Date(2026, 3, 10, 8));
  home.player.lvEnergy = "3";
  home.nointernet();
  home.closemsg();
  EXPECT_TRUE(engine.app().quitDone());
  // The log is searched instead of the requests, which also covers quit-time work that sends
  // nothing to the backend.
  EXPECT_FALSE(log.Contains("SaveExits"));
  EXPECT_FALSE(log.Contains("NotiVidas"));
}

}  // namespace
}  // namespace tri::test
