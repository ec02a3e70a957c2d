#include "platform/engine/routine.h"

#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/debug_log.h"

namespace tri {
namespace {

// Under AddressSanitizer every frame comes from the heap, so that a handle used after its
// routine ended is reported instead of reading a recycled block.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolRoutineFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolRoutineFrames = false;
#else
constexpr bool kPoolRoutineFrames = true;
#endif
#else
constexpr bool kPoolRoutineFrames = true;
#endif

// Free blocks of coroutine frames, one list per size in cache lines. Blocks are cut from
// chunks that the pool keeps for the life of the process (a routine may end after any other
// static object is gone); a freed block goes back to its list and serves the next frame of
// its size. Frames larger than the largest size come from the heap.
class RoutineFramePool {
 public:
  static constexpr std::size_t kLine = 64;
  static constexpr std::size_t kSizes = 16;  // frames of up to 1 KB
  static constexpr std::size_t kChunk = 64 * 1024;

  static bool Pooled(std::size_t size) { return kPoolRoutineFrames && size <= kLine * kSizes; }

  void* Take(std::size_t size) {
    const std::size_t lines = LinesOf(size);
    std::lock_guard lock(mutex_);
    FreeBlock*& head = free_[lines - 1];
    if (head == nullptr) Cut(lines, head);
    FreeBlock* block = head;
    head = block->next;
    return block;
  }

  void Give(void* frame, std::size_t size) noexcept {
    auto* block = static_cast<FreeBlock*>(frame);
    std::lock_guard lock(mutex_);
    FreeBlock*& head = free_[LinesOf(size) - 1];
    block->next = head;
    head = block;
  }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  static std::size_t LinesOf(std::size_t size) { return size == 0 ? 1 : (size + kLine - 1) / kLine; }

  // Cuts a new chunk into blocks of `lines` lines, listed from the lowest address up, so that
  // routines started one after another get neighbouring frames.
  void Cut(std::size_t lines, FreeBlock*& head) {
    const std::size_t block = lines * kLine;
    auto* chunk = static_cast<std::byte*>(::operator new (kChunk, std::align_val_t{kLine}));
    chunks_.push_back(chunk);
    for (std::size_t offset = kChunk / block * block; offset > 0;) {
      offset -= block;
      auto* free_block = reinterpret_cast<FreeBlock*>(chunk + offset);
      free_block->next = head;
      head = free_block;
    }
  }

  std::mutex mutex_;
  FreeBlock* free_[kSizes] = {};
  std::vector<std::byte*> chunks_;  // never given back: blocks of them may be in use until the end
};

RoutineFramePool& FramePool() {
  static RoutineFramePool& pool = *new RoutineFramePool;  // outlives every static that holds a routine
  return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (!RoutineFramePool::Pooled(size)) return ::operator new(size);
  return FramePool().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (!RoutineFramePool::Pooled(size)) {
    // The unsized form: the sized one is declared only where the compiler enables sized
    // deallocation (GCC does by default, clang not).
    ::operator delete(frame);
    return;
  }
  FramePool().Give(frame, size);
}

// The coroutine is left at its final suspension point after this, so the engine sees it as
// finished and ends it like any routine that returned.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log(std::string("Routine: ended by an exception: ") + e.what());
  } catch (...) {
    Log("Routine: ended by an exception of unknown type");
  }
}

}  // namespace tri
