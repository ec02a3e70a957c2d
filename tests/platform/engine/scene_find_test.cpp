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
// A plain struct, so that a table of cases can build a fresh tree for each case.
struct FindTree {
  FindTree() : scene("Home") {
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

class SceneFindTest : public ::testing::Test, public FindTree {};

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
      {"List/Row/Buy", &second_buy, &first_buy}, {"/List/Row/Buy", &second_buy, &first_buy},
      {"List/Row/Score", &score, &score},        {"/List/Row/Score", &score, &score},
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

// Lookups by name answer from an index; every way of changing the tree must keep it true, and
// among several objects of one name the first depth first still wins.
TEST_F(SceneFindTest, LookupsFollowRenamesMovesCopiesAndRemovals) {
  struct Case {
    const char* name;
    void (*change)(FindTree&, GameObject& elsewhere);
    const char* query;
    const char* found;  // what Find gives after the change
  };
  const Case cases[] = {
      {"rename", [](FindTree& t, GameObject&) { t.popup_button->SetName("Close"); }, "Close", "Popup/Close"},
      {"rename away", [](FindTree& t, GameObject&) { t.home_button->SetName("Ok"); }, "Button", "Popup/Button"},
      {"rename of an ancestor", [](FindTree& t, GameObject&) { t.home_panel->SetName("Main"); }, "Main/Button",
       "Canvas/Main/Button"},
      {"child put first", [](FindTree& t, GameObject&) { t.home_panel->AddChildFirst("Row").AddChild("Button"); },
       "Button", "Canvas/HomePanel/Row/Button"},
      {"reorder", [](FindTree& t, GameObject&) { t.popup_button->parent()->SetAsFirstSibling(); }, "Button",
       "Popup/Button"},
      {"move to another scene", [](FindTree& t, GameObject& e) { t.home_panel->SetParent(e); }, "HomePanel", "-"},
      {"move in from another scene", [](FindTree& t, GameObject& e) { e.AddChild("Badge").SetParent(*t.home_panel); },
       "Badge", "Canvas/HomePanel/Badge"},
      {"copy", [](FindTree& t, GameObject&) { t.hidden->Instantiate(*t.popup_button->parent()); }, "Popup/Hidden", "-"},
      {"destroy now", [](FindTree& t, GameObject&) { t.home_panel->DestroyImmediate(); }, "Button", "Popup/Button"},
      {"destroy at the end of the frame",
       [](FindTree& t, GameObject&) {
         t.home_button->Destroy();
         t.scene.RemoveDestroyed();
       },
       "Button", "Popup/Button"},
  };
  for (const Case& c : cases) {
    FindTree t;
    Scene other("Other");
    c.change(t, other.Add("Elsewhere"));
    EXPECT_EQ(Found(t.scene.Find(c.query)), c.found) << c.name;
  }
  GameObject& first = home_panel->AddChildFirst("Button");
  EXPECT_EQ(scene.Find("Button"), &first);
  first.SetAsLastSibling();
  EXPECT_EQ(scene.Find("Button"), home_button);
}

TEST_F(SceneFindTest, ACopyIsFoundWithItsHierarchyFlags) {
  // Hidden is inactive with an active Label; the copy under the active Popup keeps that.
  GameObject& popup = *scene.Find("Popup");
  GameObject& copy = hidden->Instantiate(popup);
  EXPECT_FALSE(copy.activeInHierarchy());
  EXPECT_FALSE(copy.child(0).activeInHierarchy());
  copy.SetActive(true);
  EXPECT_EQ(scene.Find("Popup/Hidden/Label"), &copy.child(0));
  // Moving an active subtree under an inactive parent hides all of it.
  popup.SetParent(*start_panel);
  EXPECT_FALSE(copy.child(0).activeInHierarchy());
  EXPECT_EQ(scene.Find("Label"), nullptr);
  EXPECT_EQ(Found(scene.FindIncludingInactive("Popup/Hidden/Label")), "Canvas/StartPanel/Popup/Hidden/Label");
}

TEST(SceneRemoval, FreesOnlyWhatWasDestroyedAndSurvivesObjectsThatLeftMeanwhile) {
  Scene scene("Test");
  GameObject& list = scene.Add("List");
  for (int i = 0; i < 5; ++i) list.AddChild("Row" + std::to_string(i));
  list.child(1).Destroy();
  list.child(3).Destroy();
  list.child(3).AddChild("Inner").Destroy();  // under an object already on its way out
  list.child(4).Destroy();
  list.child(4).DestroyImmediate();  // leaves before the scene removes it
  scene.RemoveDestroyed();
  ASSERT_EQ(list.childCount(), 2u);
  EXPECT_EQ(list.child(0).name(), "Row0");
  EXPECT_EQ(list.child(1).name(), "Row2");
  EXPECT_EQ(list.child(1).siblingIndex(), 1u);
  EXPECT_EQ(scene.FindIncludingInactive("Row3"), nullptr);
  EXPECT_EQ(scene.FindIncludingInactive("Inner"), nullptr);
}

}  // namespace
}  // namespace tri
