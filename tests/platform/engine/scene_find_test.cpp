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

TEST_F(SceneFindTest, EverySegmentOfAPathTriesEachChildOfItsName) {
  // List has two rows: the first is hidden and has no Score, the second is shown and has both.
  GameObject& list = scene.Add("List");
  GameObject& first_row = list.AddChild("Row");
  GameObject& first_buy = first_row.AddChild("Buy");
  first_row.SetActive(false);
  GameObject& second_row = list.AddChild("Row");
  GameObject& second_buy = second_row.AddChild("Buy");
  GameObject& score = second_row.AddChild("Score");

  struct Case {
    const char* query;
    const GameObject* active;
    const GameObject* including;
  };
  const Case cases[] = {
      {"List/Row/Buy", &second_buy, &first_buy},
      {"/List/Row/Buy", &second_buy, &first_buy},
      {"List/Row/Score", &score, &score},
      {"/List/Row/Score", &score, &score},
      {"List/Row", &second_row, &first_row},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scene.Find(c.query), c.active) << c.query;
    EXPECT_EQ(scene.FindIncludingInactive(c.query), c.including) << c.query;
  }
  EXPECT_EQ(list.FindChild("Row/Score"), &score);
  // The path a listing prints for an object leads back to it.
  EXPECT_EQ(scene.Find(second_buy.Path()), &second_buy);
}

TEST_F(SceneFindTest, AnObjectMarkedForDestructionIsNotFoundWhileItAwaitsRemoval) {
  // A popup on its way out and its inactive replacement of the same name.
  GameObject& leaving = *scene.Find("Popup");
  GameObject& fresh = scene.Add("Popup");
  GameObject& fresh_button = fresh.AddChild("Button");
  fresh.SetActive(false);
  leaving.Destroy();

  EXPECT_EQ(scene.FindIncludingInactive("Popup"), &fresh);
  EXPECT_EQ(scene.FindIncludingInactive("Popup/Button"), &fresh_button);
  EXPECT_EQ(scene.root().FindChild("Popup"), &fresh);
  EXPECT_EQ(scene.root().FindDescendant("Popup", true), &fresh);
  EXPECT_EQ(scene.Find("Popup"), nullptr);
  leaving.SetActive(true);  // showing it again does not bring it back to life
  EXPECT_EQ(scene.Find("Popup"), nullptr);
  fresh.SetActive(true);
  EXPECT_EQ(scene.Find("Popup/Button"), &fresh_button);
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
