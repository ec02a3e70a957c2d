#include "localbackend/rank_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "localbackend/migrations.h"
#include "localbackend/sql_database.h"
#include "support/temp_dir.h"
#include "tests/localbackend/test_database.h"

namespace tri {
namespace {

// A backend database with a board whose entries are written straight into the table, so a
// test can hold thousands of them, with the rank counts kept beside them as the backend does.
class RankIndexTest : public ::testing::Test {
 protected:
  RankIndexTest() : db(Open(dir)), ranks(*db) {}
  static std::unique_ptr<SqlDatabase> Open(const test::TempDir& dir) {
    auto opened = test::OpenTestDatabase(dir / "backend.db");
    if (!opened.db) throw std::runtime_error(opened.error);
    EXPECT_TRUE(Migrate(*opened.db, BackendMigrations()).ok);
    return std::move(opened.db);
  }
  // Each change in a transaction of its own, as a request makes it: PostgreSQL keeps every
  // version of a row changed again and again within one transaction until it ends.
  template <typename Work>
  void InTransaction(Work work) {
    ASSERT_TRUE(db->Begin()) << db->failure();
    work();
    ASSERT_TRUE(db->Commit()) << db->failure();
  }

  RankPosition Post(double key) {
    RankPosition position;
    InTransaction([&] { position = PostInTransaction(key); });
    return position;
  }
  RankPosition PostInTransaction(double key) {
    const RankPosition position = InsertRow(key);
    ranks.Add("Board", position);
    return position;
  }
  // The entry's row alone, its counts left to the caller.
  RankPosition InsertRow(double key) {
    const std::string player = "p" + std::to_string(++players);
    db->Execute(
        "INSERT INTO players (player_id, user_name, user_name_key, password_salt, password_hash,"
        " password_rounds, created_ms) VALUES ($1, $1, $1, '', '', 1, 0)",
        player);
    SqlStatement inserted = db->Query(
        "INSERT INTO leaderboard_entries (short_code, base_code, player_id, rank_key, fields, posted_ms)"
        " VALUES ('Board', 'Board', $1, $2, '{}', 0) RETURNING entry_id",
        player, key);
    const RankPosition position{key, inserted.Next() ? inserted.Int(0) : -1};
    inserted.Run();
    return position;
  }
  void Withdraw(RankPosition position) {
    InTransaction([&] {
      ranks.Remove("Board", position);
      db->Execute("DELETE FROM leaderboard_entries WHERE entry_id = $1", position.entryId);
    });
  }
  // The count the slow way: every entry with a smaller key, or an equal key and a smaller id.
  std::int64_t CountedByScan(RankPosition position) {
    SqlStatement row = db->Query(
        "SELECT COUNT(*) FROM leaderboard_entries WHERE short_code = 'Board'"
        " AND (rank_key < $1 OR (rank_key = $1 AND entry_id < $2))",
        position.rankKey, position.entryId);
    return row.Next() ? row.Int(0) : -1;
  }
  ::testing::AssertionResult AllCountsMatch(const std::vector<RankPosition>& probes) {
    for (const RankPosition& p : probes) {
      const std::int64_t fast = ranks.CountAhead("Board", p);
      const std::int64_t slow = CountedByScan(p);
      if (fast != slow) {
        return ::testing::AssertionFailure()
               << "key " << p.rankKey << " id " << p.entryId << ": " << fast << " ahead, the scan counts " << slow;
      }
    }
    return ::testing::AssertionSuccess();
  }

