/*
 * Follows a reply from the scripted backend to the code that asked for it. SendEvent has two
 * forms: one takes an error reaction and a handler for the data, the other hands the whole reply
 * to the handler. Either way the reply arrives in a later frame, and only if the controller still
 * exists by then. Failed saves are checked by calling SaveExitsReply directly.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using BackendRequests = HomeFixture;

TEST_F(BackendRequests, AnErrorReplyGetsTheReactionTheSenderChose) {
  struct Case {
    const char* name;
    ErrorReaction reaction;
    bool error;
    bool message;
    bool read;
  };
  const Case cases[] = {
      {"success", ErrorReaction::NoConnectionMessage, false, false, true},
      {"error, no-connection message", ErrorReaction::NoConnectionMessage, true, true, false},
      {"error, nothing", ErrorReaction::Nothing, true, false, false},
  };
  HomeUI& home = StartHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case turns on both the flag and the panel, so without this reset the third, which
    // expects neither, would fail.
    home.flags.dontsave = false;
    home.scene.BackPanel->SetActive(false);
    if (c.error) {
      backend.ReplyError("Profile3", {{"error", "no such player"}});
    } else {
      backend.Reply("Profile3", {{"ProfileData", {{"ownMsg", "hi"}}}});
    }
    // Stays empty unless the handler runs, which tells a handler that was skipped from one that
    // read an empty text.
    std::optional<std::string> read;
    home.SendEvent(BackendEvent("Profile3").SetString("Name", "Rita"), c.reaction,
                   [&read](const ScriptData& data) { read = data.GetObject("ProfileData")->GetString("ownMsg"); });
    EXPECT_FALSE(read.has_value());  // never inside the call that sent it
    Frame();
    EXPECT_EQ(read.has_value(), c.read);
    EXPECT_EQ(Shown("BackPanel"), c.message);
    EXPECT_EQ(home.flags.dontsave, c.message);
  }
  const RecordedRequest* sent = backend.LastRequest("Profile3");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Text("Name"), "Rita");
}

TEST_F(BackendRequests, AFailedSaveWarnsUnlessTheGameIsLeaving) {
  struct Case {
    const char* key;
    const char* val;
    bool message;
  };
  const Case cases[] = {
      {"OnExit", "0", false},  // the exit saves: nobody is left to tell
      {"NoExit", "0", true},
      {"5", "5555", true},  // a failed logout keeps the local state and says so
  };
  HomeUI& home = StartHome();
  BackendReply failed;
  failed.hasErrors = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    home.flags.dontsave = false;
    home.scene.BackPanel->SetActive(false);
    // The reply is built by hand and passed in, so no request or frame is needed and the key alone
    // separates the quiet exit from the other saves.
    home.SaveExitsReply(c.key, c.val, failed);
    EXPECT_EQ(Shown("BackPanel"), c.message);
    EXPECT_EQ(home.flags.dontsave, c.message);
  }
  home.flags.dontsave = false;
  home.scene.BackPanel->SetActive(false);
  home.SaveExitsReply("NoExit", "0", BackendReply{});
  EXPECT_FALSE(Shown("BackPanel"));
}

TEST_F(BackendRequests, AReplyForAControllerThatWentAwayIsDropped) {
  HomeUI& home = StartHome();
  bool handled = false;
  backend.Reply(events::LoadBasic.key, {{"TriData", {{"Temp", "9"}}}});
  home.SendEvent(BackendEvent(events::LoadBasic), [&handled](const BackendReply&) { handled = true; });
  // Destroyed after sending but before the frame that would deliver the reply, so the handler must
  // not run although a good reply was scripted.
  Find("HomeUI")->DestroyImmediate();
  Frame();
  EXPECT_FALSE(handled);
}

TEST_F(BackendRequests, TheRawFormHandsTheErrorsDocumentToTheHandler) {
  HomeUI& home = StartHome();
  backend.ReplyError("OtherEvent", {{"KO", "2"}});
  std::optional<std::string> refusal;
  // A handler that takes a BackendReply selects the raw form: it also runs for an error, must test
  // hasErrors itself, and no message box appears on its behalf.
  home.SendEvent(BackendEvent("OtherEvent"), [&refusal](const BackendReply& reply) {
    if (reply.hasErrors) refusal = reply.errors.GetString("KO");
  });
  Frame();
  EXPECT_EQ(refusal, "2");
  EXPECT_FALSE(Shown("BackPanel"));
}

}  // namespace
}  // namespace tri::test
