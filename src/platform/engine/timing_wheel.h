#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace tri {

// Items waiting for a time, taken out in order of (time, order) once their time has come.
//
// Times fall into buckets of 1/64 s; a lap of the wheel is 512 buckets (8 s). A bucket holds
// the entries of one stretch of the current lap as a sorted array read from a moving front, so
// filing an entry that is due after everything already in its bucket (the usual case: a routine
// that goes back to sleep for the same time as the others woken with it) is an append, and
// taking out the entries due in a frame reads them off the front of the buckets that the
// frame's time has reached. Entries further away than one lap wait in a heap and join the wheel
// as it comes round to them.
//
// Only the few buckets that hold entries own an array: one that empties hands its array to the
// next bucket that fills, so once the arrays have grown to the sizes the entries need, filing
// and taking out allocate nothing.
//
// An entry can be forgotten (its item is gone, say) without searching the wheel: it is found by
// its time and order, its item is cleared, and it is dropped unseen when its time comes.
//
// Times are finite or +infinity and never NaN; `order` breaks ties between equal times and is
// unique among the entries waiting.
template <typename Item>
class TimingWheel {
 public:
  struct Entry {
    double time;
    std::uint64_t order;
    Item* item;
  };

  // Every array that can exist at once belongs to a bucket or waits here, so the spares never
  // need more room than this.
  TimingWheel() { spares_.reserve(kBuckets); }

  [[gnu::always_inline]] void Insert(const Entry& entry) {
    // Routines woken together that sleep for the same time go back with one wake time, so the
    // bucket of the last time filed is kept until the wheel moves on.
    if (entry.time != last_time_) [[unlikely]] {
      if (!(entry.time < lap_end_)) [[unlikely]] {
        InsertBeyondLap(entry);
        return;
      }
      // Within the lap a time is finite and the truncation of a negative one is clamped
      // anyway, so truncating serves as the floor.
      const std::int64_t index = std::max(next_, static_cast<std::int64_t>(entry.time * kBucketsPerSecond));
      last_bucket_ = &buckets_[static_cast<std::size_t>(index & kMask)];
      last_time_ = entry.time;
    }
    Bucket& bucket = *last_bucket_;
    ++in_wheel_;
    // The usual case goes at the end of a bucket that has entries and room: a later order at no
    // earlier time than the last entry is the cheapest test that it sorts last. (With no
    // entries, size - 1 wraps round and counts as no room.) The last entry may be one taken out
    // already, while the bucket is being read: either way the entry lands in its place.
    const std::uint32_t size = bucket.size;
    if (size - 1 >= bucket.capacity - 1 ||
        !(entry.order > bucket.slots[size - 1].order && entry.time >= bucket.slots[size - 1].time)) [[unlikely]] {
      InsertSorted(bucket, entry);
      return;
    }
    bucket.slots[size] = entry;
    bucket.size = size + 1;
  }

  // Takes out every entry whose time is at most `now`, earliest first (then lowest order), and
  // hands it to `visit`, which returns whether the entry is to stay: those come up again
  // (first) in a later call. `visit` may insert and forget entries; one inserted that is due
  // by `now` is handed out in this same call. Forgotten entries are not handed out.
  //
  // The items come up seldom, so a visit would wait for its item to be read in: the wheel asks
  // for the start of each item some entries before its visit.
  template <typename Visit>
  void TakeDue(double now, Visit&& visit) {
    const std::int64_t last = BucketOf(now);
    kept_.clear();
    while (true) {
      Refill();
      if (in_wheel_ == 0) {
        // Nothing within the lap: skip the empty buckets up to the next entry that is due.
        if (overflow_.empty() || overflow_.front().time > now) {
          MoveTo(std::max(next_, last));
          break;
        }
        MoveTo(std::max(next_, BucketOf(overflow_.front().time)));
        continue;
      }
      Bucket& bucket = buckets_[static_cast<std::size_t>(next_ & kMask)];
      // The bucket is read afresh for every entry: visiting may file entries into it. What is
      // taken out is counted off once the bucket is done; nothing reads the count before.
      std::size_t taken = 0;
      while (bucket.head < bucket.size && bucket.slots[bucket.head].time <= now) {
        const std::uint32_t head = bucket.head;
        const Entry entry = bucket.slots[head];
        if (head + kLookAhead < bucket.size) __builtin_prefetch(bucket.slots[head + kLookAhead].item);
        bucket.head = head + 1;
        ++taken;
        if (entry.item == nullptr) [[unlikely]] {
          --forgotten_;
          continue;
        }
        if (visit(entry)) [[unlikely]]
          kept_.push_back(entry);
      }
      in_wheel_ -= taken;
      if (bucket.head == bucket.size) {
        bucket.head = bucket.size = 0;
        Release(bucket);
      }
      if (next_ >= last) break;
      MoveTo(next_ + 1);
    }
    // What was kept goes back where the wheel now stands; its times are no later than anything
    // else still waiting, so it comes first again.
    for (const Entry& entry : kept_) Insert(entry);
  }

