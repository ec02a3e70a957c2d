/*
 * Pins the exact text of the scene listing that the show command prints. The fixture's tests run
 * commands on a ready scene and compare all the output; the others build small scenes by hand and
 * call the listing functions directly. Order, number format and escapes are all part of the
 * comparison.
 */
#include "app/scene_listing.h"

#include <gtest/gtest.h>

#include "console_fixture.h"

namespace tri::test {
namespace {

// Panel has no line of its own because it carries no widget, yet its name starts its children's
// paths. Hidden is inactive, so its button is missing here.
TEST_F(ConsoleTest, ShowListsActiveWidgetsDepthFirstInSiblingOrder) {
  ASSERT_TRUE(Run("show").ok());
  EXPECT_EQ(out.str(),
            "scene Test\n"
            "Panel/Title  Text \"Hello\"\n"
            "Panel/Go  Image \"Buttons/Green\"  [button]\n"
            "Panel/Go/Label  Text \"Go\"\n"
            "Panel/Locked  [button, not interactable]\n"
            "Panel/Volume  Slider 0.25\n"
            "Panel/Name  InputField placeholder \"Your name\"\n"
            "Panel/Code  InputField \"ABC\" (read-only)\n"
            "Panel/Sound  Toggle on\n"
            "Panel/List  ScrollView 1.00\n");
}

TEST_F(ConsoleTest, ShowFollowsTheCommandsAndTheSceneAsTheyChange) {
  ASSERT_TRUE(Run("type Name Ana").ok());
  ASSERT_TRUE(Run("slide Volume 0.333").ok());
  ASSERT_TRUE(Run("toggle Sound").ok());
  ASSERT_TRUE(Run("scroll List 4").ok());
  // Line break, quotes, tab and backslash must come out escaped, which keeps each widget on one
  // line.
  Widget<Text>("Panel/Title").text = "Line one\nSaid \"hi\"\t\\";
  Widget<Image>("Panel/Go").sprite.clear();
  Widget<Slider>("Panel/Volume").interactable = false;
  engine.activeScene()->Find("Panel/Locked")->SetActive(false);
  // The lookup has to include inactive objects, since Hidden starts switched off.
  engine.activeScene()->FindIncludingInactive("Hidden")->SetActive(true);
  // Moving Go to the front takes its label along, so both now come before Title.
  engine.activeScene()->Find("Panel/Go")->SetSiblingIndex(0);

  ASSERT_TRUE(Run("show").ok());
  EXPECT_EQ(out.str(),
            "scene Test\n"
            "Panel/Go  Image (none)  [button]\n"
            "Panel/Go/Label  Text \"Go\"\n"
            "Panel/Title  Text \"Line one\\nSaid \\\"hi\\\"\\t\\\\\"\n"
            "Panel/Volume  Slider 0.33 (not interactable)\n"
            "Panel/Name  InputField \"Ana\"\n"
            "Panel/Code  InputField \"ABC\" (read-only)\n"
            "Panel/Sound  Toggle off\n"
            "Panel/List  ScrollView 1.00 row 4\n"
            "Hidden/Secret  [button]\n");
}

TEST(SceneListing, LeavesOutObjectsWithoutWidgetsAndEscapesControlCharacters) {
  Scene scene("Bare");
  GameObject& holder = scene.Add("Holder");
  holder.AddChild("Empty");
  // The literal is split because b and c are hex digits: joined, they would be read as part of the
  // escapes before them.
  holder.AddChild("Bell").AddComponent<Text>(
      std::string("a\x07"
                  "b\x7f"
                  "c"));

  std::ostringstream out;
  WriteSceneListing(scene, out);
  EXPECT_EQ(out.str(), "scene Bare\nHolder/Bell  Text \"a\\x07b\\x7fc\"\n");
}

TEST(SceneListing, PathsStartBelowTheSceneRoot) {
  Scene scene("Paths");
  GameObject& deep = scene.Add("A").AddChild("B").AddChild("C");
  EXPECT_EQ(ScenePath(deep), "A/B/C");
  // The path leaves out the root, which makes it usable as it stands for a lookup in the same
  // scene.
  EXPECT_EQ(scene.Find(ScenePath(deep)), &deep);
}

}  // namespace
}  // namespace tri::test
