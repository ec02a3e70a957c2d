#include "localbackend/rank_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "localbackend/sql_database.h"

namespace tri {
namespace {

// A node that grows past this many entries is split: counting a node that is not split reads
// at most this many rows of the entries' index.
constexpr std::int64_t kLeafEntries = 48;
constexpr int kDigitsPerHalf = 16;
constexpr int kDigits = 2 * kDigitsPerHalf;

// The sort key's bits turned so that unsigned order is the order of the numbers. The two
// zeros are one number, and the database treats them as one.
std::uint64_t OrderedBits(double key) {
  if (key == 0) key = 0;
  const auto bits = std::bit_cast<std::uint64_t>(key);
  return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// The number whose ordered bits are `ordered`, for a bound of a range of keys. Bit patterns
// beyond the infinities (not-a-number) are clamped to the infinity on their side, which no
// stored key passes.
double FromOrderedBits(std::uint64_t ordered) {
  const std::uint64_t bits = (ordered >> 63) != 0 ? ordered & ~(std::uint64_t{1} << 63) : ~ordered;
  const double value = std::bit_cast<double>(bits);
  if (!std::isnan(value)) return value;
  return (ordered >> 63) != 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
}

std::int64_t AsInt(std::uint64_t bits) { return std::bit_cast<std::int64_t>(bits); }

// The full key of a position, as two 64-bit halves.
struct Key {
  std::uint64_t s;  // the sort key's ordered bits
  std::uint64_t e;  // the entry id
};

Key KeyOf(RankPosition position) {
  return {OrderedBits(position.rankKey), static_cast<std::uint64_t>(position.entryId)};
}

// The first `depth` digits of a key, as the two halves a node is stored under.
Key Prefix(Key key, int depth) {
  if (depth <= 0) return {0, 0};
  if (depth <= kDigitsPerHalf) return {key.s >> (4 * (kDigitsPerHalf - depth)), 0};
  const int e_digits = depth - kDigitsPerHalf;
  return {key.s, e_digits == kDigitsPerHalf ? key.e : key.e >> (4 * (kDigitsPerHalf - e_digits))};
}

// Digit `index` of the key (0 is the first).
int Digit(Key key, int index) {
  if (index < kDigitsPerHalf) return static_cast<int>((key.s >> (4 * (kDigitsPerHalf - 1 - index))) & 0xf);
  return static_cast<int>((key.e >> (4 * (kDigits - 1 - index))) & 0xf);
}

// The smallest and largest keys that start with the first `depth` digits of `key`.
std::pair<Key, Key> Span(Key key, int depth) {
  if (depth <= kDigitsPerHalf) {
    const int free_bits = 4 * (kDigitsPerHalf - depth);
    const std::uint64_t low_mask = free_bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << free_bits) - 1;
    return {{key.s & ~low_mask, 0}, {key.s | low_mask, ~std::uint64_t{0}}};
  }
  const int free_bits = 4 * (kDigits - depth);
  const std::uint64_t low_mask = free_bits == 0 ? 0 : (std::uint64_t{1} << free_bits) - 1;
  return {{key.s, key.e & ~low_mask}, {key.s, key.e | low_mask}};
}

}  // namespace

struct RankIndex::Change {
  std::uint64_t s;
  std::uint64_t e;
  int sign;  // +1 for an entry that came, -1 for one that left
};

RankIndex::Node RankIndex::Bump(std::string_view short_code, int depth, std::uint64_t parent_s, std::uint64_t parent_e,
                                int digit, std::int64_t change) {
  SqlStatement row = db_.Query(
      "INSERT INTO leaderboard_rank_nodes (short_code, depth, parent_s, parent_e, digit, entries, split)"
      " VALUES ($1, $2, $3, $4, $5, $6, 0)"
      " ON CONFLICT (short_code, depth, parent_s, parent_e, digit)"
      " DO UPDATE SET entries = leaderboard_rank_nodes.entries + $6 RETURNING entries, split",
      short_code, depth, AsInt(parent_s), AsInt(parent_e), digit, change);
  Node node;
  if (row.Next()) node = {row.Int(0), row.Int(1) != 0};
  return node;
}

std::optional<RankIndex::Node> RankIndex::Find(std::string_view short_code, int depth, std::uint64_t parent_s,
                                               std::uint64_t parent_e, int digit) {
  SqlStatement row = db_.Query(
      "SELECT entries, split FROM leaderboard_rank_nodes WHERE short_code = $1 AND depth = $2 AND parent_s = $3"
      " AND parent_e = $4 AND digit = $5",
      short_code, depth, AsInt(parent_s), AsInt(parent_e), digit);
  if (!row.Next()) return std::nullopt;
  return Node{row.Int(0), row.Int(1) != 0};
}

void RankIndex::Add(std::string_view short_code, RankPosition position) { Apply(short_code, {}, {&position, 1}); }

void RankIndex::Remove(std::string_view short_code, RankPosition position) { Apply(short_code, {&position, 1}, {}); }

void RankIndex::Apply(std::string_view short_code, std::span<const RankPosition> removed,
                      std::span<const RankPosition> added) {
  std::vector<Change> changes;
  changes.reserve(removed.size() + added.size());
  for (const RankPosition& position : removed) {
    const Key key = KeyOf(position);
    changes.push_back({key.s, key.e, -1});
  }
  for (const RankPosition& position : added) {
    const Key key = KeyOf(position);
    changes.push_back({key.s, key.e, 1});
  }
  if (changes.empty()) return;
  // In key order the changes under any node lie side by side, split by its next digit.
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.s != b.s ? a.s < b.s : a.e < b.e; });
  Adjust(short_code, 0, 0, 0, 0, changes);
}