  // Removes the entries for which `drop(entry)` holds, and the forgotten ones. Not while
  // TakeDue runs.
  template <typename Drop>
  void EraseIf(Drop&& drop) {
    const auto gone = [&](const Entry& e) { return e.item == nullptr || drop(e); };
    for (Bucket& bucket : buckets_) {
      Entry* const end = bucket.slots.get() + bucket.size;
      Entry* const kept_end = std::remove_if(bucket.slots.get() + bucket.head, end, gone);
      in_wheel_ -= static_cast<std::size_t>(end - kept_end);
      bucket.size = static_cast<std::uint32_t>(kept_end - bucket.slots.get());
      if (bucket.head == bucket.size) {
        bucket.head = bucket.size = 0;
        Release(bucket);
      }
    }
    std::erase_if(overflow_, [&](const Entry& e) { return forgotten_beyond_lap_.contains(Key(e)) || drop(e); });
    std::make_heap(overflow_.begin(), overflow_.end(), Later{});
    forgotten_beyond_lap_.clear();
    forgotten_ = 0;
  }

  // Forgets the waiting entry of this time and order: its item is never touched again. Within
  // the lap that is a binary search in the one bucket the entry can be in; an entry further
  // away is noted and dropped when the lap reaches it.
  void Forget(double time, std::uint64_t order) {
    ++forgotten_;
    for (Entry& e : kept_) {
      if (e.order == order && e.time == time) {
        e.item = nullptr;
        return;
      }
    }
    if (time < lap_end_) {
      const std::int64_t index = std::max(next_, static_cast<std::int64_t>(time * kBucketsPerSecond));
      Bucket& bucket = buckets_[static_cast<std::size_t>(index & kMask)];
      Entry* const end = bucket.slots.get() + bucket.size;
      Entry* const at = std::lower_bound(bucket.slots.get() + bucket.head, end, Entry{time, order, nullptr}, Before);
      if (at != end && at->time == time && at->order == order) {
        at->item = nullptr;
        return;
      }
    }
    forgotten_beyond_lap_.insert(Key({time, order, nullptr}));  // not yet moved into the lap
  }

  // The entries waiting, forgotten ones included until they are dropped.
  std::size_t size() const { return in_wheel_ + overflow_.size(); }
  std::size_t forgotten() const { return forgotten_; }

 private:
  static constexpr double kBucketsPerSecond = 64;
  static constexpr std::int64_t kBuckets = 512;
  static constexpr std::int64_t kMask = kBuckets - 1;
  // Game times stay far below this; it keeps the bucket numbers of absurd times in range.
  static constexpr double kLatestBucket = 1e15;
  // How many entries before its visit the wheel asks for an item.
  static constexpr std::uint32_t kLookAhead = 8;

  // The live entries are slots[head, size); the ones before head were taken out. A bucket is
  // reset to head and size 0 once the wheel has read it to its end, and owns an array only
  // while it holds entries or is being read.
  struct Bucket {
    std::unique_ptr<Entry[]> slots;
    std::uint32_t head = 0;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
  };
  struct Spare {
    std::unique_ptr<Entry[]> slots;
    std::uint32_t capacity;
  };

