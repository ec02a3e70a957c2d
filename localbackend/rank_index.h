#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tri {

class SqlDatabase;

// Where an entry stands on a leaderboard: its sort key (negated on boards that rank the
// highest first) and its entry id, which orders equal keys by who reached them first.
struct RankPosition {
  double rankKey = 0;
  std::int64_t entryId = 0;
};

// Counts of a leaderboard's entries by key prefix, kept in the database so that an entry's rank
// costs a number of lookups that grows with the logarithm of the board's size, not with its
// rank. The key is the pair (sort key, entry id), read as 32 hexadecimal digits; a node counts
// the entries whose key starts with its digits. A node holding more than a few dozen entries
// is split into nodes for its next digit, so the entries of a node that is not split are few
// and are counted straight from the entries' own index. Every call runs inside the caller's
// transaction, so the counts change together with the entries or not at all.
class RankIndex {
 public:
  explicit RankIndex(SqlDatabase& db) : db_(db) {}

  // To be called once the entry's row is in the entries table, and before it leaves it.
  void Add(std::string_view short_code, RankPosition position);
  void Remove(std::string_view short_code, RankPosition position);
  // Many entries of one board at once, once the rows of `added` are in the entries table and
  // those of `removed` have left it: every count changes once by what all of them add up to
  // under it, so entries that share most of their key (equal values, close entry ids) pay for
  // their common nodes once instead of once each.
  void Apply(std::string_view short_code, std::span<const RankPosition> removed, std::span<const RankPosition> added);
  // The entries of the board that rank ahead of `position` (whether or not it is an entry).
  std::int64_t CountAhead(std::string_view short_code, RankPosition position);
  // Counts the board's entries again from scratch (after its keys were rewritten).
  void Rebuild(std::string_view short_code);

 private:
  struct Node {
    std::int64_t entries = 0;
    bool split = false;
  };
  struct Change;
  Node Bump(std::string_view short_code, int depth, std::uint64_t parent_s, std::uint64_t parent_e, int digit,
            std::int64_t change);
  std::optional<Node> Find(std::string_view short_code, int depth, std::uint64_t parent_s, std::uint64_t parent_e,
                           int digit);
  void Adjust(std::string_view short_code, int depth, std::uint64_t parent_s, std::uint64_t parent_e, int digit,
              std::span<const Change> changes);
  void Split(std::string_view short_code, int depth, std::uint64_t key_s, std::uint64_t key_e);

  SqlDatabase& db_;
};

}  // namespace tri
