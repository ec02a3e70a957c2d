/*
 * Drives the club screen's logo picker through its own buttons and checks the grid of cells, the
 * preview, the stored logo and the request sent to the scripted backend. Each test puts the club's
 * data into the preferences, opens the club screen and clicks objects found by name. A tap changes
 * only the preview and the pending choice; the OK button sends that choice, and the stored logo
 * changes once an accepting reply has been handled in later frames. Tests therefore run frames
 * between a click and the checks on its outcome.
 */
#include "shop/logo_picker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "protocol/events/shop.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

// The logo picker of the club screen, on a scripted backend. The player "me" is in the club
// "c-1".
class LogoPicker : public HomeFixture {
 protected:
  // Tests that script no reply get an accepted save; a refusal must be scripted before the OK
  // click, because the request leaves during that click.
  LogoPicker() { backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess); }

  // Starts the home once and rewrites all four club keys on each call, so table cases can share
  // one home without inheriting the previous case's club. The default rank "1" is enough to show
  // the change button that Open clicks.
  HomeUI& InClub(const char* rank = "1", const char* club = "c-1", const char* leader = "boss") {
    if (home_ == nullptr) home_ = &StartHome();
    HomeUI& home = *home_;
    home.player.lvUI = "me";
    WriteKey(prefs, keys::Club, std::string("Eagles"));
    WriteKey(prefs, keys::ClubID, std::string(club));
    WriteKey(prefs, keys::ClubLiderID, std::string(leader));
    WriteKey(prefs, keys::ClubStatus, std::string(rank));
    return home;
  }
  void Open(HomeUI& home) {
    home.OpenClub();
    Click("ChangeLogoButton");
    Frames(2);
  }
  // A failed assertion here returns from Click only, and the calling test carries on.
  void Click(std::string_view name) { ASSERT_TRUE(Find(name)->GetComponent<Button>()->Click()) << name; }
  std::string Sprite(std::string_view name) {
    GameObject* object = Find(name);
    return object != nullptr && object->GetComponent<Image>() != nullptr ? object->GetComponent<Image>()->sprite
                                                                         : "<none>";
  }
  // Stops at the first missing or inactive cell, so an inactive cell left from a longer grid ends
  // the list instead of adding a stale name.
  std::vector<std::string> Cells() {
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
      GameObject* cell = Find("LogoCell[" + std::to_string(i) + "]");
      if (cell == nullptr || !cell->activeInHierarchy()) break;
      names.push_back(cell->GetComponent<LogoElemUI>()->TManager->nombre);
    }
    return names;
  }
  static std::vector<std::string> Common() {
    std::vector<std::string> logos;
    for (int j = 0; j <= 18; ++j) logos.push_back("Club" + std::to_string(j));
    return logos;
  }
  // Takes the first list by value, so appending leaves the caller's list unchanged.
  static std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
  }

  HomeUI* home_ = nullptr;
};

// Each position in the reserved list that holds the club's id yields the logo with that number:
// "c-1" at 0 and 3 gives ClubE0 and ClubE3, followed by the 19 common ones. The comparison is
// plain equality, so an empty club id matches an empty entry, while "c-9" does not. Positions past
// 10 yield nothing.
TEST_F(LogoPicker, TheGridShowsTheClubsReservedLogosBeforeTheCommonOnes) {
  const struct {
    const char* what;
    const char* club;
    std::vector<std::string> reserved;
    std::vector<std::string> cells;
  } cases[] = {
      {"positions 0 and 3", "c-1", {"c-1", "c-2", "c-3", "c-1"}, Then({"ClubE0", "ClubE3"}, Common())},
      {"no club", "", {"c-1", "c-2"}, Common()},
      {"no club, an empty entry", "", {"c-1", "", "c-2"}, Then({"ClubE1"}, Common())},
      {"not listed", "c-9", {"c-1", ""}, Common()},
      {"12 positions: 11 kept", "c-1", std::vector<std::string>(12, "c-1"),
       Then({"ClubE0", "ClubE1", "ClubE2", "ClubE3", "ClubE4", "ClubE5", "ClubE6", "ClubE7", "ClubE8", "ClubE9",
             "ClubE10"},
            Common())},
  };
  for (const auto& c : cases) {
    HomeUI& home = InClub("1", c.club);
    home.config.LExcl = c.reserved;
    Open(home);
    EXPECT_TRUE(Shown("LogoPanel")) << c.what;
    EXPECT_EQ(Cells(), c.cells) << c.what;
    EXPECT_EQ(Sprite("LogoCell[0]/LogoElem"), "Kesu/Club/" + c.cells[0]) << c.what;
    // The extra parentheses keep the preprocessor from splitting the braced colour at its commas.
    EXPECT_EQ(Find("LogoCell[0]")->GetComponent<Image>()->color, (Color{144 / 255.0f, 144 / 255.0f, 144 / 255.0f, 1}));
  }
}