// Changes the node by what `changes` (all of them under it) add up to, and walks on into its
// children when it is split. A node the changes leave as it was is only read, for its children;
// one that is not split holds its counts in the entries themselves, and is split when the new
// ones make it too full.
void RankIndex::Adjust(std::string_view short_code, int depth, std::uint64_t parent_s, std::uint64_t parent_e,
                       int digit, std::span<const Change> changes) {
  std::int64_t net = 0;
  for (const Change& change : changes) net += change.sign;
  Node node;
  if (net != 0) {
    node = Bump(short_code, depth, parent_s, parent_e, digit, net);
  } else if (const std::optional<Node> found = Find(short_code, depth, parent_s, parent_e, digit)) {
    node = *found;
  } else {
    return;
  }
  const Key first{changes.front().s, changes.front().e};
  if (!node.split || depth >= kDigits) {
    if (!node.split && depth < kDigits && node.entries > kLeafEntries) Split(short_code, depth, first.s, first.e);
    return;
  }
  const Key prefix = Prefix(first, depth);
  std::size_t begin = 0;
  while (begin < changes.size()) {
    const int child = Digit({changes[begin].s, changes[begin].e}, depth);
    std::size_t end = begin + 1;
    while (end < changes.size() && Digit({changes[end].s, changes[end].e}, depth) == child) ++end;
    Adjust(short_code, depth + 1, prefix.s, prefix.e, child, changes.subspan(begin, end - begin));
    begin = end;
  }
}

// Hands the entries of the node on `key`'s path at `depth` to nodes of the next digit, and
// splits those in turn that are still too full.
void RankIndex::Split(std::string_view short_code, int depth, std::uint64_t key_s, std::uint64_t key_e) {
  const Key key{key_s, key_e};
  const auto [low, high] = Span(key, depth);
  std::array<std::int64_t, 16> counts{};
  std::array<Key, 16> examples{};
  {
    SqlStatement rows = depth <= kDigitsPerHalf
                            ? db_.Query(
                                  "SELECT rank_key, entry_id FROM leaderboard_entries WHERE short_code = $1"
                                  " AND rank_key >= $2 AND rank_key <= $3",
                                  short_code, FromOrderedBits(low.s), FromOrderedBits(high.s))
                            : db_.Query(
                                  "SELECT rank_key, entry_id FROM leaderboard_entries WHERE short_code = $1"
                                  " AND rank_key = $2 AND entry_id >= $3 AND entry_id <= $4",
                                  short_code, FromOrderedBits(key.s), AsInt(low.e), AsInt(high.e));
    while (rows.Next()) {
      const Key entry = KeyOf({rows.Real(0), rows.Int(1)});
      const int digit = Digit(entry, depth);
      ++counts[static_cast<std::size_t>(digit)];
      examples[static_cast<std::size_t>(digit)] = entry;
    }
  }
  const Key parent = Prefix(key, depth);
  if (depth == 0) {
    db_.Execute("UPDATE leaderboard_rank_nodes SET split = 1 WHERE short_code = $1 AND depth = 0", short_code);
  } else {
    const Key grand = Prefix(key, depth - 1);
    db_.Execute(
        "UPDATE leaderboard_rank_nodes SET split = 1 WHERE short_code = $1 AND depth = $2"
        " AND parent_s = $3 AND parent_e = $4 AND digit = $5",
        short_code, depth, AsInt(grand.s), AsInt(grand.e), Digit(key, depth - 1));
  }
  for (int digit = 0; digit < 16; ++digit) {
    const std::int64_t count = counts[static_cast<std::size_t>(digit)];
    if (count == 0) continue;
    db_.Execute(
        "INSERT INTO leaderboard_rank_nodes (short_code, depth, parent_s, parent_e, digit, entries, split)"
        " VALUES ($1, $2, $3, $4, $5, $6, 0)",
        short_code, depth + 1, AsInt(parent.s), AsInt(parent.e), digit, count);
    if (count > kLeafEntries && depth + 1 < kDigits) {
      const Key example = examples[static_cast<std::size_t>(digit)];
      Split(short_code, depth + 1, example.s, example.e);
    }
  }
}

