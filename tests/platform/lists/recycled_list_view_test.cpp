/*
 * Tests the recycled list view by itself, with an adapter whose rows show only their index. The
 * fixture builds the scroll view, its content and a row template, then starts the view; each test
 * sets a length with ResetItems, scrolls, and compares the indexes in sight with the active
 * children of the content. Rows are 100 high by default, so offsets turn into indexes by dividing
 * by 100. Reported sizes and flings take effect only as frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/widgets.h"
#include "platform/lists/recycled_list_view.h"
#include "tests/platform/engine/engine_fixture.h"

namespace tri::test {
namespace {

struct LabelRow final : RowView {
  void CollectViews() override { label = Find<Text>("Label"); }
  Text* label = nullptr;
};

// Rows that show their index; the adapter records every fill.
struct IndexAdapter final : RowAdapter {
  std::unique_ptr<RowView> MakeRow(int) override { return std::make_unique<LabelRow>(); }
  void FillRow(RowView& row) override {
    // Reads the index from the row itself, so the view must set ItemIndex before it asks for a
    // fill.
    static_cast<LabelRow&>(row).label->text = std::to_string(row.ItemIndex);
    filled.push_back(row.ItemIndex);
  }
  std::vector<int> filled;
};

class RecycledListViewTest : public EngineTest {
 protected:
  RecycledListViewTest() {
    auto& scroll = object.AddComponent<ScrollView>();
    scroll.content = &object.AddChild("Content");
    // The template sits beside the content, not in it, and is inactive, so it never counts as a
    // shown row.
    GameObject& row = object.AddChild("Row");
    row.SetActive(false);
    row.AddChild("Label").AddComponent<Text>();
    view.Start(engine, adapter, &row);
  }

  // The labels of the content's active children, in their order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const auto& child : object.FindChild("Content")->children()) {
      if (child->activeSelf()) shown.push_back(child->FindChild("Label")->GetComponent<Text>()->text);
    }
    return shown;
  }

  // The order of these members matters: view is added to object, and all three must exist before
  // the constructor's body starts the view.
  GameObject& object = scene().Add("List");
  RecycledListView& view = object.AddComponent<RecycledListView>();
  IndexAdapter adapter;
};

TEST_F(RecycledListViewTest, ShowsTheRowsInSightInIndexOrderAndFillsARowOnlyWhenItsIndexChanges) {
  view.viewportSize = 300;
  view.ResetItems(10);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "1", "2"}));
  // Forgets the fills of the reset, so that only those caused by the scroll are compared.
  adapter.filled.clear();

  view.ScrollBy(150);  // rows 1 to 4 in sight, row 1 and 4 half
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", "3", "4"}));
  // Rows 1 and 2 kept their index and were not filled again.
  EXPECT_EQ(adapter.filled, (std::vector<int>{3, 4}));
  EXPECT_EQ(view.RowViewAt(0), nullptr);
  EXPECT_EQ(view.RowViewAt(4)->root->name(), "Row[4]");

  view.ScrollTo(100);  // clamped to the last full view
  EXPECT_EQ(Shown(), (std::vector<std::string>{"7", "8", "9"}));
  EXPECT_FLOAT_EQ(object.GetComponent<ScrollView>()->normalizedPosition, 0);
  // Four is the most in sight at once, at offset 150. The jump to the end reuses those row views
  // instead of making more.
  EXPECT_EQ(view.rowViewsMade(), 4u);
}

TEST_F(RecycledListViewTest, AScrollOfTheScrollViewScrollsTheList) {
  view.ResetItems(50);
  object.GetComponent<ScrollView>()->ScrollToIndex(20);
  EXPECT_EQ(view.firstVisible(), 20);
  EXPECT_EQ(Shown().front(), "20");
  object.GetComponent<ScrollView>()->ScrollToIndex(-1);  // ignored by the scroll view
  EXPECT_EQ(view.firstVisible(), 20);
}

TEST_F(RecycledListViewTest, AResetKeepsTheDistanceFromTheTopAsFarAsTheNewLengthAllows) {
  view.ResetItems(100);
  view.ScrollTo(50);
  view.ResetItems(100);
  EXPECT_EQ(view.firstVisible(), 50);
  view.ResetItems(20);
  // Twenty rows are 2000 high, so the offset can be at most 2000 - 800 = 1200, which puts row 12
  // at the top.
  EXPECT_EQ(view.firstVisible(), 12);
  EXPECT_EQ(view.lastVisible(), 19);
  view.ResetItems(-3);
  EXPECT_EQ(view.itemCount(), 0);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(RecycledListViewTest, ReportedRowHeightsMoveTheRowsInTheNextFrame) {
  view.viewportSize = 300;
  view.ResetItems(10);
  view.ReportItemSize(0, 250);
  // The reported height is still waiting here; the old layout holds until the frame runs.
  EXPECT_EQ(view.lastVisible(), 2);
  Frames(1);
  EXPECT_EQ(view.lastVisible(), 1);
  // 250 for row 0 and 9 * 100 for the others. Row 1 starts at 250, and its y is negative because
  // rows go downwards.
  EXPECT_FLOAT_EQ(view.contentSize(), 1150);
  EXPECT_FLOAT_EQ(view.RowViewAt(1)->root->localPosition.y, -250);

  view.SetViewportSize(600);
  Frames(1);
  // Row 4 covers 550 to 650, so a view of 600 shows half of it.
  EXPECT_EQ(view.lastVisible(), 4);
}

TEST_F(RecycledListViewTest, AFlingScrollsOverTheNextFramesAndStopsAtTheEnd) {
  view.ResetItems(100);
  view.Fling(2000);
  Frames(1);
  const float after_one = view.scrollOffset();
  EXPECT_GT(after_one, 0);
  Frames(1);
  EXPECT_GT(view.scrollOffset(), after_one);
  // Fast enough to pass the end at once: the offset has to stop there and stay the same in later
  // frames.
  view.Fling(1e9f);
  Frames(3);
  EXPECT_EQ(view.lastVisible(), 99);
  const float at_end = view.scrollOffset();
  Frames(2);
  EXPECT_EQ(view.scrollOffset(), at_end);
  // A reset stops a fling.
  view.ScrollTo(0);
  view.Fling(-500);
  view.ResetItems(100);
  Frames(2);
  EXPECT_EQ(view.scrollOffset(), 0);
}

TEST(RecycledListViewCopy, ACopiedListKeepsItsGeometryButNoRows) {
  EngineRig rig;
  GameObject& parent = rig.scene().Add("Parent");
  GameObject& object = parent.AddChild("List");
  auto& view = object.AddComponent<RecycledListView>();
  view.itemSize = 42;
  GameObject& copy = object.Instantiate(parent);
  auto* copied = copy.GetComponent<RecycledListView>();
  ASSERT_NE(copied, nullptr);
  // 42 differs from the default height, so the match shows that the value was copied.
  EXPECT_EQ(copied->itemSize, 42);
  EXPECT_FALSE(copied->started());
}

}  // namespace
}  // namespace tri::test
