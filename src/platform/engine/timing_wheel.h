#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tri {

// Items waiting for a time, taken out in order of (time, order) once their time has come.
//
// Times fall into buckets of 1/64 s; a lap of the wheel is 512 buckets (8 s). A bucket holds
// the entries of one stretch of the current lap as a sorted list, so filing an entry that is
// due after everything already in its bucket (the usual case: a routine that goes back to sleep
// for the same time as the others woken with it) is an append, and taking out the entries due
// in a frame reads them off the front of the buckets that the frame's time has reached.
// Entries further away than one lap wait in a heap and join the wheel as it comes round to
// them. The lists' nodes come from one pool that is reused, so once the wheel has held as many
// entries as it holds now, filing and taking out allocate nothing.
//
// Times are finite or +infinity and never NaN; `order` breaks ties between equal times.
template <typename Item>
class TimingWheel {
 public:
  struct Entry {
    double time;
    std::uint64_t order;
    Item* item;
  };

  void Insert(const Entry& entry) {
    if (!(entry.time < lap_end_)) {
      InsertBeyondLap(entry);
      return;
    }
    // Within the lap a time is finite and the truncation of a negative one is clamped anyway,
    // so truncating serves as the floor.
    const std::int64_t index = std::max(next_, static_cast<std::int64_t>(entry.time * kBucketsPerSecond));
    Bucket& bucket = buckets_[static_cast<std::size_t>(index & kMask)];
    const std::uint32_t node = NewNode(entry);
    if (bucket.head != kNone && !Before(entry, nodes_[bucket.tail].entry)) {
      nodes_[bucket.tail].next = node;
      bucket.tail = node;
    } else {
      InsertSorted(bucket, node);
    }
    ++in_wheel_;
  }

  // Takes out every entry whose time is at most `now`, earliest first (then lowest order), and
  // hands it to `visit`, which returns whether the entry is to stay: those come up again
  // (first) in a later call. `visit` may insert entries; one that is due by `now` is handed
  // out in this same call.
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
      while (bucket.head != kNone && nodes_[bucket.head].entry.time <= now) {
        const std::uint32_t node = bucket.head;
        const Entry entry = nodes_[node].entry;  // a copy: visiting may grow the pool
        bucket.head = nodes_[node].next;
        FreeNode(node);
        --in_wheel_;
        if (visit(entry)) kept_.push_back(entry);
      }
      if (next_ >= last) break;
      MoveTo(next_ + 1);
    }
    // What was kept goes back where the wheel now stands; its times are no later than anything
    // else still waiting, so it comes first again.
    for (const Entry& entry : kept_) Insert(entry);
  }

  // Removes the entries for which `drop(entry)` holds.
  template <typename Drop>
  void EraseIf(Drop&& drop) {
    for (Bucket& bucket : buckets_) {
      std::uint32_t* link = &bucket.head;
      std::uint32_t previous = kNone;
      while (*link != kNone) {
        const std::uint32_t node = *link;
        if (drop(nodes_[node].entry)) {
          *link = nodes_[node].next;
          FreeNode(node);
          --in_wheel_;
        } else {
          previous = node;
          link = &nodes_[node].next;
        }
      }
      bucket.tail = previous;
    }
    std::erase_if(overflow_, drop);
    std::make_heap(overflow_.begin(), overflow_.end(), Later{});
  }

  std::size_t size() const { return in_wheel_ + overflow_.size(); }

 private:
  static constexpr double kBucketsPerSecond = 64;
  static constexpr std::int64_t kBuckets = 512;
  static constexpr std::int64_t kMask = kBuckets - 1;
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  // Game times stay far below this; it keeps the bucket numbers of absurd times in range.
  static constexpr double kLatestBucket = 1e15;

  struct Node {
    Entry entry;
    std::uint32_t next;  // the next node of its bucket, or of the free list
  };
  struct Bucket {
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;  // only meaningful while head is not kNone
  };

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
    lap_end_ = static_cast<double>(next_ + kBuckets) / kBucketsPerSecond;
  }

  // The paths that a routine going back to sleep seldom takes are kept out of line, so the
  // usual one stays short.
  [[gnu::noinline]] void InsertBeyondLap(const Entry& entry) {
    overflow_.push_back(entry);
    std::push_heap(overflow_.begin(), overflow_.end(), Later{});
  }

  // Files a node that does not simply go at the end of its bucket.
  [[gnu::noinline]] void InsertSorted(Bucket& bucket, std::uint32_t node) {
    const Entry& entry = nodes_[node].entry;
    if (bucket.head == kNone) {
      bucket.head = bucket.tail = node;
    } else if (Before(entry, nodes_[bucket.head].entry)) {
      nodes_[node].next = bucket.head;
      bucket.head = node;
    } else {
      std::uint32_t at = bucket.head;  // the last node that stays before the new one
      while (!Before(entry, nodes_[nodes_[at].next].entry)) at = nodes_[at].next;
      nodes_[node].next = nodes_[at].next;
      nodes_[at].next = node;
    }
  }

  std::uint32_t NewNode(const Entry& entry) {
    std::uint32_t node = free_;
    if (node != kNone) {
      free_ = nodes_[node].next;
      nodes_[node] = {entry, kNone};
    } else {
      node = static_cast<std::uint32_t>(nodes_.size());
      nodes_.push_back({entry, kNone});
    }
    return node;
  }
  void FreeNode(std::uint32_t node) {
    nodes_[node].next = free_;
    free_ = node;
  }

  // Moves the entries that the current lap now reaches from the heap into their buckets.
  void Refill() {
    while (!overflow_.empty() && overflow_.front().time < lap_end_) {
      std::pop_heap(overflow_.begin(), overflow_.end(), Later{});
      const Entry entry = overflow_.back();
      overflow_.pop_back();
      Insert(entry);
    }
  }

  std::array<Bucket, kBuckets> buckets_;
  std::vector<Node> nodes_;
  std::uint32_t free_ = kNone;  // the first node of the free list
  std::int64_t next_ = 0;       // the bucket of the earliest time that may still be waiting
  double lap_end_ = static_cast<double>(kBuckets) / kBucketsPerSecond;  // where next_'s lap ends
  std::size_t in_wheel_ = 0;
  std::vector<Entry> overflow_;  // a heap, earliest on top
  std::vector<Entry> kept_;      // reused by TakeDue, so a frame does not allocate
};

}  // namespace tri
