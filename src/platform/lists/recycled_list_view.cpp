/*
 * Shows a long list through a small set of row objects that are reused as it scrolls. The scroll
 * offset and the line sizes decide which range of items is in sight; Layout returns rows outside
 * that range to a pool and binds pooled or new rows to the items that came in, which the adapter
 * then fills. Changes of offset or count end in ClampOffset, Layout and SyncScrollView, in that
 * order, since each relies on the one before. Size reports and flings leave that work to Step,
 * which runs as an engine update.
 */
#include "platform/lists/recycled_list_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"

namespace tri {

GameObject* RowView::FindObject(std::string_view path) const {
  // A row without a root yields nullptr silently; a missing child under a real root is also
  // logged.
  if (root == nullptr) return nullptr;
  GameObject* object = root->FindChild(path);
  if (object == nullptr) ReportMissing(path, "that child");
  return object;
}

void RowView::ReportMissing(std::string_view path, std::string_view what) const {
  Log("list: the row \"" + (root != nullptr ? root->name() : std::string("?")) + "\" has no " + std::string(what) +
      " at \"" + std::string(path) + "\"");
}

RecycledListView::~RecycledListView() = default;

void RecycledListView::Start(Engine& engine, RowAdapter& adapter, const GameObject* row_template) {
  // A later Start replaces the engine, adapter and template but must not register the handlers
  // again, or each scroll request and update would run twice.
  const bool first_start = engine_ == nullptr;
  engine_ = &engine;
  adapter_ = &adapter;
  template_ = row_template;
  if (row_template == nullptr) Log("list: \"" + gameObject().name() + "\" was started without a row template");
  if (first_start) {
    scroll_view_ = gameObject().GetComponent<ScrollView>();
    content_ = scroll_view_ != nullptr ? scroll_view_->content : nullptr;
    if (content_ == nullptr) content_ = gameObject().FindChild("Content");
    if (content_ == nullptr) content_ = &gameObject().AddChild("Content");
    if (scroll_view_ != nullptr) {
      if (scroll_view_->content == nullptr) scroll_view_->content = content_;
      // The handler holds a weak pointer, so a call that comes after the view is gone does not
      // touch `this`.
      scroll_view_->onScrollToIndex.Add([this, alive = std::weak_ptr<int>(alive_)](int index) {
        if (!alive.expired()) ScrollTo(index);
      });
    }
    engine.AddUpdate(gameObject(), [this, alive = std::weak_ptr<int>(alive_)](double delta) {
      if (!alive.expired()) Step(delta);
    });
  }
  // The count may have been set before the start, when Layout could only work out the range; with
  // the adapter in place this pass makes the rows.
  ClampOffset();
  Layout();
  SyncScrollView();
}

void RecycledListView::InitRow(RowView& row, int itemIndex) {
  if (content_ == nullptr) return;
  GameObject& object = template_ != nullptr ? template_->Instantiate(*content_) : content_->AddChild("Row");
  object.SetActive(true);
  row.root = &object;
  row.ItemIndex = itemIndex;
  // Runs last because lookups through FindObject return nullptr until `root` is set.
  row.CollectViews();
}

// The adapter's models must already match `count`, because Layout fills rows before this returns.
// The offset is kept as far as the new length allows, while reported sizes are forgotten.
void RecycledListView::ResetItems(int count) {
  count_ = std::max(count, 0);
  line_sizes_.clear();
  starts_dirty_ = true;
  velocity_ = 0;
  for (auto& row : rows_) {
    // Rows already in the pool are skipped: pooled twice, one row could be handed out for two
    // items.
    if (row->ItemIndex >= 0) Unbind(*row);
  }
  ClampOffset();
  Layout();
  SyncScrollView();
}

void RecycledListView::RefreshVisible() {
  if (adapter_ == nullptr) return;
  for (auto& row : rows_) {
    if (row->ItemIndex < 0) continue;
    adapter_->FillRow(*row);
    ++updates_;
  }
}

void RecycledListView::ScrollTo(int itemIndex) {
  velocity_ = 0;
  if (count_ == 0) {
    offset_ = 0;
  } else {
    const int index = std::clamp(itemIndex, 0, count_ - 1);
    offset_ = LineStart(index / std::max(cellsPerLine, 1));
  }
  ClampOffset();
  Layout();
  SyncScrollView();
}

void RecycledListView::ScrollBy(float distance) {
  if (!std::isfinite(distance)) return;
  offset_ += distance;
  ClampOffset();
  Layout();
  SyncScrollView();
}

void RecycledListView::Fling(float velocity) { velocity_ = std::isfinite(velocity) ? velocity : 0; }

// Call this after the model has been removed, as LinearListScreen::RemoveRow does, since the rows
// are filled again in here.
void RecycledListView::RemoveItem(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= count_) return;
  --count_;
  if (!line_sizes_.empty() && cellsPerLine <= 1) {
    // With one item per line the item index is also the line index, so the sizes after it move up
    // with their items.
    line_sizes_.erase(line_sizes_.begin() + itemIndex);
    starts_dirty_ = true;
  }
  // Every bound row is released, not just the removed one, because the items after it now have
  // other indices.
  for (auto& row : rows_) {
    if (row->ItemIndex >= 0) Unbind(*row);
  }
  ClampOffset();
  Layout();
  SyncScrollView();
}

