#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tri {

// The models behind a scrolling list. The list knows only how many items there are; the model of
// an index is made by the creator the first time it is asked for and then kept, so a list of
// thousands of rows costs as many models as rows were ever shown. Models are held by shared
// pointer so that a grid can keep the very records of its screen as its models.
template <typename Model>
class LazyModelList {
 public:
  using Pointer = std::shared_ptr<Model>;
  using Creator = std::function<Pointer(int index)>;

  LazyModelList(Creator creator, int count) : creator_(std::move(creator)) { SetCount(count); }

  int Count() const { return static_cast<int>(slots_.size()); }

  // The model of `index`, made on first access; nullptr for an index outside the list, and for an
  // index whose creator gave none (the creator is asked again next time).
  Model* Get(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    Pointer& slot = slots_[static_cast<std::size_t>(index)];
    if (!slot && creator_) {
      slot = creator_(index);
      if (slot) ++made_;
    }
    return slot.get();
  }
  // The model of `index` when it has been made or set, without making it.
  Model* Peek(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return slots_[static_cast<std::size_t>(index)].get();
  }
  bool IsMade(int index) const { return Peek(index) != nullptr; }

  // Drops every model; the count becomes 0.
  void Clear() { slots_.clear(); }
  // Grows with empty slots or shrinks, dropping the models past the new end. A negative count is 0.
  void SetCount(int count) { slots_.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }
  // Puts a model at an index inside the list; an index outside it is ignored.
  void SetItem(int index, Pointer model) {
    if (index < 0 || index >= Count()) return;
    slots_[static_cast<std::size_t>(index)] = std::move(model);
  }
  // Removes one index: the models after it move up by one and the count drops by one.
  void RemoveAt(int index) {
    if (index < 0 || index >= Count()) return;
    slots_.erase(slots_.begin() + index);
  }

  // How many models the creator has made since the list was built.
  std::size_t madeByCreator() const { return made_; }

 private:
  Creator creator_;
  std::vector<Pointer> slots_;
  std::size_t made_ = 0;
};

}  // namespace tri