std::int64_t RankIndex::CountAhead(std::string_view short_code, RankPosition position) {
  const Key key = KeyOf(position);
  Node node;
  {
    SqlStatement root =
        db_.Query("SELECT entries, split FROM leaderboard_rank_nodes WHERE short_code = $1 AND depth = 0", short_code);
    if (!root.Next()) return 0;
    node = {root.Int(0), root.Int(1) != 0};
  }
  std::int64_t ahead = 0;
  int depth = 0;
  while (node.split && depth < kDigits) {
    // The children before the key's digit count whole; the key's own child is walked into.
    const Key parent = Prefix(key, depth);
    const int digit = Digit(key, depth);
    SqlStatement level = db_.Query(
        "SELECT COALESCE(SUM(CASE WHEN digit < $5 THEN entries END), 0), MAX(CASE WHEN digit = $5 THEN split + 1 END)"
        " FROM leaderboard_rank_nodes WHERE short_code = $1 AND depth = $2 AND parent_s = $3 AND parent_e = $4"
        " AND digit <= $5",
        short_code, depth + 1, AsInt(parent.s), AsInt(parent.e), digit);
    if (!level.Next()) return ahead;
    ahead += level.Int(0);
    if (level.IsNull(1)) return ahead;  // nothing at all starts like the key from here on
    node.split = level.Int(1) == 2;
    ++depth;
  }
  // A node that is not split: its few entries ahead of the key are counted one by one.
  // Both ends of the range are bounds on the index, so the count reads only the node's rows.
  const Key low = Span(key, depth).first;
  SqlStatement rest = depth <= kDigitsPerHalf
                          ? db_.Query(
                                "SELECT COUNT(*) FROM leaderboard_entries WHERE short_code = $1 AND rank_key >= $2"
                                " AND rank_key <= $3 AND (rank_key < $3 OR entry_id < $4)",
                                short_code, FromOrderedBits(low.s), position.rankKey, position.entryId)
                          : db_.Query(
                                "SELECT COUNT(*) FROM leaderboard_entries WHERE short_code = $1 AND rank_key = $2"
                                " AND entry_id >= $3 AND entry_id < $4",
                                short_code, FromOrderedBits(key.s), AsInt(low.e), position.entryId);
  if (rest.Next()) ahead += rest.Int(0);
  return ahead;
}

void RankIndex::Rebuild(std::string_view short_code) {
  // Built from the top down out of the entries themselves, as the counts of a split are.
  db_.Execute("DELETE FROM leaderboard_rank_nodes WHERE short_code = $1", short_code);
  std::int64_t entries = 0;
  {
    SqlStatement count = db_.Query("SELECT COUNT(*) FROM leaderboard_entries WHERE short_code = $1", short_code);
    if (count.Next()) entries = count.Int(0);
  }
  if (entries == 0) return;
  db_.Execute(
      "INSERT INTO leaderboard_rank_nodes (short_code, depth, parent_s, parent_e, digit, entries, split)"
      " VALUES ($1, 0, 0, 0, 0, $2, 0)",
      short_code, entries);
  if (entries > kLeafEntries) Split(short_code, 0, 0, 0);
}

}  // namespace tri