void RecycledListView::ReportItemSize(int itemIndex, float size) {
  if (itemIndex < 0 || itemIndex >= count_ || !std::isfinite(size) || size < 0) return;
  // The first report switches from one uniform size to a size per line, with unreported lines
  // starting at itemSize.
  if (line_sizes_.empty()) line_sizes_.assign(static_cast<std::size_t>(lineCount()), itemSize);
  line_sizes_[static_cast<std::size_t>(itemIndex / std::max(cellsPerLine, 1))] = size;
  starts_dirty_ = true;
  // Layout is left to Step, so a row can report its size while being filled without starting a
  // Layout inside the running one.
  layout_pending_ = true;
}

void RecycledListView::SetViewportSize(float size) {
  if (!std::isfinite(size) || size < 0) return;
  viewportSize = size;
  layout_pending_ = true;
}

void RecycledListView::Step(double delta_seconds) {
  if (velocity_ != 0 && delta_seconds > 0) {
    const float before = offset_;
    offset_ += velocity_ * static_cast<float>(delta_seconds);
    ClampOffset();
    // Raising the rate to the elapsed time makes the slowdown independent of the frame rate: at a
    // rate of 0.25, two steps of 0.5 s halve the speed twice, the same as one step of 1 s.
    velocity_ *= static_cast<float>(std::pow(decelerationRate, delta_seconds));
    // A fling stops at an end of the list, and once it has slowed to a crawl.
    if (offset_ == before || std::fabs(velocity_) < 1) velocity_ = 0;
    layout_pending_ = true;
  }
  if (!layout_pending_) return;
  // Cleared before Layout, so that a size reported during it sets the flag again and the next Step
  // lays out once more.
  layout_pending_ = false;
  ClampOffset();
  Layout();
  SyncScrollView();
}

RowView* RecycledListView::RowViewAt(int itemIndex) const {
  // Pooled rows carry index -1, so a negative index would otherwise match one of them.
  if (itemIndex < 0) return nullptr;
  for (const auto& row : rows_) {
    if (row->ItemIndex == itemIndex) return row.get();
  }
  return nullptr;
}

int RecycledListView::lineCount() const {
  const int per_line = std::max(cellsPerLine, 1);
  // Rounds up so that a partly filled last line counts: 7 items at 3 per line make 3 lines.
  return (count_ + per_line - 1) / per_line;
}

void RecycledListView::RebuildOffsets() const {
  if (!starts_dirty_) return;
  starts_dirty_ = false;
  // One entry more than there are lines: sizes 40 and 60 with spacing 10 give starts 0, 50 and
  // 120, the last being the end plus one spacing.
  line_starts_.resize(line_sizes_.size() + 1);
  float position = 0;
  for (std::size_t i = 0; i < line_sizes_.size(); ++i) {
    line_starts_[i] = position;
    position += line_sizes_[i] + spacing;
  }
  line_starts_[line_sizes_.size()] = position;
}

float RecycledListView::LineStart(int line) const {
  if (line_sizes_.empty()) return static_cast<float>(line) * (itemSize + spacing);
  RebuildOffsets();
  return line_starts_[static_cast<std::size_t>(std::clamp(line, 0, static_cast<int>(line_sizes_.size())))];
}

float RecycledListView::LineSize(int line) const {
  if (line_sizes_.empty() || line < 0 || line >= static_cast<int>(line_sizes_.size())) return itemSize;
  return line_sizes_[static_cast<std::size_t>(line)];
}

float RecycledListView::contentSize() const {
  const int lines = lineCount();
  if (lines == 0) return 0;
  // The start of the line after the last includes a trailing gap, which is taken off: 120 - 10 =
  // 110.
  return LineStart(lines) - spacing;
}

int RecycledListView::LineAt(float position) const {
  const int lines = lineCount();
  if (lines == 0) return 0;
  if (line_sizes_.empty()) {
    const float pitch = itemSize + spacing;
    const int line = pitch > 0 ? static_cast<int>(std::floor(position / pitch)) : 0;
    return std::clamp(line, 0, lines - 1);
  }
  RebuildOffsets();
  auto after = std::upper_bound(line_starts_.begin(), line_starts_.begin() + lines, position);
  return std::clamp(static_cast<int>(after - line_starts_.begin()) - 1, 0, lines - 1);
}

