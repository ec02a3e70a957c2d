#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tri {

// A list of handlers that can be added and removed while the program runs. Handlers added
// during an Invoke are not called by that Invoke; handlers removed during it are skipped.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = std::uint64_t;

  HandlerId Add(Handler handler) {
    HandlerId id = ++last_id_;
    entries_.push_back({id, std::move(handler)});
    return id;
  }

  // Removes one handler; an unknown id is ignored.
  void Remove(HandlerId id) {
    for (auto& entry : entries_) {
      if (entry.id == id) entry.handler = nullptr;
    }
    if (invoking_ == 0) Compact();
  }

  void Clear() {
    for (auto& entry : entries_) entry.handler = nullptr;
    if (invoking_ == 0) Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& entry : entries_) n += entry.handler != nullptr;
    return n;
  }

  void Invoke(Args... args) {
    ++invoking_;
    const std::size_t end = entries_.size();
    for (std::size_t i = 0; i < end; ++i) {
      // Copy: the handler may remove itself (or clear the event) while it runs.
      Handler handler = entries_[i].handler;
      if (handler) handler(args...);
    }
    if (--invoking_ == 0) Compact();
  }

 private:
  struct Entry {
    HandlerId id;
    Handler handler;
  };

  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.handler == nullptr; });
  }

  std::vector<Entry> entries_;
  HandlerId last_id_ = 0;
  int invoking_ = 0;
};

}  // namespace tri
