#include <gtest/gtest.h>

#include "platform/engine/game_object.h"

#include <string>

namespace tri {
namespace {

// Root
//   Canvas
//     StartPanel (inactive)
//       Button
//     HomePanel
//       Button
//       Hidden (inactive)
//         Label
//   Popup
//     Button
class SceneFindTest : public ::testing::Test {
 protected:
  SceneFindTest() : scene("Home") {
    GameObject& canvas = scene.Add("Canvas");
    start_panel = &canvas.AddChild("StartPanel");
    start_button = &start_panel->AddChild("Button");
    start_panel->SetActive(false);
    home_panel = &canvas.AddChild("HomePanel");
    home_button = &home_panel->AddChild("Button");
    hidden = &home_panel->AddChild("Hidden");
    hidden->SetActive(false);
    label = &hidden->AddChild("Label");
    popup_button = &scene.Add("Popup").AddChild("Button");
  }

  Scene scene;
  GameObject* start_panel;
  GameObject* start_button;
  GameObject* home_panel;
  GameObject* home_button;
  GameObject* hidden;
  GameObject* label;
  GameObject* popup_button;
};

// The path of what a lookup found, or "-" for nothing.
std::string Found(const GameObject* object) { return object ? object->Path() : "-"; }

TEST_F(SceneFindTest, FindSeesActiveObjectsAndTheOtherLookupSeesAll) {
  struct Case {
    const char* query;
    const char* active;     // what Find gives
    const char* including;  // what FindIncludingInactive gives
  };
  const Case cases[] = {
      {"StartPanel", "-", "Canvas/StartPanel"},
      {"StartPanel/Button", "-", "Canvas/StartPanel/Button"},
      // The first "Button" depth first is inside the inactive panel; Find passes it by.
      {"Button", "Canvas/HomePanel/Button", "Canvas/StartPanel/Button"},
      {"HomePanel/Button", "Canvas/HomePanel/Button", "Canvas/HomePanel/Button"},
      {"Label", "-", "Canvas/HomePanel/Hidden/Label"},
      {"Hidden/Label", "-", "Canvas/HomePanel/Hidden/Label"},
      {"HomePanel/Hidden/Label", "-", "Canvas/HomePanel/Hidden/Label"},
      {"Popup/Button", "Popup/Button", "Popup/Button"},
      {"/Popup/Button", "Popup/Button", "Popup/Button"},
      {"/HomePanel", "-", "-"},     // not at the top level
      {"Canvas/Button", "-", "-"},  // a path segment names a direct child
      {"Missing", "-", "-"},
      {"HomePanel/", "-", "-"},
      {"HomePanel//Button", "-", "-"},
      {"", "-", "-"},
      {"Home", "-", "-"},  // the scene's root is not one of its objects
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found(scene.Find(c.query)), c.active) << c.query;
    EXPECT_EQ(Found(scene.FindIncludingInactive(c.query)), c.including) << c.query;
  }
}

TEST_F(SceneFindTest, APathTriesEveryObjectThatCarriesItsFirstName) {
  // Two objects named "Row": only the second has a "Score" child.
  GameObject& list = scene.Add("List");
  list.AddChild("Row");
  GameObject& score = list.AddChild("Row").AddChild("Score");
  EXPECT_EQ(scene.Find("Row/Score"), &score);
}

TEST_F(SceneFindTest, ActivatingAParentShowsItsChildren) {
  EXPECT_FALSE(start_button->activeInHierarchy());
  EXPECT_TRUE(start_button->activeSelf());
  start_panel->SetActive(true);
  EXPECT_TRUE(start_button->activeInHierarchy());
  EXPECT_EQ(scene.Find("Button"), start_button);
  home_panel->parent()->SetActive(false);  // Canvas
  EXPECT_FALSE(home_button->activeInHierarchy());
  EXPECT_EQ(scene.Find("Button"), popup_button);
}

TEST_F(SceneFindTest, FindChildIncludesInactiveAndFindDescendantOnlyWhenAsked) {
  GameObject& canvas = *scene.FindIncludingInactive("Canvas");
  EXPECT_EQ(canvas.FindChild("StartPanel/Button"), start_button);
  EXPECT_EQ(canvas.FindChild("HomePanel/Hidden/Label"), label);
  EXPECT_EQ(canvas.FindDescendant("Label", false), nullptr);
  EXPECT_EQ(canvas.FindDescendant("Label", true), label);
  EXPECT_EQ(canvas.FindDescendant("Canvas", true), nullptr);  // not itself
}

TEST_F(SceneFindTest, PathRunsFromTheTopLevelDown) {
  EXPECT_EQ(label->Path(), "Canvas/HomePanel/Hidden/Label");
  EXPECT_EQ(popup_button->Path(), "Popup/Button");
  EXPECT_EQ(scene.root().Path(), "");
  EXPECT_EQ(scene.Find(label->Path()), nullptr);
  EXPECT_EQ(scene.FindIncludingInactive(label->Path()), label);
  EXPECT_EQ(label->scene(), &scene);
}

}  // namespace
}  // namespace tri
