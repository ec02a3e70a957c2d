/*
 * Checks the console commands that report on and steer the simulated platform services:
 * notifications, links, adverts, shares and sounds. The tests act on a service directly, run a
 * command through the fixture's Run, and compare the complete text in the shared output stream.
 * Because output accumulates there, a test either clears the stream between commands or expects
 * the listings one after another. Due times and advert loading depend on the manual clock, which
 * stands still until a test advances it or runs a wait or frames command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "console_fixture.h"

namespace tri::test {
namespace {

// Both views point at string literals, which outlive the test run, so the parameters can be copied
// freely.
struct ListingCase {
  std::string_view line;
  std::string_view output;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// failure messages. It has to stay in the namespace of ListingCase to be found.
void PrintTo(const ListingCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

// The delay counts in seconds from the moment of scheduling. An empty id leaves the choice to the
// service, which then makes one from its prefix and a number.
LocalNotification Notification(std::string id, std::string title, std::string body, double delay) {
  LocalNotification notification;
  notification.id = std::move(id);
  notification.title = std::move(title);
  notification.body = std::move(body);
  notification.fireAfterSeconds = delay;
  return notification;
}

// The fixture is built anew for each parameter, so every listing is read from services that
// nothing has used yet.
class EmptyRecordTest : public ConsoleTest, public testing::WithParamInterface<ListingCase> {};

TEST_P(EmptyRecordTest, SaysThatThereIsNothingYet) {
  ASSERT_TRUE(Run(GetParam().line).ok());
  EXPECT_EQ(out.str(), GetParam().output);
}

// The command itself serves as the test name. That works while each line is one distinct
// alphanumeric word; a line with a space or a repeated line would need another naming rule, like
// the one in the console error cases.
INSTANTIATE_TEST_SUITE_P(Cases, EmptyRecordTest,
                         testing::Values(ListingCase{"notifications", "no notifications scheduled\n"},
                                         ListingCase{"links", "no links opened\n"},
                                         ListingCase{"ads", "advert loads succeed\nno adverts\n"},
                                         ListingCase{"shares", "no shares\n"},
                                         ListingCase{"sounds", "music: none\neffects played: 0\n"}),
                         [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.line); });

TEST_F(ConsoleTest, NotificationsListsEachWithItsDueTimeOnTheEngineClock) {
  LocalNotifications& notifications = services.notifications();
  // The clock starts at midnight, so a delay of 3600 s is due at 01:00:00. After the 10 s advance
  // below, 3590 s remain, while the 0.5 s one is 9.5 s overdue and still listed.
  notifications.Schedule(Notification("", "Energy full", "Come back\nand train", 3600));
  notifications.Schedule(Notification("race day", "Race", "Starts", 0.5));
  notifications.Schedule(Notification("gone", "Gone", "", 60));
  ASSERT_TRUE(notifications.Cancel("gone"));
  clock.AdvanceSeconds(10);

  ASSERT_TRUE(Run("notifications").ok());
  // The generated id prints bare, but "race day" is quoted because of its space. The line break in
  // the body prints as a backslash and n, so each notification keeps to one line. The cancelled
  // one does not appear.
  EXPECT_EQ(out.str(), notifications.idPrefix() +
                           "1  due 2026-01-01T01:00:00.000Z, in 3590 s  \"Energy full\"  \"Come back\\nand train\"\n"
                           "\"race day\"  due 2026-01-01T00:00:00.500Z, 9.5 s ago  \"Race\"  \"Starts\"\n");
}

TEST_F(ConsoleTest, LinksArePrintedAsTheyOpenAndListedAfterwards) {
  services.links().Open("https://example.test/terms");
  services.links().Open("javascript:alert(1)");  // refused: neither printed nor listed
  services.links().Open("mailto:support@example.test");
  // No command has run yet: the console prints each link during the Open call itself.
  EXPECT_EQ(out.str(), "link: https://example.test/terms\nlink: mailto:support@example.test\n");

  out.str("");
  ASSERT_TRUE(Run("links").ok());
  EXPECT_EQ(out.str(), "https://example.test/terms\nmailto:support@example.test\n");
}

// Links may hold what the opener lets through but a terminal acts on: the C1 controls and the
// direction marks. They print quoted and escaped, in the line and in the listing.
TEST_F(ConsoleTest, LinksThatATerminalWouldActOnPrintEscaped) {
  services.links().Open(
      "https://example.test/\xe2\x80\xae"
      "gnp.exe");
  // The literal is split because a \x escape takes in every hex digit that follows. In one piece,
  // the 2 of "2J" would become part of the escape.
  services.links().Open(
      "https://example.test/\xc2\x9b"
      "2J");
  EXPECT_EQ(out.str(),
            "link: \"https://example.test/\\u{202e}gnp.exe\"\n"
            "link: \"https://example.test/\\u{9b}2J\"\n");
  out.str("");
  ASSERT_TRUE(Run("links").ok());
  EXPECT_EQ(out.str(), "\"https://example.test/\\u{202e}gnp.exe\"\n\"https://example.test/\\u{9b}2J\"\n");
}

// The opener keeps the console's printer; a link opened after the console went must not reach it.
TEST(ConsoleLifetime, ALinkOpenedAfterTheConsoleHasGoneIsOnlyRecorded) {
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  PlatformServices services{engine, ServicesConfig{}};
  ManualFrameDriver driver{engine, clock, services};
  {
    // The services are declared outside this block and outlive both locals. The console is
    // declared last, so it is destroyed before the stream it writes to.
    std::ostringstream out;
    Console console{engine, driver, services, out};
  }
  EXPECT_EQ(services.links().Open("https://example.test/"), LinkResult::Opened);
  EXPECT_THAT(services.links().opened(), testing::ElementsAre("https://example.test/"));
}

TEST_F(ConsoleTest, AdsListsEveryAdvertWithItsState) {
  AdsService& ads = services.ads();
  // The listing follows the order of creation. The interstitial has an empty unit name, which
  // prints as a quoted empty string, and is never loaded, so it stays idle in all three listings.
  auto video = ads.CreateRewardedAd("rewarded-1");
  auto interstitial = ads.CreateInterstitialAd("");
  auto banner = ads.CreateBanner("banner 1", AdSize::SmartBanner, AdPosition::Bottom);
  video->Load(AdRequest{});
  banner->Load(AdRequest{});
  banner->Show();

  // The stream is not cleared here, so the expected text holds three listings: during loading,
  // after the loads finish within the one-second wait, and after the banner is hidden.
  ASSERT_TRUE(Run("ads").ok());
  ASSERT_TRUE(Run("wait 1").ok());
  ASSERT_TRUE(Run("ads").ok());
  banner->Hide();
  ASSERT_TRUE(Run("ads").ok());

  // A 1080 x 1920 screen is 360 x 640 density-independent pixels: a 50 dp banner, 150 pixels.
  EXPECT_EQ(out.str(),
            "advert loads succeed\n"
            "rewarded video rewarded-1  loading\n"
            "interstitial \"\"  idle\n"
            "banner \"banner 1\"  loading  shown, appears once loaded  bottom  1080x150 px\n"
            "advert loads succeed\n"
            "rewarded video rewarded-1  loaded\n"
            "interstitial \"\"  idle\n"
            "banner \"banner 1\"  loaded  visible  bottom  1080x150 px\n"
            "advert loads succeed\n"
            "rewarded video rewarded-1  loaded\n"
            "interstitial \"\"  idle\n"
            "banner \"banner 1\"  loaded  hidden  bottom  1080x150 px\n");
}

TEST_F(ConsoleTest, AdfailMakesLoadsFailWithTheTextUntilAdok) {
  auto video = services.ads().CreateRewardedAd("unit");
  std::vector<std::string> failures;
  int loaded = 0;
  video->onFailedToLoad.Add([&](const std::string& error) { failures.push_back(error); });
  video->onLoaded.Add([&] { ++loaded; });

  // The rest of the line is the error text, so its spaces and comma reach the failure handler
  // unchanged.
  ASSERT_TRUE(Run("adfail No fill, try later").ok());
  video->Load(AdRequest{});
  ASSERT_TRUE(Run("wait 1").ok());
  ASSERT_TRUE(Run("ads").ok());
  EXPECT_THAT(out.str(), testing::StartsWith("advert loads fail\n"));

  ASSERT_TRUE(Run("adfail").ok());  // without a text the service gives its own
  video->Load(AdRequest{});
  ASSERT_TRUE(Run("wait 1").ok());

  ASSERT_TRUE(Run("adok").ok());
  // The same advert object is loaded again after two failures, which shows that a failed load does
  // not rule out a later one.
  video->Load(AdRequest{});
  ASSERT_TRUE(Run("wait 1").ok());

  EXPECT_THAT(failures, testing::ElementsAre("No fill, try later", "Simulated load failure"));
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(video->IsLoaded());
}

TEST_F(ConsoleTest, AdcloseEndsTheAdvertOnTheScreenWithoutAReward) {
  auto video = services.ads().CreateRewardedAd("unit");
  std::vector<std::string> seen;
  video->onOpening.Add([&] { seen.push_back("opening"); });
  video->onRewardEarned.Add([&](const AdReward&) { seen.push_back("reward"); });
  video->onClosed.Add([&] { seen.push_back("closed"); });
  video->Load(AdRequest{});
  ASSERT_TRUE(Run("wait 1").ok());
  video->Show();
  // The game is checked for being in the background only after a frame has run following Show.
  ASSERT_TRUE(Run("frames 1").ok());
  ASSERT_TRUE(engine.app().paused());

  ASSERT_TRUE(Run("adclose").ok());
  // The command itself brings the game back, before another frame runs. The order of events is
  // checked after one more frame, and no reward may appear between opening and closing.
  EXPECT_FALSE(engine.app().paused());
  ASSERT_TRUE(Run("frames 1").ok());
  EXPECT_THAT(seen, testing::ElementsAre("opening", "closed"));
  EXPECT_EQ(Run("adclose").message, "no advert is showing");
}

TEST_F(ConsoleTest, SharesListsEachTextAndItsScreenshot) {
  services.share().Share("My time: 1:02:03", ShareSheet::Screenshot::CurrentScreen);
  services.share().Share("Join \"us\"\n", ShareSheet::Screenshot::None);
  ASSERT_TRUE(Run("shares").ok());
  EXPECT_EQ(out.str(),
            "\"My time: 1:02:03\"  with a screenshot 1080x1920\n"
            "\"Join \\\"us\\\"\\n\"\n");
}

TEST_F(ConsoleTest, SoundsShowsTheMusicAndOnlyTheLastClips) {
  Audio& audio = services.audio();
  audio.PlayMusic("Theme");
  // Twelve effects are played, Click0 to Click11. The count reports all of them, but the listing
  // keeps the last ten, so the expected lines start at Click2.
  for (int i = 0; i < 12; ++i) audio.PlayEffect("Click" + std::to_string(i));
  audio.SetMusicMuted(true);

  ASSERT_TRUE(Run("sounds").ok());
  std::string expected = "music: Theme (playing, muted)\neffects played: 12\nlast clips, oldest first:\n";
  for (int i = 2; i < 12; ++i) expected += "  effect Click" + std::to_string(i) + "\n";
  EXPECT_EQ(out.str(), expected);

  out.str("");
  audio.StopMusic();
  audio.SetMusicMuted(false);
  ASSERT_TRUE(Run("sounds").ok());
  // A stopped track keeps its name in the report, and the muted note goes once the music is
  // unmuted.
  EXPECT_THAT(out.str(), testing::StartsWith("music: Theme (stopped)\n"));
}

}  // namespace
}  // namespace tri::test
