/*
 * Drives linear and grid list screens through refresh, scroll and row removal, with fetches that
 * build their records in memory. OnItemCountChangeRequested leads to the fetch, which fills
 * results and totalitems and then runs its completion; only that completion brings the new rows
 * into the view. Tests either let the completion run at once or hold it back to play a late reply.
 * Linear screens show copies of the records, while the grid shows the records themselves. Rows are
 * 100 high and the view 800 unless a test changes it, which gives the eight rows in sight that the
 * numbers rest on.
 */
#include <gtest/gtest.h>

#include "tests/platform/lists/list_fixture.h"

namespace tri::test {
namespace {

class ListScreenTest : public EngineTest {
 protected:
  GameObject& list = BuildListObject(scene());

  // Every row in sight shows its own record: its name and, only for record holders, the icon.
  static void ExpectRowsMatchRecords(SampleScroll& screen) {
    // Expects the default "Player" prefix, so it does not fit a screen whose prefix was changed.
    // On an empty list the first index lies past the last and nothing is compared.
    RecycledListView& view = screen.view();
    for (int i = view.firstVisible(); i <= view.lastVisible(); ++i) {
      auto* row = static_cast<SampleRow*>(view.RowViewAt(i));
      ASSERT_NE(row, nullptr) << "row " << i;
      EXPECT_EQ(row->name->text, "Player" + std::to_string(i));
      EXPECT_EQ(row->recordIcon->activeSelf(), i % 3 == 0) << "row " << i;
      EXPECT_EQ(row->root->name(), "SampleRow[" + std::to_string(i) + "]");
    }
  }
};

TEST_F(ListScreenTest, ScrollingEndToEndMakesEachModelOnceUntilTheNextRefresh) {
  SampleScroll screen(engine, list, FetchTiming::Direct);
  screen.Start();
  screen.OnItemCountChangeRequested(0);
  RecycledListView& view = screen.view();
  ASSERT_EQ(view.itemCount(), 200);

  // Down in steps smaller than a row, then all the way back up.
  for (int step = 0; step < 2000 && view.lastVisible() < 199; ++step) view.ScrollBy(30);
  EXPECT_EQ(view.lastVisible(), 199);
  // The way down ends at offset 19110, the first multiple of 30 that brings row 199 into sight, so
  // about 425 steps lead back to 0. The limit of 2000 steps ends the loop if the list stops
  // moving.
  for (int step = 0; step < 2000 && view.scrollOffset() > 0; ++step) view.ScrollBy(-45);
  EXPECT_EQ(view.firstVisible(), 0);

  ASSERT_EQ(screen.made.size(), 200u);
  // Rows are recycled on the way down and up, but the models stay in the list, so coming back to
  // an index makes no second one.
  for (const auto& [index, times] : screen.made) EXPECT_EQ(times, 1) << "model " << index;
  // Eight rows fill the view; one more is needed while a row is half out at each edge.
  EXPECT_LE(view.rowViewsMade(), 9u);

  // A refresh drops the models: the rows in sight are made again, once each.
  screen.made.clear();
  screen.OnItemCountChangeRequested(0);
  EXPECT_EQ(screen.made.size(), 8u);
  for (const auto& [index, times] : screen.made) EXPECT_EQ(times, 1);
}

TEST_F(ListScreenTest, RecycledRowsShowNoLeftoversOfEarlierRows) {
  SampleScroll screen(engine, list, FetchTiming::Direct);
  screen.Start();
  screen.OnItemCountChangeRequested(0);
  RecycledListView& view = screen.view();
  // The steps mix short moves, which keep most rows in place, with jumps longer than the view,
  // which replace them all. The -20000 overshoots the top and stops at offset 0.
  for (float step : {70.f, 130.f, 250.f, 1000.f, -330.f, 5000.f, -20000.f, 17.f}) {
    view.ScrollBy(step);
    ExpectRowsMatchRecords(screen);
  }
  view.ScrollTo(150);
  EXPECT_EQ(view.firstVisible(), 150);
  ExpectRowsMatchRecords(screen);

  // A row's button reports the index the row shows now, not the one it was made for.
  static_cast<SampleRow*>(view.RowViewAt(152))->button->Click();
  // The click handler holds the row and reads its ItemIndex when clicked, so one connection stays
  // right however often the row is reused.
  EXPECT_EQ(screen.clicked, std::vector<int>{152});
}

TEST_F(ListScreenTest, ModelsOfALinearListAreCopiesOfTheRecords) {
  SampleScroll screen(engine, list, FetchTiming::Direct);
  screen.Start();
  screen.OnItemCountChangeRequested(0);
  // Get(1) gives the model behind the row. As it is a separate object, changing the fetched record
  // afterwards leaves the name on screen alone.
  SampleRecord* model = screen.Parameters.Data->Get(1);
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model, screen.results[1].get());
  screen.results[1]->name = "changed";
  EXPECT_EQ(model->name, "Player1");

