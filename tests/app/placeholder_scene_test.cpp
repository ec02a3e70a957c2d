/*
 * Drives the placeholder scene through console commands and compares the complete listing, so any
 * change to its widgets, their order or their texts shows up here. The scene is registered and
 * loaded before the console gets its first command.
 */
#include "app/placeholder_scene.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/console.h"
#include "app/frame_driver.h"
#include "platform/engine/widgets.h"

namespace tri::test {
namespace {

TEST(PlaceholderScene, TheButtonChangesTheTitleToTheClickedText) {
  LocalizationTable texts;
  texts.Set("PlaceholderTitle", "English", "Title");
  texts.Set("PlaceholderButton", "English", "Press");
  texts.Set("PlaceholderClicked", "English", "Pressed");
  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  RegisterPlaceholderScene(engine, texts);
  engine.LoadScene(std::string(kPlaceholderScene));
  PlatformServices services{engine, ServicesConfig{}};
  ManualFrameDriver driver{engine, clock, services};
  std::ostringstream out;
  Console console{engine, driver, services, out};

  // The bare name is enough to reach the slider, though the listing prints its full path; 0.5
  // comes back there as 0.50.
  ASSERT_TRUE(console.Execute("slide Progress 0.5").ok());
  ASSERT_TRUE(console.Execute("click StartPanel/Button").ok());
  ASSERT_TRUE(console.Execute("show").ok());
  EXPECT_EQ(out.str(),
            "scene Placeholder\n"
            "StartPanel/Title  Text \"Pressed\"\n"
            "StartPanel/Button  [button]\n"
            "StartPanel/Button/Text  Text \"Press\"\n"
            "StartPanel/Progress  Slider 0.50\n");
}

}  // namespace
}  // namespace tri::test