  test::TempDir dir;
  std::unique_ptr<SqlDatabase> db;
  RankIndex ranks;
  int players = 0;
};

// Thousands of entries with heavy ties (so nodes split down into the entry ids), both zeros,
// extremes and negative keys; entries withdrawn and posted again; then counts made afresh.
TEST_F(RankIndexTest, CountsMatchAScanThroughGrowthWithdrawalsAndARebuild) {
  std::mt19937 random(7);
  const std::vector<double> special = {0.0, -0.0, 1e300, -1e300, 5e-324, -1.5, 3600.25};
  std::vector<RankPosition> posted;
  for (int i = 0; i < 3000; ++i) {
    const double key = i % 3 == 0 ? special[random() % special.size()] : static_cast<double>(random() % 40) - 20;
    posted.push_back(Post(key));
  }
  std::shuffle(posted.begin(), posted.end(), random);
  for (int i = 0; i < 500; ++i) {
    Withdraw(posted.back());
    posted.pop_back();
  }
  for (int i = 0; i < 200; ++i) posted.push_back(Post(static_cast<double>(random() % 40) - 20));

  std::vector<RankPosition> probes(posted.begin(), posted.end());
  // Positions that are no entry: between, before and after all of them.
  for (double key : {-1e308, -20.5, 0.0, 7.0, 1e308}) {
    for (std::int64_t id : {std::int64_t{0}, std::int64_t{1500}, std::int64_t{1} << 40}) probes.push_back({key, id});
  }
  EXPECT_TRUE(AllCountsMatch(probes));

  InTransaction([&] { ranks.Rebuild("Board"); });
  EXPECT_TRUE(AllCountsMatch(probes));
  EXPECT_FALSE(db->failed()) << db->failure();
}

// Entries written many at a time, their counts changed together: into an empty board (one leaf
// far over full, split at once), moved in bulk between equal keys, an entry replaced by one of
// the same key (changes that cancel on every node above them), every entry withdrawn; and posts
// one by one after each batch, which must find the counts as they would have made them.
TEST_F(RankIndexTest, BatchedChangesCountAsTheSameChangesOneByOne) {
  std::mt19937 random(11);
  constexpr std::size_t kAll = ~std::size_t{0};
  std::vector<RankPosition> posted;
  auto some_key = [&] { return random() % 4 == 0 ? 0.0 : -static_cast<double>(10 * (random() % 5)); };
  struct Batch {
    const char* name;
    std::size_t withdrawn;  // entries taken out, at random (kAll: every one)
    std::size_t added;      // new entries
    bool same_keys;         // the new entries take the keys of those withdrawn
  };
  const std::vector<Batch> batches = {
      {"into an empty board", 0, 1500, false},
      {"moved between equal keys", 600, 600, false},
      {"replaced at the same keys", 40, 40, true},
      {"one replaced at its own key", 1, 1, true},
      {"a few added", 0, 3, false},
      {"everything withdrawn", kAll, 0, false},
      {"filled again", 0, 300, false},
  };
  for (const Batch& batch : batches) {
    SCOPED_TRACE(batch.name);
    const std::size_t withdrawn = std::min(batch.withdrawn, posted.size());
    std::shuffle(posted.begin(), posted.end(), random);
    std::vector<RankPosition> removed(posted.end() - static_cast<std::ptrdiff_t>(withdrawn), posted.end());
    posted.resize(posted.size() - withdrawn);
    std::vector<RankPosition> added;
    InTransaction([&] {
      for (const RankPosition& gone : removed) {
        db->Execute("DELETE FROM leaderboard_entries WHERE entry_id = $1", gone.entryId);
      }
      for (std::size_t i = 0; i < batch.added; ++i) {
        added.push_back(InsertRow(batch.same_keys ? removed[i].rankKey : some_key()));
      }
      ranks.Apply("Board", removed, added);
    });
    posted.insert(posted.end(), added.begin(), added.end());
    for (int i = 0; i < 3; ++i) posted.push_back(Post(some_key()));
    std::vector<RankPosition> probes = posted;
    probes.insert(probes.end(), removed.begin(), removed.end());
    for (double key : {-1e308, -25.0, 0.0, 1e308}) probes.push_back({key, std::int64_t{1} << 40});
    EXPECT_TRUE(AllCountsMatch(probes));
  }
  EXPECT_FALSE(db->failed()) << db->failure();
}

TEST_F(RankIndexTest, AnEmptyOrUnknownBoardHasNothingAhead) {
  EXPECT_EQ(ranks.CountAhead("Board", {1.0, 1}), 0);
  const RankPosition only = Post(2.0);
  Withdraw(only);
  EXPECT_EQ(ranks.CountAhead("Board", {3.0, 1}), 0);
  EXPECT_EQ(ranks.CountAhead("Other", {3.0, 1}), 0);
}

}  // namespace
}  // namespace tri
