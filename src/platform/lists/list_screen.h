#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/lists/lazy_model_list.h"
#include "platform/lists/recycled_list_view.h"

namespace tri {

// The parameters of a linear list: its row template, the lazy model list and the creator that
// list is built with. A screen's own parameters class (MyParamsRank, ...) adds nothing to it.
template <typename Record>
struct ListParams {
  using Models = LazyModelList<Record>;
  const GameObject* ItemPrefab = nullptr;
  // Read once, when the model list is built; assigning it later changes nothing.
  typename Models::Creator NewModelCreator;
  std::optional<Models> Data;
};

// How a screen's refresh runs its fetch: in the call itself, or as a routine after one frame.
enum class FetchTiming { Direct, NextFrame };
// Where a linear list stands once new rows are in.
enum class ScrollAfterRefresh { FirstRow, ChosenRow, Stays };

namespace list_detail {

// The row view of a row adapter, cast to the screen's own row class.
template <typename Row>
Row& AsRow(RowView& row) {
  return static_cast<Row&>(row);
}

// Runs a fetch one frame after the refresh, as a routine of the list's object.
inline Routine FetchAfterOneFrame(std::function<void()> fetch) {
  co_await WaitFrame{};
  fetch();
}

}  // namespace list_detail

// What linear lists and grids share: the rows of the last fetch, the refresh entry and the
// one-frame fetch. `Record` is the row record; `Row` the screen's row view class.
template <typename Record, typename Row>
class ListScreenBase : protected RowAdapter {
 public:
  using Results = std::vector<std::shared_ptr<Record>>;

  ListScreenBase(Engine& engine, RecycledListView& view, FetchTiming timing)
      : engine_(engine), view_(view), timing_(timing) {}
  ~ListScreenBase() override = default;
  ListScreenBase(const ListScreenBase&) = delete;
  ListScreenBase& operator=(const ListScreenBase&) = delete;

  // Invoked after every refresh has put its rows in.
  Event<> OnItemsUpdated;
  // The records the last fetch built, and how many of them are shown (never more than there are).
  int totalitems = 0;
  Results results;

  // The one refresh entry: callers set what the screen reads, then call it. The fetch builds
  // `results` and `totalitems` and then completes with OnReceivedNewModels(newCount). A
  // completion that arrives after the list's object is gone does nothing; when two refreshes
  // are in flight, the last completion wins.
  void OnItemCountChangeRequested(int newCount) {
    auto done = [this, newCount, alive = view_.gameObject().aliveToken()] {
      if (!alive.expired()) OnReceivedNewModels(newCount);
    };
    if (timing_ == FetchTiming::Direct) {
      FetchItemModelsFromServer(newCount, std::move(done));
      return;
    }
    engine_.StartRoutine(view_.gameObject(), list_detail::FetchAfterOneFrame([this, newCount, done = std::move(done)] {
                           FetchItemModelsFromServer(newCount, done);
                         }));
  }

  virtual void OnReceivedNewModels(int newCount) = 0;

  RecycledListView& view() const { return view_; }

 protected:
  // Builds `results` and `totalitems` for the refresh, then calls `onDone` (from a reply handler
  // when the rows come from the backend; never, when the reply never comes).
  virtual void FetchItemModelsFromServer(int count, std::function<void()> onDone) = 0;
  // Fills a row view with the model of the index it now shows. A recycled row view showed another
  // index before, so every widget a row may change is set here.
  virtual void UpdateViewsHolder(Row& row, Record& model) = 0;
  // Connects the buttons of a new row view to the screen's handlers.
  virtual void ConnectRow(Row& /*row*/) {}

  // The model of an index, as the rows see it; nullptr outside the list.
  virtual Record* ModelAt(int index) = 0;
  // Keeps `totalitems` within `results`, whatever a fetch left.
  void ClampTotal() {
    if (totalitems < 0 || static_cast<std::size_t>(totalitems) > results.size()) {
      Log("list: \"" + view_.gameObject().name() + "\" was given " + std::to_string(totalitems) + " rows for " +
          std::to_string(results.size()) + " records; it shows " + std::to_string(totalitems < 0 ? 0 : results.size()));
      totalitems = totalitems < 0 ? 0 : static_cast<int>(results.size());
    }
  }

  std::unique_ptr<RowView> MakeRow(int itemIndex) override {
    auto row = std::make_unique<Row>();
    view_.InitRow(*row, itemIndex);
    ConnectRow(*row);
    return row;
  }
  void FillRow(RowView& row) override {
    if (Record* model = ModelAt(row.ItemIndex)) UpdateViewsHolder(list_detail::AsRow<Row>(row), *model);
  }

