#include "training/result_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene_helpers.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

class ResultPopupTest : public HomeFixture {
 protected:
  ResultPopupTest() { texts.Set("Juvenil", "English", "Youth"); }

  GameObject& Canvas() { return *Find("HomeCanvas"); }

  // A training's record: row 1 levels up, row 2 gains without a level, row 3 is empty; the
  // youth set has one row.
  static ResultManager TrainingRecord(std::string title) {
    ResultManager record;
    record.Title = std::move(title);
    record.Total = "Total Exp";
    record.Attr[0] = {"10", "12", "+2", "3", "4", "Kesu/Atributos/1"};
    record.Attr[1] = {"7", "8", "+1", "2", "2", "Kesu/Atributos/2"};
    record.Attr[2] = {"", "", "", "", "0", ""};
    record.JAttr[0] = {"5", "6", "+1", "1", "1", "Kesu/Atributos/J1"};
    record.JAttr[1] = {"", "", "", "", "0", ""};
    record.JAttr[2] = {"", "", "", "", "0", ""};
    record.JExp = "+120";
    record.Type = 1;
    record.id = 34;
    return record;
  }

  static Text* TextIn(const GameObject& popup, std::string_view name) {
    GameObject* object = popup.FindChild(name);
    return object != nullptr ? object->GetComponent<Text>() : nullptr;
  }
  static bool ShownIn(const GameObject& popup, std::string_view name) {
    GameObject* object = popup.FindChild(name);
    return object != nullptr && object->activeInHierarchy();
  }
  static bool Close(const GameObject& popup) {
    GameObject* close = popup.FindChild("CloseButton");
    return close != nullptr && close->GetComponent<Button>()->Click();
  }
};

TEST_F(ResultPopupTest, ShowsTheRecordAndHidesEmptyRows) {
  HomeUI& home = StartHome();
  EXPECT_EQ(Canvas().localPosition.x, kHomeCanvasOffX);
  EXPECT_EQ(Canvas().childCount(), 0u);

  ResultUI* ui = home.ShowResult(TrainingRecord("Swim done"));
  ASSERT_NE(ui, nullptr);
  const GameObject& popup = *ui->ParentPanel;
  EXPECT_EQ(popup.parent(), &Canvas());
  EXPECT_EQ(Canvas().localPosition, (Vec2{0, 0}));
  EXPECT_TRUE(popup.activeInHierarchy());
  EXPECT_EQ(ui->TManager->id, 34);

  EXPECT_EQ(TextIn(popup, "Title")->text, "Swim done");
  EXPECT_EQ(TextIn(popup, "Total")->text, "Total Exp");
  EXPECT_EQ(TextIn(popup, "AttrU1")->text, "+2");
  EXPECT_EQ(TextIn(popup, "AttrA1")->text, "12");
  EXPECT_EQ(TextIn(popup, "AttrL1")->text, "4");
  EXPECT_EQ(popup.FindChild("AttrImg1")->GetComponent<Image>()->sprite, "Kesu/Atributos/1");
  // A level up is green; a row without one keeps the template's colour.
  EXPECT_EQ(TextIn(popup, "AttrL1")->color, Rgb(0, 255, 0));
  EXPECT_EQ(TextIn(popup, "AttrL2")->color, Color{});
  EXPECT_TRUE(ShownIn(popup, "AttrU2"));
  for (const char* name : {"AttrU3", "AttrA3", "AttrL3", "AttrImg3", "JAttrU2", "JAttrImg3"}) {
    EXPECT_FALSE(ShownIn(popup, name)) << name;
  }
  EXPECT_EQ(TextIn(popup, "JAttrA1")->text, "6");
  EXPECT_TRUE(ShownIn(popup, "Juvenil"));
  EXPECT_EQ(TextIn(popup, "Juvenil")->text, "Youth");
  EXPECT_EQ(TextIn(popup, "JExpText")->text, "+120");
  EXPECT_TRUE(ShownIn(popup, "JExpText"));
  EXPECT_TRUE(ShownIn(popup, "JExp"));
  // The template itself stays hidden and untouched.
  EXPECT_FALSE(home.scene.ResultTrainPF->activeSelf());
  EXPECT_EQ(TextIn(*home.scene.ResultTrainPF, "Title")->text, "");
}

TEST_F(ResultPopupTest, ANoYouthRecordHidesTheYouthHeadingAndKeepsTheExperienceHidden) {
  HomeUI& home = StartHome();
  ResultManager record = TrainingRecord("Level up");
  record.JAttr[0].AttrL = "0";
  record.JExp = "0";
  const GameObject& popup = *home.ShowResult(record)->ParentPanel;
  for (const char* name : {"Juvenil", "JAttrU1", "JAttrA1", "JAttrL1", "JAttrImg1", "JExp", "JExpText"}) {
    EXPECT_FALSE(ShownIn(popup, name)) << name;
  }
  EXPECT_TRUE(ShownIn(popup, "AttrL1"));
}

// Popups closed in either order: the canvas stays on screen while one is open and goes off
// screen with the last, the newer popup lying behind the older one.
TEST_F(ResultPopupTest, TheCanvasLeavesWithTheLastPopupInEitherOrder) {
  HomeUI& home = StartHome();
  for (bool newer_first : {false, true}) {
    SCOPED_TRACE(newer_first ? "newer first" : "older first");
    GameObject* older = home.ShowResult(TrainingRecord("older"))->ParentPanel;
    GameObject* newer = home.ShowResult(TrainingRecord("newer"))->ParentPanel;
    ASSERT_EQ(Canvas().childCount(), 2u);
    EXPECT_EQ(&Canvas().child(0), newer);
    EXPECT_EQ(&Canvas().child(1), older);

    ASSERT_TRUE(Close(newer_first ? *newer : *older));
    Frame();
    EXPECT_EQ(Canvas().childCount(), 1u);
    EXPECT_EQ(Canvas().localPosition.x, 0);
    ASSERT_TRUE(Close(newer_first ? *older : *newer));
    Frame();
    EXPECT_EQ(Canvas().childCount(), 0u);
    EXPECT_EQ(Canvas().localPosition.x, kHomeCanvasOffX);
  }
}

// Two popups closed within one frame: the first is still a child, being destroyed, when the
// second closes, and the canvas must still leave.
TEST_F(ResultPopupTest, TwoClosedInOneFrameSendTheCanvasAway) {
  HomeUI& home = StartHome();
  GameObject* first = home.ShowResult(TrainingRecord("a"))->ParentPanel;
  GameObject* second = home.ShowResult(TrainingRecord("b"))->ParentPanel;
  ASSERT_TRUE(Close(*first));
  // The console's `click` finds the close button by this path: the open popup's, not the
  // hidden template's.
  GameObject* close = engine.activeScene()->Find("HomeCanvas/ResultTrainPF/CloseButton");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->parent(), second);
  ASSERT_TRUE(close->GetComponent<Button>()->Click());
  EXPECT_EQ(Canvas().localPosition.x, kHomeCanvasOffX);
  Frame();
  EXPECT_EQ(Canvas().childCount(), 0u);
  // A new popup brings the canvas back.
  home.ShowResult(TrainingRecord("c"));
  EXPECT_EQ(Canvas().localPosition.x, 0);
}

}  // namespace
}  // namespace tri::test