TEST_F(LogoPicker, TheChangeButtonIsTheLeadersAndSubLeadersOnly) {
  const struct {
    const char* rank;
    const char* leader;
    bool shown;
  } cases[] = {{"0", "me", true}, {"1", "boss", true}, {"2", "boss", false}, {"", "boss", false}};
  for (const auto& c : cases) {
    HomeUI& home = InClub(c.rank, "c-1", c.leader);
    // The screen is opened anew for each case, after the keys have changed, so that the button's
    // visibility is decided from the current rank and leader.
    home.OpenClub();
    EXPECT_EQ(Shown("ChangeLogoButton"), c.shown) << "rank '" << c.rank << "'";
  }
}

TEST_F(LogoPicker, ATapPreviewsTheLogoAndTheAcceptedSaveShowsItOnTheClubScreen) {
  HomeUI& home = InClub();
  Open(home);
  EXPECT_EQ(Sprite("CLogoClub"), "Kesu/Club/Club0") << "without a stored logo the preview shows the first";
  Click("LogoCell[7]/Button");
  EXPECT_EQ(Sprite("CLogoClub"), "Kesu/Club/Club7");
  EXPECT_EQ(home.shop.CALogoTx, "Club7");
  EXPECT_EQ(ReadKey(prefs, keys::ClubImg), "Club0") << "nothing is kept before the OK";
  Click("OKChangeLogoButton");
  EXPECT_FALSE(Shown("LogoPanel")) << "the picker closes at once";
  // The request is already recorded before a frame has run; its reply is handled in the frames
  // below.
  const RecordedRequest* sent = backend.LastRequest(events::SaveLogo.key);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Text("Logo"), "Club7");
  Frames(2);
  EXPECT_EQ(ReadKey(prefs, keys::ClubImg), "Club7");
  EXPECT_EQ(Sprite("ClubLogoImg"), "Kesu/Club/Club7");

  // The last tap survives the next opening, whose preview shows the club's logo.
  Open(home);
  EXPECT_EQ(Sprite("CLogoClub"), "Kesu/Club/Club7");
  EXPECT_EQ(home.shop.CALogoTx, "Club7");
}

TEST_F(LogoPicker, ARefusedSaveKeepsThePreviousLogoEverywhere) {
  HomeUI& home = InClub();
  WriteKey(prefs, keys::ClubImg, std::string("Club3"));
  Open(home);
  EXPECT_EQ(Sprite("CLogoClub"), "Kesu/Club/Club3");
  backend.ReplyError(events::SaveLogo.key);
  Click("LogoCell[9]/Button");
  Click("OKChangeLogoButton");
  Frames(2);
  EXPECT_EQ(ReadKey(prefs, keys::ClubImg), "Club3");
  EXPECT_EQ(Sprite("ClubLogoImg"), "Kesu/Club/Club3");
  EXPECT_FALSE(home.flags.dontsave) << "a refusal is no lost connection";
  // Club9 was tapped and refused, so a preview of Club3 proves that opening reads the stored logo,
  // not the last tap.
  Open(home);
  EXPECT_EQ(Sprite("CLogoClub"), "Kesu/Club/Club3") << "the reopened preview shows the club's logo";
}

TEST_F(LogoPicker, AnOKWithoutATapSendsNothingAndCloses) {
  HomeUI& home = InClub();
  Open(home);
  Click("OKChangeLogoButton");
  Frames(2);
  EXPECT_FALSE(Shown("LogoPanel"));
  // Counted after two frames, so a request sent late would be noticed too.
  EXPECT_EQ(backend.Count(events::SaveLogo.key), 0);
  EXPECT_EQ(ReadKey(prefs, keys::ClubImg), "Club0");
}

}  // namespace
}  // namespace tri::test