  // A fetch that replaced the records changes nothing on screen until its completion.
  screen.hold = true;
  screen.prefix = "Other";
  screen.OnItemCountChangeRequested(0);
  auto* row = static_cast<SampleRow*>(screen.view().RowViewAt(1));
  // By now results already holds the "Other" records. Filling the rows again still gives the old
  // names, because the models are dropped only when the completion runs.
  screen.view().RefreshVisible();
  EXPECT_EQ(row->name->text, "Player1");
  screen.held();
  EXPECT_EQ(static_cast<SampleRow*>(screen.view().RowViewAt(1))->name->text, "Other1");
}

TEST_F(ListScreenTest, ARefreshArrivingBeforeTheScreenStartedStillShowsItsRows) {
  SampleScroll screen(engine, list, FetchTiming::Direct);
  screen.rows = 5;
  // Start is left out on purpose: the refresh has to start the screen itself before it can show
  // the five rows.
  screen.OnItemCountChangeRequested(0);
  EXPECT_TRUE(screen.started());
  EXPECT_EQ(screen.view().itemCount(), 5);
  EXPECT_EQ(screen.view().lastVisible(), 4);
  ExpectRowsMatchRecords(screen);
}

TEST_F(ListScreenTest, TheOneFrameFetchWaitsAFrameAndALateCompletionOfAGoneListDoesNothing) {
  SampleScroll screen(engine, list, FetchTiming::NextFrame);
  screen.Start();
  screen.OnItemCountChangeRequested(0);
  // With NextFrame the request only schedules the fetch. One frame later the fetch runs and
  // completes at once, so its rows are there in that same frame.
  EXPECT_EQ(screen.fetches, 0);
  Frames(1);
  EXPECT_EQ(screen.fetches, 1);
  EXPECT_EQ(screen.view().itemCount(), 200);

  screen.hold = true;
  screen.OnItemCountChangeRequested(0);
  Frames(1);
  list.Destroy();
  screen.rows = 3;
  screen.held();  // must not touch the destroyed list
  EXPECT_EQ(screen.view().itemCount(), 200);
}

TEST_F(ListScreenTest, TheLastOfTwoRefreshesInFlightWins) {
  SampleScroll screen(engine, list, FetchTiming::Direct);
  screen.Start();
  screen.hold = true;
  screen.OnItemCountChangeRequested(0);
  // The copy is needed because the second fetch puts its own completion into held. Both fetches
  // write the same results and totalitems, so the first completion finds the four rows of the
  // second.
  auto first = screen.held;
  screen.rows = 4;
  screen.OnItemCountChangeRequested(0);
  first();  // the first reply comes second: it shows what the last fetch built
  EXPECT_EQ(screen.view().itemCount(), 4);
}

TEST_F(ListScreenTest, EmptyRefreshShowsNoRowsAtTheTopAndTheScrollPolicyHolds) {
  struct Case {
    ScrollAfterRefresh policy;
    int first_after_refresh;
  };
  for (const Case& c : {Case{ScrollAfterRefresh::FirstRow, 0}, Case{ScrollAfterRefresh::Stays, 100}}) {
    // Each policy gets its own engine and scene, so no rows or scroll position carry over from the
    // case before.
    EngineRig rig;
    GameObject& object = BuildListObject(rig.scene());
    SampleScroll screen(rig.engine, object, FetchTiming::Direct, c.policy);
    screen.Start();
    screen.OnItemCountChangeRequested(0);
    screen.view().ScrollTo(100);
    screen.OnItemCountChangeRequested(0);
    EXPECT_EQ(screen.view().firstVisible(), c.first_after_refresh);

    screen.rows = 0;
    screen.OnItemCountChangeRequested(0);
    EXPECT_EQ(screen.view().itemCount(), 0);
    // An empty list reports a first index above the last, so loops from first to last run zero
    // times.
    EXPECT_GT(screen.view().firstVisible(), screen.view().lastVisible());
    EXPECT_EQ(screen.view().scrollOffset(), 0);
    // 1 is the top of the scroll view and 0 its end. The row objects may stay under the content,
    // but must be inactive.
    EXPECT_EQ(object.GetComponent<ScrollView>()->normalizedPosition, 1);
    for (const auto& child : object.FindChild("Content")->children()) EXPECT_FALSE(child->activeSelf());
  }
}

// A fetch that claims more rows than it built shows the rows there are.
class OverclaimingScroll final : public LinearListScreen<SampleRecord, SampleRow> {
 public:
  OverclaimingScroll(Engine& engine, GameObject& list)
      : LinearListScreen(engine, list.AddComponent<RecycledListView>(), FetchTiming::Direct,
                         ScrollAfterRefresh::FirstRow) {
    Parameters.ItemPrefab = list.FindChild("SampleRow");
  }

