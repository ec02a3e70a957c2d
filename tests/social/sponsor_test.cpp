/*
 * Tests the sponsor panel of the home screen: at which levels it takes a code, which codes are
 * refused before they are sent, what an accepted one stores and pays, and the list of sponsored
 * players. The cases of a table share one scene, one store and one scripted backend, so each case
 * resets, or counts from, what the one before left. The backend's answer is scripted before the
 * action that sends the request, and frames are run before the outcome is read.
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

class SponsorTest : public HomeFixture {
 protected:
  // The texts are set before any test builds the scene. They differ from one another, so the text
  // on a label tells which of these keys was looked up.
  SponsorTest() {
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Error 1", "Too short"},
                                                                    {"Error 2", "Too long"},
                                                                    {"PadrinoError", "Not accepted"},
                                                                    {"Mail17", "Sponsor"},
                                                                    {"Mis Apadrinados", "My sponsored"}}) {
      texts.Set(key, "English", text);
    }
  }
  // Builds the scene at a test's first call and reuses it afterwards, which relies on
  // HomeUI::instance being null when the test begins. Both coin balances go back to "0" at each
  // call, so a test can compare a reward as a plain total. The stored sponsor code is not reset
  // here.
  HomeUI& Home(const char* level) {
    HomeUI& home = HomeUI::instance != nullptr ? *HomeUI::instance : StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 12));
    home.player.lvNivel = level;
    home.player.lvFlag = "es";
    home.player.lvCoins = "0";
    home.player.lvPCoins = "0";
    return home;
  }
  InputField& Field() { return *Find("PadrinoInputField")->GetComponent<InputField>(); }
  bool AcceptUsable() { return Find("AcceptPadrinoButton")->GetComponent<Button>()->interactable; }
};

TEST_F(SponsorTest, ThePanelOpensUsableOnlyInsideTheLevelWindowAndWithoutACode) {
  struct Case {
    const char* level;
    bool usable;
  };
  // Both edges of the window are tried from each side: 19 and 61 lock the panel, 20 and 60 do not.
  // A level that is no number counts as outside, and the last case shows that a locked panel
  // becomes usable again.
  for (const Case& c :
       {Case{"19", false}, Case{"20", true}, Case{"60", true}, Case{"61", false}, Case{"x", false}, Case{"35", true}}) {
    HomeUI& home = Home(c.level);
    // Closed first, so that finding the panel shown proves this click opened it.
    home.ClosePanel("PadrinoPanel");
    Find("PadrinoButton")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Shown("PadrinoPanel")) << c.level;
    EXPECT_EQ(Field().interactable, c.usable) << c.level;
    EXPECT_EQ(AcceptUsable(), c.usable) << c.level;
  }
  // A stored code shows, and stays, whatever the level.
  WriteKey(prefs, keys::Padrino, std::string("Mentor"));
  // 35 was usable in the table above, so here only the stored code can be what locks the field.
  HomeUI& home = Home("35");
  home.openpadrino();
  EXPECT_EQ(Field().text(), "Mentor");
  EXPECT_FALSE(Field().interactable);
  EXPECT_FALSE(AcceptUsable());
}

TEST_F(SponsorTest, ACodeIsTrimmedCheckedForLengthSentAndRewardedOnce) {
  struct Case {
    std::string typed;
    const char* message;  // nullptr: sent
  };
  const std::string thirty(30, 'k');
  // The first code has 7 characters as typed but 3 once trimmed, so its refusal shows that the
  // length is taken after trimming. 30 characters pass and 31 do not.
  for (const Case& c : {Case{"  abc  ", "Too short"}, Case{std::string(31, 'k'), "Too long"}, Case{"ñandú", nullptr},
                        Case{thirty, nullptr}}) {
    SCOPED_TRACE(c.typed);
    HomeUI& home = Home("30");
    WriteKey(prefs, keys::Padrino, std::string());
    home.openpadrino();
    Field().SetText(c.typed);
    // The backend's count runs on through the cases, so each compares with the count just before
    // its own send.
    const int sent = backend.Count(events::SetSponsor.key);
    if (c.message == nullptr) backend.ReplyError(events::SetSponsor.key);
    home.SetSponsor();
    Frames(2);
    if (c.message != nullptr) {
      EXPECT_EQ(TextOf("PadrinoErrorMsg"), c.message);
      EXPECT_EQ(backend.Count(events::SetSponsor.key), sent);
    } else {
      EXPECT_EQ(backend.Count(events::SetSponsor.key), sent + 1);
      EXPECT_EQ(TextOf("PadrinoErrorMsg"), "Not accepted") << "the refusal, for a new try";
      EXPECT_TRUE(Field().interactable);
      EXPECT_EQ(ReadKey(prefs, keys::Padrino), "");
      EXPECT_EQ(home.player.lvCoins, "0");
    }
  }

  // Carries on in the panel that the last refused case left open and usable. The balances are "0"
  // again, so the amounts below are the whole reward of one accepted code.
  HomeUI& home = Home("30");
  Field().SetText("  Mentor ");
  backend.Reply(events::SetSponsor.key);
  Find("AcceptPadrinoButton")->GetComponent<Button>()->Click();
  Frames(2);
  const RecordedRequest* request = backend.LastRequest(events::SetSponsor.key);
  EXPECT_EQ(request->Text("Alias"), "Mentor");
  EXPECT_EQ(request->Text("Flag"), "es");
  EXPECT_EQ(ReadKey(prefs, keys::Padrino), "Mentor") << "the trimmed code, not the typed text";
  EXPECT_EQ(home.player.lvCoins, "200000");
  EXPECT_EQ(home.player.lvPCoins, "50");
  EXPECT_EQ(TextOf("PadrinoErrorMsg"), "");
  EXPECT_FALSE(Shown("PadrinoPanel"));
  EXPECT_FALSE(Field().interactable);
}

TEST_F(SponsorTest, TheSponsoredPlayersAreRankingKindThirteen) {
  HomeUI& home = Home("30");
  // Left unanswered, so the checks see the panel as the click alone sets it up.
  backend.NeverReply(events::ListSponsor.key);
  Find("SponsoredButton")->GetComponent<Button>()->Click();
  Frames(2);
  EXPECT_EQ(home.rankings.RankType, 13);
  EXPECT_EQ(TextOf("EventHelpText"), "My sponsored");
  EXPECT_TRUE(Shown("EventHelpPanel"));
  EXPECT_EQ(backend.Count(events::ListSponsor.key), 1);
}

}  // namespace
}  // namespace tri::test