  static std::pair<double, std::uint64_t> Key(const Entry& e) { return {e.time, e.order}; }
  static bool Before(const Entry& a, const Entry& b) {
    return a.time < b.time || (a.time == b.time && a.order < b.order);
  }
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const { return Before(b, a); }
  };

  // The bucket of a time; a time before the current bucket counts as in it.
  std::int64_t BucketOf(double time) const {
    const double bucket = std::floor(time * kBucketsPerSecond);
    if (!(bucket < kLatestBucket)) return static_cast<std::int64_t>(kLatestBucket);
    return std::max(next_, static_cast<std::int64_t>(bucket));
  }
  void MoveTo(std::int64_t bucket) {
    next_ = bucket;
    last_time_ = kNoTime;
    lap_end_ = static_cast<double>(next_ + kBuckets) / kBucketsPerSecond;
  }

  // The paths that a routine going back to sleep seldom takes are kept out of line, so the
  // usual one stays short.
  [[gnu::noinline]] void InsertBeyondLap(const Entry entry) {
    overflow_.push_back(entry);
    std::push_heap(overflow_.begin(), overflow_.end(), Later{});
  }

  // Files an entry that may not simply go at the end: into an empty or full bucket, or among
  // the live entries, into the slot just before the front when it sorts first and one is free
  // there, otherwise by moving the later entries up.
  [[gnu::noinline]] void InsertSorted(Bucket& bucket, const Entry entry) {
    Entry* const front = bucket.slots.get() + bucket.head;
    Entry* const end = bucket.slots.get() + bucket.size;
    auto at = static_cast<std::uint32_t>(std::upper_bound(front, end, entry, Before) - bucket.slots.get());
    if (at == bucket.head && bucket.head > 0) {
      bucket.slots[--bucket.head] = entry;
      return;
    }
    if (bucket.size == bucket.capacity) {
      at -= bucket.head;  // the live entries start the array afterwards
      MakeRoom(bucket);
    }
    Entry* const slots = bucket.slots.get();
    std::copy_backward(slots + at, slots + bucket.size, slots + bucket.size + 1);
    slots[at] = entry;
    ++bucket.size;
  }

  // Gives a full bucket more room: a spare array when it has none, the slots of the entries
  // taken out when there are some (the live ones move to the start), else an array twice as
  // large.
  [[gnu::noinline]] void MakeRoom(Bucket& bucket) {
    if (bucket.capacity == 0 && !spares_.empty()) {
      bucket.slots = std::move(spares_.back().slots);
      bucket.capacity = spares_.back().capacity;
      spares_.pop_back();
      return;
    }
    if (bucket.head > 0) {
      std::copy(bucket.slots.get() + bucket.head, bucket.slots.get() + bucket.size, bucket.slots.get());
      bucket.size -= bucket.head;
      bucket.head = 0;
      return;
    }
    const std::uint32_t capacity = std::max<std::uint32_t>(16, bucket.capacity * 2);
    auto slots = std::make_unique_for_overwrite<Entry[]>(capacity);
    std::copy(bucket.slots.get(), bucket.slots.get() + bucket.size, slots.get());
    bucket.slots = std::move(slots);
    bucket.capacity = capacity;
  }

  // Gives the array of an emptied bucket to the spares.
  void Release(Bucket& bucket) {
    if (bucket.capacity == 0) return;
    spares_.push_back({std::move(bucket.slots), bucket.capacity});
    bucket.capacity = 0;
  }

  // Moves the entries that the current lap now reaches from the heap into their buckets.
  void Refill() {
    while (!overflow_.empty() && overflow_.front().time < lap_end_) {
      std::pop_heap(overflow_.begin(), overflow_.end(), Later{});
      const Entry entry = overflow_.back();
      overflow_.pop_back();
      if (!forgotten_beyond_lap_.empty() && forgotten_beyond_lap_.erase(Key(entry)) > 0) [[unlikely]] {
        --forgotten_;
        continue;
      }
      Insert(entry);
    }
  }

  static constexpr double kNoTime = std::numeric_limits<double>::quiet_NaN();  // equals no time

  std::array<Bucket, kBuckets> buckets_;
  double last_time_ = kNoTime;     // the time last filed within the lap, or none
  Bucket* last_bucket_ = nullptr;  // its bucket
  std::int64_t next_ = 0;          // the bucket of the earliest time that may still be waiting
  double lap_end_ = static_cast<double>(kBuckets) / kBucketsPerSecond;  // where next_'s lap ends
  std::size_t in_wheel_ = 0;
  std::vector<Spare> spares_;    // arrays of emptied buckets, for buckets that fill
  std::vector<Entry> kept_;      // reused by TakeDue, so a frame does not allocate
  std::vector<Entry> overflow_;  // a heap, earliest on top
  std::size_t forgotten_ = 0;    // entries forgotten and not yet dropped
  // Forgotten entries of the heap, by time and order: their items are not to be touched.
  std::set<std::pair<double, std::uint64_t>> forgotten_beyond_lap_;
};

}  // namespace tri
