// The window's layout data: the shipped file reads, every label it names is in the texts table
// in every language, and a malformed file is refused with the file and the entry named.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/frame_driver.h"
#include "app/window/game_window.h"
#include "app/window/layout.h"
#include "platform/localization/localization_table.h"
#include "support/temp_dir.h"

namespace tri::test {
namespace {

// Both files come from the source tree, so an edit to the shipped layout or texts can fail this
// test with no change to the code.
TEST(WindowLayout, TheShippedLayoutReadsAndNamesOnlyTextsOfTheTable) {
  std::string error;
  // Load reports failure through an empty result and a reason in `error`. The ASSERT below it
  // stops the test there, since every later line dereferences `layout`.
  const auto layout = WindowLayout::Load(SourceDir() / "data" / "layout" / "screens.json", error);
  ASSERT_TRUE(layout) << error;
  EXPECT_TRUE(layout->IsPopup("BackPanel"));
  EXPECT_FALSE(layout->IsPopup("MenuBar"));
  EXPECT_TRUE(layout->IsPopup("APanelNoEntryNames")) << "a new root opens as a pop-up";
  EXPECT_EQ(layout->LabelKey("StorePanelCloseButton"), "Cerrar");
  // A button without a label entry yields an empty key rather than an error.
  EXPECT_EQ(layout->LabelKey("NoSuchButton"), "");

  LocalizationTable texts;
  ASSERT_TRUE(texts.Load(SourceDir() / "data" / "lang" / "texts.tsv", &error)) << error;
  // Every label key is checked against every language, so a key added to the layout needs a
  // non-empty text in each of them.
  for (const std::string& key : layout->labelKeys()) {
    EXPECT_TRUE(texts.Has(key)) << key << " is not in the texts table";
    for (const std::string& language : texts.languages()) {
      // Get takes no language and reads the current one, so the switch must come first; if it
      // failed, the check below would test the wrong language.
      ASSERT_TRUE(texts.SetCurrentLanguage(language));
      EXPECT_FALSE(texts.Get(key).empty()) << key << " is empty in " << language;
    }
  }
}

// Messages are compared whole, so rewording one in the parser means changing it here too.
TEST(WindowLayout, AMalformedFileIsRefusedNamingTheFileAndTheEntry) {
  struct Case {
    std::string json;
    std::string error;
  };
  // A message runs from the file to the list and its zero-based index, the quoted name if there is
  // one, the key and the reason. In the second anchors case 1.5 is the fourth share, hence
  // anchors[3]. In the third, B has left and right both at 0.5, a width of zero, which is refused
  // just as a negative one would be.
  const std::vector<Case> cases = {
      {"{", "screens.json: not valid JSON"},
      {R"({"screens": [{"name": "Header", "anchors": [0, 0, 1]}]})",
       "screens.json: screens[0] \"Header\": anchors: must be four shares of the frame: [left, top, right, bottom]"},
      {R"({"screens": [{"name": "Header", "anchors": [0, 0, 1, 1.5]}]})",
       "screens.json: screens[0] \"Header\": anchors[3]: must lie between 0 and 1"},
      {R"({"screens": [{"name": "A", "anchors": [0, 0, 1, 1]}, {"name": "B", "anchors": [0.5, 0, 0.5, 1]}]})",
       "screens.json: screens[1] \"B\": anchors: the right and bottom edges must lie beyond the left and top ones"},
      {R"({"screens": [{"anchors": [0, 0, 1, 1]}]})", "screens.json: screens[0]: needs a \"name\" (an object's name)"},
      {R"({"screens": [{"name": "A", "anchors": [0, 0, 1, 1], "flow": "spiral"}]})",
       "screens.json: screens[0] \"A\": flow: must be \"column\", \"row\", \"grid\" or \"stack\""},
      {R"({"panels": [{"name": "Links", "flow": "row", "columns": 3}]})",
       "screens.json: panels[0] \"Links\": columns: belongs to a grid"},
      {R"({"panels": [{"name": "Links", "colour": "red"}]})",
       "screens.json: panels[0] \"Links\": unknown key \"colour\""},
      {R"({"screens": [{"name": "A", "anchors": [0, 0, 1, 1]}], "popups": ["A"]})",
       "screens.json: popups[0] \"A\": is placed as a screen too"},
      {R"({"labels": {"HomeButton": 3}})", "screens.json: labels \"HomeButton\": must name a key of the texts table"},
      {R"({"sheet": {"width": 2}})", "screens.json: sheet: width: must lie between 0.2 and 1"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Parse works on the text it is given; "screens.json" is only the name that opens the message,
    // and no such file exists here.
    EXPECT_FALSE(WindowLayout::Parse(c.json, "screens.json", error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

// A list names its rows by the template's name and the row's index: the entry of the template's
// name places the children of every row; a name that only looks alike keeps the default.
TEST(WindowLayout, ARowsEntryServesEveryRowOfItsList) {
  std::string error;
  const auto layout = WindowLayout::Parse(
      R"({"panels": [{"name": "Row", "flow": "grid", "columns": 3}, {"name": "Row[1]", "flow": "row"}]})",
      "screens.json", error);
  ASSERT_TRUE(layout) << error;
  struct Case {
    const char* name;
    const FlowRule* rule;
  };
  // The rules are compared by address below, so Panel must hand out the layout's own entry and not
  // a copy, and `layout` must outlive these pointers.
  const FlowRule* grid = layout->Panel("Row");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->flow, Flow::Grid);
  // "Row[12]" has no entry of its own, so it falls back to "Row". "Rows[0]" has a different name
  // before its bracket, while "Row[0" and "Row]" each lack one bracket, so none of the three
  // counts as a row of "Row".
  const Case cases[] = {{"Row[0]", grid},     {"Row[12]", grid},  {"Row[1]", layout->Panel("Row[1]")},
                        {"Rows[0]", nullptr}, {"Row[0", nullptr}, {"Row]", nullptr}};
  for (const Case& c : cases) EXPECT_EQ(layout->Panel(c.name), c.rule) << c.name;
  // The table above takes its expected rule for "Row[1]" from Panel itself, so only the flow shows
  // which entry was found: row for its own, grid for the template's.
  EXPECT_EQ(layout->Panel("Row[1]")->flow, Flow::Row) << "a row's own entry comes first";
}

TEST(WindowLayout, AWindowWithAMalformedLayoutDoesNotOpenAndSaysWhy) {
  // The final 0 keeps a driver already set in the environment; otherwise the window needs no
  // display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  TempDir resources;
  std::filesystem::create_directories(resources.path() / "layout");
  // The unnamed stream closes at the end of this statement, so the file is complete on disk before
  // Open reads it.
  std::ofstream(resources.path() / "layout" / "screens.json") << R"({"screens": [{"name": "Header"}]})";
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  ServicesConfig config;
  config.webRoot = resources.path();
  PlatformServices services{engine, config};
  WindowOptions options;
  options.resourcesDir = resources.path();
  std::string error;
  // Open returns null instead of throwing, and its message carries the full path of the file under
  // `resourcesDir`.
  EXPECT_EQ(GameWindow::Open(engine, services, options, error), nullptr);
  EXPECT_EQ(error,
            (resources.path() / "layout" / "screens.json").string() + ": screens[0] \"Header\": needs \"anchors\"");
}

// The console's screenshot command and the pictures after each show: PNG files of the
// window's size, drawn offscreen.
TEST(WindowCamera, TheConsoleSavesTheWindowsFrameOnDemandAndAfterEachShow) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  TempDir folder;
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  // The scene must be registered under its name before LoadScene can ask for it.
  engine.RegisterScene("One", [](Scene& scene) { scene.Add("Title").AddComponent<Text>("Hello"); });
  engine.LoadScene("One");
  ServicesConfig config;
  config.webRoot = folder.path();
  PlatformServices services{engine, config};
  ManualFrameDriver frames{engine, clock, services};
  std::ostringstream out;
  {
    Console console(engine, frames, services, out);
    console.SetScreenshot(OpenWindowCamera(engine, services, SourceDir() / "data", nullptr));
    // The shows go to a subfolder this test never creates itself.
    console.SetShowScreenshots(folder.path() / "shows");
    frames.RunFrames(2);
    const auto picture = folder.path() / "one.png";
    ASSERT_TRUE(console.Execute("screenshot " + picture.string()).ok());
    // The pictures of shows have their own count: the screenshot taken before does not use up a
    // number, so these two become 001 and 002.
    ASSERT_TRUE(console.Execute("show").ok());
    ASSERT_TRUE(console.Execute("show").ok());
    for (const auto& file :
         {picture, folder.path() / "shows" / "show-001.png", folder.path() / "shows" / "show-002.png"}) {
      int w = 0, h = 0, channels = 0;
      // stbi_info reads the size from the image's header without decoding its pixels, so what was
      // drawn is not compared.
      ASSERT_EQ(stbi_info(file.c_str(), &w, &h, &channels), 1) << file;
      // The expected size comes from default options, so it follows a change of those defaults.
      EXPECT_EQ(w, WindowOptions{}.width) << file;
      EXPECT_EQ(h, WindowOptions{}.height) << file;
    }
    // The folders "no/such" do not exist, so the file cannot be created; the command must answer
    // with a failed result that says so.
    const CommandResult unwritable =
        console.Execute("screenshot " + (folder.path() / "no" / "such" / "x.png").string());
    EXPECT_FALSE(unwritable.ok());
    EXPECT_NE(unwritable.message.find("cannot write"), std::string::npos) << unwritable.message;
  }
}

}  // namespace
}  // namespace tri::test