 protected:
  void FetchItemModelsFromServer(int, std::function<void()> onDone) override {
    results = {std::make_shared<SampleRecord>(SampleRecord{0, "only", false})};
    // Claims 20 rows for one record. Without the cut, rows 1 to 19 would have no record to copy.
    totalitems = 20;
    onDone();
  }
  void UpdateViewsHolder(SampleRow& row, SampleRecord& model) override { row.name->text = model.name; }
};

TEST_F(ListScreenTest, ACountBeyondTheRecordsIsCutToTheRecords) {
  OverclaimingScroll screen(engine, list);
  screen.Start();
  screen.OnItemCountChangeRequested(0);
  // The cut is written back to totalitems, so the screen's count and the view's agree.
  EXPECT_EQ(screen.totalitems, 1);
  EXPECT_EQ(screen.view().itemCount(), 1);
}

TEST_F(ListScreenTest, RemovingARowMovesTheRowsAfterItUp) {
  SampleScroll screen(engine, list, FetchTiming::Direct);
  screen.rows = 4;
  screen.Start();
  screen.OnItemCountChangeRequested(0);
  screen.RemoveRow(1);
  EXPECT_EQ(screen.view().itemCount(), 3);
  // Of Player0 to Player3, Player1 is gone: index 1 now shows Player2, and index 3 lies past the
  // end and has no row.
  EXPECT_EQ(static_cast<SampleRow*>(screen.view().RowViewAt(1))->name->text, "Player2");
  EXPECT_EQ(screen.view().RowViewAt(3), nullptr);
  screen.RemoveRow(7);  // outside the list: nothing
  EXPECT_EQ(screen.view().itemCount(), 3);
}

// Uses the same template object as the linear rows but looks up only its name text.
struct SampleCell final : RowView {
  void CollectViews() override { label = Find<Text>("Name"); }
  Text* label = nullptr;
};

class SampleGrid final : public GridListScreen<SampleRecord, SampleCell> {
 public:
  SampleGrid(Engine& engine, GameObject& object)
      : GridListScreen(engine, object.AddComponent<GridView>(), FetchTiming::NextFrame) {}
  int cells = 30;

 protected:
  void FetchItemModelsFromServer(int, std::function<void()> onDone) override {
    results.clear();
    for (int i = 0; i < cells; ++i)
      results.push_back(std::make_shared<SampleRecord>(SampleRecord{i, "Flag" + std::to_string(i), false}));
    totalitems = cells;
    onDone();
  }
  void UpdateViewsHolder(SampleCell& cell, SampleRecord& model) override { cell.label->text = model.name; }
};

TEST_F(ListScreenTest, AGridKeepsTheRecordsThemselvesAndShowsOnlyTheLinesInSight) {
  SampleGrid grid(engine, list);
  // The grid gets its cell template through Awake, where the linear screens take it from
  // Parameters.ItemPrefab.
  grid.Awake(list.FindChild("SampleRow"));
  grid.OnItemCountChangeRequested(0);
  Frames(1);
  auto& view = static_cast<GridView&>(grid.view());
  EXPECT_EQ(view.CellsCount(), 30);
  // The same pointer, not an equal copy: this is what lets a changed record show after a plain
  // Refresh, without another fetch.
  EXPECT_EQ(grid.Data.Get(5), grid.results[5].get());
  // Four cells a line, eight lines in sight.
  EXPECT_EQ(view.lastVisible(), 29);
  view.viewportSize = 200;
  view.ScrollTo(9);  // line 2
  EXPECT_EQ(view.firstVisible(), 8);
  EXPECT_EQ(view.lastVisible(), 15);

  grid.results[9]->name = "renamed";
  grid.Refresh();
  EXPECT_EQ(static_cast<SampleCell*>(view.RowViewAt(9))->label->text, "renamed");
  // A grid's refresh never scrolls.
  grid.OnItemCountChangeRequested(0);
  Frames(1);
  EXPECT_EQ(view.firstVisible(), 8);
}

}  // namespace
}  // namespace tri::test
