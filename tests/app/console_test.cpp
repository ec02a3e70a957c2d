/*
 * Checks how the console parses a command line, finds the object it names, and acts on widgets,
 * frames and the application state. Most tests run lines against the fixture's small scene and
 * then look at the CommandResult, the widgets, or events gathered by handlers. The error table
 * pairs each faulty line with its exact message and confirms that the scene is left as it was
 * built. Later tests change the scene or the engine first, to reach cases the fixed layout does
 * not have.
 */
#include "app/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

#include "console_fixture.h"

namespace tri::test {
namespace {

struct ErrorCase {
  std::string_view line;
  std::string_view message;
};

// Shows the command line in GoogleTest's failure output in place of a dump of the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ConsoleErrorTest : public ConsoleTest, public testing::WithParamInterface<ErrorCase> {};

// After each faulty line the whole scene is compared with the values the fixture's Build gave it,
// so a command that acts first and complains afterwards fails here. A new widget in the fixture
// needs its own check in this list.
TEST_P(ConsoleErrorTest, ReportsTheMistakeAndChangesNothing) {
  const CommandResult result = Run(GetParam().line);
  EXPECT_EQ(result.status, CommandStatus::Error);
  EXPECT_EQ(result.message, GetParam().message);

  EXPECT_EQ(goClicks, 0);
  EXPECT_EQ(lockedClicks, 0);
  EXPECT_FLOAT_EQ(Widget<Slider>("Panel/Volume").value(), 0.25f);
  EXPECT_EQ(Widget<InputField>("Panel/Code").text(), "ABC");
  EXPECT_EQ(Widget<InputField>("Panel/Name").text(), "");
  EXPECT_TRUE(Widget<Toggle>("Panel/Sound").isOn());
  // A scroll view holds -1 until a row is asked for, so row 0 stays distinguishable from no
  // request.
  EXPECT_EQ(Widget<ScrollView>("Panel/List").lastScrolledIndex, -1);
  // A refused wait or frames command must not run even one frame before it reports the error.
  EXPECT_EQ(engine.frameCount(), 0u);
  EXPECT_FALSE(engine.app().quitRequested());
  // The error text travels only in the result; printing it is left to the caller of Execute.
  EXPECT_TRUE(out.str().empty());
}

// The table fixes which check answers first. An argument count that does not fit gives the usage
// line, text that is no finite number is refused as such, and only then is the range checked:
// "wait soon" is not a number, while "wait 1e12" is one but too large. Range messages repeat the
// number as it was typed. Command names are case-sensitive, and an inactive object gets a longer
// message than one that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleErrorTest,
    testing::Values(
        ErrorCase{"jump Go", "unknown command 'jump' (help lists the commands)"},
        ErrorCase{"Click Go", "unknown command 'Click' (help lists the commands)"},
        ErrorCase{"click Nobody", "no active object named 'Nobody'"},
        ErrorCase{"click Panel/Nobody", "no active object named 'Panel/Nobody'"},
        ErrorCase{"click Secret", "no active object named 'Secret' (an object of that name exists but is inactive)"},
        ErrorCase{"click Hidden/Secret",
                  "no active object named 'Hidden/Secret' (an object of that name exists but is inactive)"},
        ErrorCase{"click Locked", "button 'Locked' is not interactable"},
        ErrorCase{"click Title", "'Title' has no button"}, ErrorCase{"type Title abc", "'Title' has no input field"},
        ErrorCase{"type Code abc", "input field 'Code' is read-only"},
        ErrorCase{"slide Title 0.5", "'Title' has no slider"}, ErrorCase{"slide Volume abc", "'abc' is not a number"},
        ErrorCase{"slide Volume 0.5x", "'0.5x' is not a number"},
        ErrorCase{"slide Volume 0,5", "'0,5' is not a number"}, ErrorCase{"slide Volume nan", "'nan' is not a number"},
        ErrorCase{"slide Volume inf", "'inf' is not a number"},
        ErrorCase{"slide Volume 1.5", "1.5 is outside the range of slider 'Volume' (0..1)"},
        ErrorCase{"slide Volume -0.1", "-0.1 is outside the range of slider 'Volume' (0..1)"},
        ErrorCase{"toggle Go", "'Go' has no toggle"}, ErrorCase{"scroll Title 2", "'Title' has no scroll view"},
        ErrorCase{"scroll List -1", "'-1' is not a row index (a whole number from 0)"},
        ErrorCase{"scroll List 1.5", "'1.5' is not a row index (a whole number from 0)"},
        ErrorCase{"scroll List 99999999999", "'99999999999' is not a row index (a whole number from 0)"},
        ErrorCase{"wait soon", "'soon' is not a number"},
        ErrorCase{"wait -1", "wait takes 0 to 604800 seconds, not -1"},
        ErrorCase{"wait 1e12", "wait takes 0 to 604800 seconds, not 1e12"},
        ErrorCase{"frames 2.5", "'2.5' is not a whole number"},
        ErrorCase{"frames -3", "frames takes 0 to 10000000 frames, not -3"}, ErrorCase{"click", "usage: click NAME"},
        ErrorCase{"screenshot", "usage: screenshot FILE"},
        ErrorCase{"screenshot shot.png", "no window to take a picture of"},
        ErrorCase{"click Go Locked", "usage: click NAME"}, ErrorCase{"type Name", "usage: type NAME TEXT"},
        ErrorCase{"slide Volume", "usage: slide NAME VALUE"}, ErrorCase{"scroll List", "usage: scroll NAME INDEX"},
        ErrorCase{"wait", "usage: wait SECONDS"}, ErrorCase{"back now", "usage: back"},
        ErrorCase{"quit now", "usage: quit"}, ErrorCase{"show Panel", "usage: show"},
        ErrorCase{"notifications all", "usage: notifications"}, ErrorCase{"links now", "usage: links"},
        ErrorCase{"ads all", "usage: ads"}, ErrorCase{"adok now", "usage: adok"},
        ErrorCase{"adclose", "no advert is showing"}, ErrorCase{"adclose now", "usage: adclose"},
        ErrorCase{"shares all", "usage: shares"}, ErrorCase{"sounds 5", "usage: sounds"}),
    [](const testing::TestParamInfo<ErrorCase>& info) {
      // Test names may hold only letters, digits and underscores, so other characters become
      // underscores. The index in front keeps names distinct when two lines differ only in such
      // characters: "jump Go", the first case, becomes 0_jump_Go.
      std::string name = std::to_string(info.index) + "_";
      // The cast is needed because isalnum is undefined for negative values, which a plain char
      // outside ASCII can have.
      for (const char c : info.param.line) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// The arguments are all valid for these widgets, so the interactable flag is the only reason for
// refusal. Each message names the kind of widget as well as the object.
TEST_F(ConsoleTest, NonInteractableWidgetsRefuseTheirCommand) {
  Widget<Slider>("Panel/Volume").interactable = false;
  Widget<Toggle>("Panel/Sound").interactable = false;
  Widget<InputField>("Panel/Name").interactable = false;

  EXPECT_EQ(Run("slide Volume 0.5").message, "slider 'Volume' is not interactable");
  EXPECT_EQ(Run("toggle Sound").message, "toggle 'Sound' is not interactable");
  EXPECT_EQ(Run("type Name abc").message, "input field 'Name' is not interactable");
  EXPECT_FLOAT_EQ(Widget<Slider>("Panel/Volume").value(), 0.25f);
  EXPECT_TRUE(Widget<Toggle>("Panel/Sound").isOn());
  EXPECT_EQ(Widget<InputField>("Panel/Name").text(), "");
}

TEST_F(ConsoleTest, AnObjectDeactivatedAtRunTimeCanNoLongerBeClicked) {
  ASSERT_TRUE(Run("click Go").ok());
  // Only the parent is switched off. Go counts as inactive through it, and the first, successful
  // click stays the only one counted.
  engine.activeScene()->Find("Panel")->SetActive(false);
  EXPECT_EQ(Run("click Go").message, "no active object named 'Go' (an object of that name exists but is inactive)");
  EXPECT_EQ(goClicks, 1);
}

// Rows copied from one template share their names; the path `show` prints for the shown row
// must reach it, not stop at a hidden row of the same name.
TEST_F(ConsoleTest, APathThatShowListsReachesItsObjectPastAHiddenObjectOfTheSameName) {
  GameObject& shop = engine.activeScene()->Add("Shop");
  // The hidden row is added first, so a search that settles for the first child named Row would
  // end in the inactive branch and miss the visible button.
  GameObject& hidden_row = shop.AddChild("Row");
  hidden_row.AddChild("Buy").AddComponent<Button>();
  hidden_row.SetActive(false);
  int bought = 0;
  shop.AddChild("Row").AddChild("Buy").AddComponent<Button>().onClick.Add([&] { ++bought; });

  ASSERT_TRUE(Run("show").ok());
  // The line breaks on both sides pin the match to a complete line of the listing, so a longer
  // path that merely contains this one does not count.
  EXPECT_THAT(out.str(), testing::HasSubstr("\nShop/Row/Buy  [button]\n"));
  EXPECT_TRUE(Run("click Shop/Row/Buy").ok());
  EXPECT_EQ(bought, 1);
}

// The engine is built by hand because the fixture loads a scene in its constructor. Commands that
// look at objects fail without a scene, but waiting needs only the clock and the engine and still
// succeeds.
TEST(ConsoleWithoutScene, SaysThatNoSceneIsActive) {
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  PlatformServices services{engine, ServicesConfig{}};
  ManualFrameDriver driver{engine, clock, services};
  std::ostringstream out;
  Console console{engine, driver, services, out};
  EXPECT_EQ(console.Execute("click Go").message, "no scene is active");
  EXPECT_EQ(console.Execute("show").message, "no scene is active");
  EXPECT_TRUE(console.Execute("wait 1").ok());
}

TEST_F(ConsoleTest, ClickRunsTheButtonHandlersByNameOrPath) {
  EXPECT_TRUE(Run("click Go").ok());
  EXPECT_TRUE(Run("click Panel/Go").ok());
  // Tabs separate words as spaces do, and blanks around the command and its name are ignored.
  EXPECT_TRUE(Run("  click\tGo  ").ok());
  EXPECT_EQ(goClicks, 3);
  EXPECT_TRUE(out.str().empty());
}

// Text is added to what the field already holds. The fixture's validator returns 0 for a digit,
// which drops it, so "R2ita D3" arrives as "Rita D". The handler runs once per command, with the
// final text, and not once per character.
TEST_F(ConsoleTest, TypeSendsTheRestOfTheLineThroughTheFieldsFilter) {
  std::vector<std::string> changes;
  InputField& name = Widget<InputField>("Panel/Name");
  name.onValueChanged.Add([&](const std::string& text) { changes.push_back(text); });

  EXPECT_TRUE(Run("type Name R2ita D3").ok());
  EXPECT_EQ(name.text(), "Rita D");
  EXPECT_TRUE(Run("type Name  ñú  ").ok());  // one separator; the rest, spaces included, is typed
  EXPECT_EQ(name.text(), "Rita D ñú  ");
  EXPECT_THAT(changes, testing::ElementsAre("Rita D", "Rita D ñú  "));
}

TEST_F(ConsoleTest, SlideSetsTheValueAndNotifies) {
  std::vector<float> values;
  Slider& volume = Widget<Slider>("Panel/Volume");
  volume.onValueChanged.Add([&](float v) { values.push_back(v); });

  EXPECT_TRUE(Run("slide Volume 0.75").ok());
  // The values 1 and 0 are the ends of the slider's range, and both are accepted.
  EXPECT_TRUE(Run("slide Panel/Volume 1").ok());
  EXPECT_TRUE(Run("slide Volume 0").ok());
  EXPECT_THAT(values, testing::ElementsAre(0.75f, 1.0f, 0.0f));
}

TEST_F(ConsoleTest, SlideChecksTheSlidersOwnRange) {
  Slider& volume = Widget<Slider>("Panel/Volume");
  // The range is read from the slider at the time of the command. After this change 0.5, valid
  // under the fixture's 0..1, is refused, and the message shows the new limits.
  volume.minValue = 10;
  volume.maxValue = 20;
  EXPECT_TRUE(Run("slide Volume 15").ok());
  EXPECT_FLOAT_EQ(volume.value(), 15.0f);
  EXPECT_EQ(Run("slide Volume 0.5").message, "0.5 is outside the range of slider 'Volume' (10..20)");
}

// The toggle starts on, so two flips report false and then true. The scroll command hands the row
// to the view's handlers and records it; row 12 is accepted although the fixture gives the list no
// rows.
TEST_F(ConsoleTest, ToggleFlipsAndScrollAsksForTheRow) {
  std::vector<bool> toggles;
  std::vector<int> rows;
  Widget<Toggle>("Panel/Sound").onValueChanged.Add([&](bool on) { toggles.push_back(on); });
  Widget<ScrollView>("Panel/List").onScrollToIndex.Add([&](int row) { rows.push_back(row); });

  EXPECT_TRUE(Run("toggle Sound").ok());
  EXPECT_TRUE(Run("toggle Sound").ok());
  EXPECT_TRUE(Run("scroll List 0").ok());
  EXPECT_TRUE(Run("scroll List 12").ok());

  EXPECT_THAT(toggles, testing::ElementsAre(false, true));
  EXPECT_THAT(rows, testing::ElementsAre(0, 12));
  EXPECT_EQ(Widget<ScrollView>("Panel/List").lastScrolledIndex, 12);
}

TEST_F(ConsoleTest, BackIsSeenByExactlyTheNextFrame) {
  std::vector<bool> seen;
  // The update handler runs once per frame, so the list holds one entry for each of the three
  // frames. The back command runs no frame itself; the key press waits for the first frame and is
  // gone by the second.
  engine.AddUpdate([&](double) { seen.push_back(engine.app().backKeyDown()); });
  ASSERT_TRUE(Run("back").ok());
  ASSERT_TRUE(Run("frames 3").ok());
  EXPECT_THAT(seen, testing::ElementsAre(true, false, false));
}

TEST_F(ConsoleTest, PauseAndResumeSendTheGameToTheBackgroundAndBack) {
  std::vector<bool> events;
  engine.app().onPause.Add([&](bool paused) { events.push_back(paused); });
  EXPECT_TRUE(Run("pause").ok());
  EXPECT_TRUE(engine.app().paused());
  EXPECT_TRUE(Run("pause").ok());  // already in the background: nothing new happens
  EXPECT_TRUE(Run("resume").ok());
  EXPECT_FALSE(engine.app().paused());
  // Two pauses and one resume give just two events, since handlers hear of changes and not of
  // commands.
  EXPECT_THAT(events, testing::ElementsAre(true, false));
}

TEST_F(ConsoleTest, OfflineAndOnlineSetTheNetworkReachability) {
  // Going offline first ensures that the reachable state checked at the end comes from the online
  // command.
  EXPECT_TRUE(Run("offline").ok());
  EXPECT_FALSE(engine.app().reachable());
  EXPECT_TRUE(Run("online").ok());
  EXPECT_TRUE(engine.app().reachable());
}

TEST_F(ConsoleTest, QuitRunsTheQuitHandlersOnce) {
  int quits = 0;
  engine.app().onQuit.Add([&] { ++quits; });
  // Quit has a status of its own, so the caller can tell it from an ordinary success and stop
  // reading commands. The handlers have already run when Execute returns; no further frame is
  // needed.
  EXPECT_EQ(Run("quit").status, CommandStatus::Quit);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(engine.app().quitDone());
}

TEST_F(ConsoleTest, CommentsAndBlankLinesDoNothing) {
  // The commented lines hold a command that would raise goClicks if it ran. The last entry covers
  // a line that still carries its carriage return and line feed.
  for (std::string_view line : {"", "   ", "# click Go", "   # click Go", "\r\n"}) {
    EXPECT_EQ(Run(line).status, CommandStatus::Ok) << line;
  }
  EXPECT_EQ(goClicks, 0);
  EXPECT_TRUE(out.str().empty());
}

TEST_F(ConsoleTest, HelpListsEveryCommand) {
  ASSERT_TRUE(Run("help").ok());
  // The two spaces before and the one after tie each entry to its own place in the listing, so
  // "show" cannot be satisfied by a longer word. The list is kept by hand: a command added to the
  // console is not checked here until it is added too.
  for (std::string_view command : {"show",
                                   "click NAME",
                                   "type NAME TEXT",
                                   "slide NAME VALUE",
                                   "toggle NAME",
                                   "scroll NAME INDEX",
                                   "back",
                                   "pause",
                                   "resume",
                                   "quit",
                                   "wait SECONDS",
                                   "frames N",
                                   "offline",
                                   "online",
                                   "notifications",
                                   "links",
                                   "ads",
                                   "adfail [TEXT]",
                                   "adok",
                                   "adclose",
                                   "shares",
                                   "sounds",
                                   "help"}) {
    EXPECT_THAT(out.str(), testing::HasSubstr(std::string("  ") + std::string(command) + " ")) << command;
  }
}

}  // namespace
}  // namespace tri::test