void RecycledListView::ClampOffset() {
  const float most = std::max(0.0f, contentSize() - viewportSize);
  // NaN would pass through std::clamp unchanged, so it is replaced first.
  if (!std::isfinite(offset_)) offset_ = 0;
  offset_ = std::clamp(offset_, 0.0f, most);
}

void RecycledListView::Layout() {
  const int lines = lineCount();
  if (lines == 0) {
    first_ = 0;
    // A last index below the first makes the range empty, so the loops below release all bound
    // rows and bind none.
    last_ = -1;
  } else {
    const int per_line = std::max(cellsPerLine, 1);
    const int first_line = LineAt(offset_);
    int last_line = first_line;
    const float bottom = offset_ + viewportSize;
    while (last_line + 1 < lines && LineStart(last_line + 1) < bottom) ++last_line;
    first_ = first_line * per_line;
    last_ = std::min(count_ - 1, (last_line + 1) * per_line - 1);
  }
  if (adapter_ == nullptr) return;

  bool bound_new = false;
  // Releasing comes before binding, so rows that just left the range are reused in the same pass.
  for (auto& row : rows_) {
    if (row->ItemIndex >= 0 && (row->ItemIndex < first_ || row->ItemIndex > last_)) Unbind(*row);
  }
  for (int index = first_; index <= last_; ++index) {
    if (RowViewAt(index) != nullptr) continue;
    Acquire(index);
    bound_new = true;
  }
  // Rows that stayed bound must move too, as positions depend on the offset and on sizes reported
  // during the fills.
  for (auto& row : rows_) {
    if (row->ItemIndex >= 0) Place(*row);
  }
  if (!bound_new || content_ == nullptr) return;
  // Rows in index order first, so that the content lists them as the player sees them.
  std::size_t next = 0;
  for (int index = first_; index <= last_; ++index) {
    RowView* row = RowViewAt(index);
    if (row == nullptr || row->root == nullptr) continue;
    if (row->root->siblingIndex() != next) row->root->SetSiblingIndex(next);
    ++next;
  }
}

void RecycledListView::Unbind(RowView& row) {
  row.ItemIndex = -1;
  if (row.root != nullptr) row.root->SetActive(false);
  // The pool holds plain pointers; `rows_` keeps ownership, and its growth does not move the row
  // views themselves.
  pool_.push_back(&row);
}

RowView& RecycledListView::Acquire(int itemIndex) {
  RowView* row = nullptr;
  if (!pool_.empty()) {
    row = pool_.back();
    pool_.pop_back();
  } else {
    std::unique_ptr<RowView> made = adapter_->MakeRow(itemIndex);
    if (!made) made = std::make_unique<RowView>();
    // An adapter may return a row it has not initialised, or none at all; both get their object
    // here.
    if (made->root == nullptr) InitRow(*made, itemIndex);
    rows_.push_back(std::move(made));
    row = rows_.back().get();
  }
  row->ItemIndex = itemIndex;
  if (row->root != nullptr) {
    row->root->SetName((template_ != nullptr ? template_->name() : std::string("Row")) + "[" +
                       std::to_string(itemIndex) + "]");
    row->root->SetActive(true);
  }
  Place(*row);
  adapter_->FillRow(*row);
  ++updates_;
  return *row;
}

void RecycledListView::Place(RowView& row) {
  if (row.root == nullptr) return;
  const int per_line = std::max(cellsPerLine, 1);
  const int line = row.ItemIndex / per_line;
  const float cell_width = itemSize + spacing;
  // The line at the offset sits at y 0 and lower ones are negative. With size 40, spacing 10,
  // offset 30 and 3 cells per line, item 7 lands at x 50, y -70.
  row.root->localPosition = {static_cast<float>(row.ItemIndex % per_line) * cell_width, offset_ - LineStart(line)};
}

void RecycledListView::SyncScrollView() {
  if (scroll_view_ == nullptr) return;
  const float most = contentSize() - viewportSize;
  // 1 is the top and 0 the bottom: content 300, viewport 100 and offset 50 give 0.75. Content that
  // fits the viewport stays at 1.
  scroll_view_->normalizedPosition = most > 0 ? 1.0f - offset_ / most : 1.0f;
}

ScrollingGrid AddScrollingGrid(GameObject& list, int cellsPerLine, std::string cellName) {
  auto& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  GridView& grid = list.AddComponent<GridView>();
  grid.cellsPerLine = cellsPerLine;
  GameObject& cell = list.AddChild(std::move(cellName));
  // The cell is a template to pass to the grid's start; it sits beside "Content", not in it, and
  // stays inactive so that it is not shown as a cell.
  cell.SetActive(false);
  return {grid, cell};
}

// The view still needs Start with an adapter and a row template before it makes rows.
RecycledListView& AddRecycledList(GameObject& parent, std::string name, float row_size) {
  GameObject& list = parent.AddChild(std::move(name));
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  RecycledListView& view = list.AddComponent<RecycledListView>();
  view.itemSize = row_size;
  return view;
}

}  // namespace tri
