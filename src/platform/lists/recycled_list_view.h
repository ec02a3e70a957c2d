#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class Engine;

// The widgets of one row object of a recycled list. A row view is made once and then shows one
// item index after another as the player scrolls, so whatever fills it must set every widget a
// row may change.
class RowView {
 public:
  virtual ~RowView() = default;

  // Finds the row's widgets under `root`; called once, when the row object has been made.
  virtual void CollectViews() {}

  // A widget of the row by its path under the root ("TiempoPanel/TiempoTotalText"). A path the
  // row template lacks is logged with the template's name and gives nullptr.
  template <typename Widget>
  Widget* Find(std::string_view path) const {
    GameObject* object = FindObject(path);
    if (object == nullptr) return nullptr;
    Widget* widget = object->GetComponent<Widget>();
    if (widget == nullptr) ReportMissing(path, "the widget it needs");
    return widget;
  }
  GameObject* FindObject(std::string_view path) const;

  GameObject* root = nullptr;
  // The item index the row shows; -1 while it waits in the pool.
  int ItemIndex = -1;

 private:
  void ReportMissing(std::string_view path, std::string_view what) const;
};

// What a list screen gives its list view: new row views and the filling of a row for its index.
class RowAdapter {
 public:
  virtual ~RowAdapter() = default;
  // A new row view for the first item it will show; the adapter lets the view initialise it with
  // RecycledListView::InitRow.
  virtual std::unique_ptr<RowView> MakeRow(int itemIndex) = 0;
  // Fills a row view for the item index it now shows.
  virtual void FillRow(RowView& row) = 0;
};

// A scrolling list that keeps row objects only for the items in sight. Rows leaving the view go
// back to a pool and are handed the next index that comes into sight; each time a row starts to
// show an index the adapter fills it. Items are laid out top to bottom (in lines of
// `cellsPerLine` cells for a grid), `itemSize` high unless a row reported its own height.
//
// The component sits on the list's object next to its ScrollView; row objects are made from a row
// template under the ScrollView's content (or the child "Content") and are named after the
// template and the index they show ("RankRow[12]"), in index order, so that a front end lists
// and finds them as the player sees them. A scroll of the ScrollView to an index scrolls the list.
class RecycledListView : public Component {
 public:
  RecycledListView() = default;
  // A copied list keeps its geometry, not its rows or its adapter.
  RecycledListView(const RecycledListView& other)
      : itemSize(other.itemSize),
        spacing(other.spacing),
        viewportSize(other.viewportSize),
        cellsPerLine(other.cellsPerLine),
        decelerationRate(other.decelerationRate) {}
  RecycledListView& operator=(const RecycledListView&) = delete;
  ~RecycledListView() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RecycledListView>(*this); }

  // Connects the list to its screen and to the frame loop. Calling it again only replaces the
  // adapter and the template.
  void Start(Engine& engine, RowAdapter& adapter, const GameObject* row_template);
  bool started() const { return adapter_ != nullptr; }

  // Makes the row object of a new row view from the template, active, and collects its views.
  void InitRow(RowView& row, int itemIndex);

  // The list now has `count` items (a negative count is 0): every row is filled again. The
  // distance scrolled from the top is kept as far as the new length allows; the velocity is not.
  void ResetItems(int count);
  // Fills every row in sight again for the index it shows.
  void RefreshVisible();
  // Brings an item to the top of the view (or as near as the end of the list allows).
  void ScrollTo(int itemIndex);
  // Scrolls by a distance (positive goes down the list), clamped to the ends.
  void ScrollBy(float distance);
  // Keeps scrolling in the following frames at this speed (distance per second), slowing down.
  void Fling(float velocity);
  // One index leaves the list: the items after it move up.
  void RemoveItem(int itemIndex);
  // A row's own height (rows of varying height); the layout follows in the next frame.
  void ReportItemSize(int itemIndex, float size);
  // The height of the view itself changed; the rows in sight follow in the next frame.
  void SetViewportSize(float size);
  // The per-frame step: the fling's motion and the layout that height reports left for it.
  void Step(double delta_seconds);

  int itemCount() const { return count_; }
  // The row view showing an index right now, or nullptr.
  RowView* RowViewAt(int itemIndex) const;
  // The indexes in sight, first to last; empty (first > last) for an empty list.
  int firstVisible() const { return first_; }
  int lastVisible() const { return last_; }
  float scrollOffset() const { return offset_; }
  float contentSize() const;
  // Every row view made so far, and the statistics a benchmark reads.
  std::size_t rowViewsMade() const { return rows_.size(); }
  std::size_t rowUpdates() const { return updates_; }

  float itemSize = 100;             // the default height of a row (of a line of cells in a grid)
  float spacing = 0;                // between rows
  float viewportSize = 800;         // the visible height
  int cellsPerLine = 1;             // more than 1 in a grid
  float decelerationRate = 0.135f;  // the share of a fling's speed left after one second

 protected:
  // The top of an item's line and the height of that line.
  float LineStart(int line) const;
  float LineSize(int line) const;
  int lineCount() const;

 private:
  void Layout();
  void ClampOffset();
  int LineAt(float position) const;
  void RebuildOffsets() const;
  void Unbind(RowView& row);
  RowView& Acquire(int itemIndex);
  void Place(RowView& row);
  void SyncScrollView();

  RowAdapter* adapter_ = nullptr;
  const GameObject* template_ = nullptr;
  GameObject* content_ = nullptr;
  ScrollView* scroll_view_ = nullptr;
  Engine* engine_ = nullptr;
  std::vector<std::unique_ptr<RowView>> rows_;
  std::vector<RowView*> pool_;
  int count_ = 0;
  int first_ = 0;
  int last_ = -1;
  float offset_ = 0;
  float velocity_ = 0;
  bool layout_pending_ = false;
  std::size_t updates_ = 0;
  // Heights reported by rows of varying height, by line; empty while every line is itemSize.
  std::vector<float> line_sizes_;
  mutable std::vector<float> line_starts_;
  mutable bool starts_dirty_ = true;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The grid variant: cells in lines of `cellsPerLine`, with a cell count and a refresh.
class GridView final : public RecycledListView {
 public:
  GridView() { cellsPerLine = 4; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<GridView>(*this); }

  int CellsCount() const { return itemCount(); }
  // Sets the number of cells; the cells in sight are filled again.
  void SetCellsCount(int count) { ResetItems(count); }
  // Fills every cell in sight again.
  void Refresh() { RefreshVisible(); }
};

// A scrolling grid made on `list`: its content holder, the grid of `cellsPerLine` cells a line
// and the hidden cell template `cellName`, which the caller fills before the grid wakes.
struct ScrollingGrid {
  GridView& grid;
  GameObject& cell;
};
ScrollingGrid AddScrollingGrid(GameObject& list, int cellsPerLine, std::string cellName);

// A scrolling list object under `parent`: its scroll view, the "Content" its rows go into and
// the list view, whose rows are `row_size` high.
RecycledListView& AddRecycledList(GameObject& parent, std::string name, float row_size);

}  // namespace tri