  Engine& engine_;
  RecycledListView& view_;

 private:
  FetchTiming timing_;
};

// A linear list screen. Models are copies of the records, made when a row first shows them, so
// a later fetch that replaces `results` leaves the rows on screen as they were until its own
// completion clears the models.
template <typename Record, typename Row>
class LinearListScreen : public ListScreenBase<Record, Row> {
  using Base = ListScreenBase<Record, Row>;

 public:
  LinearListScreen(Engine& engine, RecycledListView& view, FetchTiming timing, ScrollAfterRefresh scroll)
      : Base(engine, view, timing), scroll_(scroll) {}

  ListParams<Record> Parameters;

  // The screen starts: the model creator is set and the list view started, which builds the model
  // list once, empty until the first refresh.
  void Start() {
    Parameters.NewModelCreator = [this](int index) { return CreateNewModel(index); };
    StartListView();
  }
  bool started() const { return Parameters.Data.has_value(); }

  void OnReceivedNewModels(int newCount) override {
    (void)newCount;
    // A refresh may complete before the screen ever started; it starts the list itself.
    if (!Parameters.Data) Start();
    this->ClampTotal();
    Parameters.Data->Clear();
    Parameters.Data->SetCount(this->totalitems);
    this->view_.ResetItems(this->totalitems);
    if (this->OnItemsUpdated.Count() > 0) this->OnItemsUpdated.Invoke();
    switch (scroll_) {
      case ScrollAfterRefresh::FirstRow:
        this->view_.ScrollTo(0);
        break;
      case ScrollAfterRefresh::ChosenRow:
        this->view_.ScrollTo(ChosenRow());
        break;
      case ScrollAfterRefresh::Stays:
        break;
    }
    AfterNewModels();
  }

  // A new record with every field copied from the record of `results` at that index.
  virtual std::shared_ptr<Record> CreateNewModel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= this->results.size() || !this->results[index]) {
      return std::make_shared<Record>();
    }
    return std::make_shared<Record>(*this->results[static_cast<std::size_t>(index)]);
  }

  // Takes one row out of the list (an accepted request, a deleted mail): its model and the rows
  // after it move up.
  void RemoveRow(int index) {
    if (!Parameters.Data || index < 0 || index >= Parameters.Data->Count()) return;
    Parameters.Data->RemoveAt(index);
    this->view_.RemoveItem(index);
  }

 protected:
  // The row a screen scrolls to after a refresh when it chooses one.
  virtual int ChosenRow() const { return 0; }
  // A screen's own last step of a refresh.
  virtual void AfterNewModels() {}

  Record* ModelAt(int index) override { return Parameters.Data ? Parameters.Data->Get(index) : nullptr; }

 private:
  void StartListView() {
    if (!Parameters.Data) Parameters.Data.emplace(Parameters.NewModelCreator, 0);
    this->view_.Start(this->engine_, *this, Parameters.ItemPrefab);
  }

  ScrollAfterRefresh scroll_;
};

// A grid screen. The grid keeps the records of `results` themselves as its models, so a cell
// shows whatever its record holds now; it never scrolls on a refresh.
template <typename Record, typename Cell>
class GridListScreen : public ListScreenBase<Record, Cell> {
  using Base = ListScreenBase<Record, Cell>;

 public:
  GridListScreen(Engine& engine, GridView& grid, FetchTiming timing)
      : Base(engine, grid, timing), Data([this](int index) { return CreateNewModel(index); }, 0), grid_(grid) {}

  // The grid wakes: it is connected to its cell template. The model list exists from the start.
  void Awake(const GameObject* cell_template) { grid_.Start(this->engine_, *this, cell_template); }

  void OnReceivedNewModels(int newCount) override {
    (void)newCount;
    this->ClampTotal();
    Data.Clear();
    Data.SetCount(this->totalitems);
    for (int i = 0; i < this->totalitems; ++i) Data.SetItem(i, this->results[static_cast<std::size_t>(i)]);
    grid_.SetCellsCount(this->totalitems);
    if (this->OnItemsUpdated.Count() > 0) this->OnItemsUpdated.Invoke();
  }

  // The grid's refresh step: as many cells as models, each in sight filled again.
  void Refresh() {
    grid_.SetCellsCount(Data.Count());
    grid_.Refresh();
  }

  // The record of an index that was never set: the one of `results`, when there is one.
  virtual std::shared_ptr<Record> CreateNewModel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= this->results.size()) return nullptr;
    return this->results[static_cast<std::size_t>(index)];
  }

  LazyModelList<Record> Data;

 protected:
  Record* ModelAt(int index) override { return Data.Get(index); }

 private:
  GridView& grid_;
};

}  // namespace tri
