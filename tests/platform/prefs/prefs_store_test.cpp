/*
 * Checks the typed reads and writes of PrefsStore in memory, and what Save puts into its SQLite
 * file. Tests of persistence save through one store and then open another on the same path, so
 * that the second set of reads comes from the file and not from memory. Reads mostly pass a
 * default that differs from the stored value, which tells a value found from a default returned.
 * One test also opens its own SQLite connections, to change a row behind the store's back and to
 * block a save.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/engine/debug_log.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

// Both limits are held in 64 bits so that kIntMax + 1 and kIntMin - 1 below are ordinary numbers;
// in 32 bits they would overflow.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

TEST(PrefsStore, AbsentKeysReadTheirDefaults) {
  PrefsStore store;
  EXPECT_EQ(store.GetString("GCUser"), "");
  EXPECT_EQ(store.GetInt("Terms"), 0);
  EXPECT_EQ(store.GetLong("OnExit"), 0);
  EXPECT_EQ(store.GetDouble("TTask0"), 0.0);
  EXPECT_FALSE(store.GetBool("_noClaim"));

  EXPECT_EQ(store.GetString("ClubImg", "Club0"), "Club0");
  EXPECT_EQ(store.GetInt("E21Cost", -3), -3);
  EXPECT_EQ(store.GetLong("lastAds", 1700000000), 1700000000);
  EXPECT_EQ(store.GetDouble("TTask1", 2.5), 2.5);
  EXPECT_TRUE(store.GetBool("flag", true));
  // GCUser was read above, so this also shows that reading an absent key does not create it.
  EXPECT_FALSE(store.HasKey("GCUser"));
}

TEST(PrefsStore, KeysAreCaseSensitive) {
  PrefsStore store;
  store.SetInt("DTask0", 2);
  EXPECT_FALSE(store.HasKey("dtask0"));
  EXPECT_EQ(store.GetInt("dtask0", -1), -1);
}

// Writers of one key disagree on its width; every reader gets the number whatever width wrote it,
// and a long that an int cannot hold reads as the int default, never as a truncated number.
TEST(PrefsStore, IntAndLongAreOneNumber) {
  struct Case {
    const char* what;
    // Selects SetLong or SetInt. Rows with false are cast to 32 bits before writing, so their
    // number must fit an int.
    bool write_long;
    std::int64_t written;
    std::int32_t int_read;
    std::int64_t long_read;
  };
  // Both readers get -7 as default, so -7 in a row means that the value was refused. 2147483648
  // must read as -7 through GetInt and unchanged through GetLong; cut to 32 bits it would show as
  // -2147483648, and 1 << 40 would show as 0.
  const Case cases[] = {
      {"int read as long", false, 42, 42, 42},
      {"negative int read as long", false, -5, -5, -5},
      {"long read as int", true, 17, 17, 17},
      {"long at the int maximum", true, kIntMax, std::numeric_limits<std::int32_t>::max(), kIntMax},
      {"long at the int minimum", true, kIntMin, std::numeric_limits<std::int32_t>::min(), kIntMin},
      {"long just above the int range", true, kIntMax + 1, -7, kIntMax + 1},
      {"long just below the int range", true, kIntMin - 1, -7, kIntMin - 1},
      {"long far outside the int range", true, std::int64_t{1} << 40, -7, std::int64_t{1} << 40},
  };
  tri::test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir / "prefs.db";
    {
      PrefsStore store(file);
      // The cases share one file, so the store opens with the previous case's entry in it.
      store.DeleteAll();
      if (c.write_long) {
        store.SetLong("EndLogros17", c.written);
      } else {
        store.SetInt("EndLogros17", static_cast<std::int32_t>(c.written));
      }
      EXPECT_EQ(store.GetInt("EndLogros17", -7), c.int_read);
      EXPECT_EQ(store.GetLong("EndLogros17", -7), c.long_read);
      ASSERT_TRUE(store.Save());
    }
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("EndLogros17", -7), c.int_read) << "after reopening";
    EXPECT_EQ(reopened.GetLong("EndLogros17", -7), c.long_read) << "after reopening";
  }
}

// Each stored value is read through every reader of another kind; each such read must give the
// reader's default. The stored values are zeros and "0" so that a read which converted instead
// (text to number, number to bool) would show a value different from the default.
TEST(PrefsStore, ValueOfAnotherKindReadsTheDefault) {
  // Each key is named after the kind it holds, so the loop below can use one string both as the
  // key and as the kind to compare.
  PrefsStore store;
  store.SetString("string", "0");
  store.SetInt("int", 0);
  store.SetLong("long", 0);
  store.SetDouble("double", 0.0);
  store.SetBool("bool", false);

  struct Reader {
    const char* kind;
    // The kinds this reader takes. Int and long take each other; the other readers leave the
    // second slot null.
    const char* accepts[2];
    std::function<bool(const PrefsStore&, const std::string&)> gives_default;
  };
  const Reader readers[] = {
      {"string",
       {"string", nullptr},
       [](const PrefsStore& s, const std::string& k) { return s.GetString(k, "none") == "none"; }},
      {"int", {"int", "long"}, [](const PrefsStore& s, const std::string& k) { return s.GetInt(k, -1) == -1; }},
      {"long", {"int", "long"}, [](const PrefsStore& s, const std::string& k) { return s.GetLong(k, -1) == -1; }},
      {"double",
       {"double", nullptr},
       [](const PrefsStore& s, const std::string& k) { return s.GetDouble(k, -1) == -1; }},
      {"bool", {"bool", nullptr}, [](const PrefsStore& s, const std::string& k) { return s.GetBool(k, true); }},
  };
  for (const Reader& reader : readers) {
    // The 25 pairs contain 7 accepted ones: int and long take two kinds each, the other three
    // readers one each. The loop variable is a std::string so that == compares the text and not
    // pointers.
    for (const std::string stored : {"string", "int", "long", "double", "bool"}) {
      // The null test must come first, because a std::string may not be compared with a null
      // pointer.
      bool accepted = stored == reader.accepts[0] || (reader.accepts[1] != nullptr && stored == reader.accepts[1]);
      EXPECT_EQ(reader.gives_default(store, stored), !accepted) << "a stored " << stored << " read as " << reader.kind;
    }
  }
}

TEST(PrefsStore, SettingAKeyReplacesAValueOfAnotherKind) {
  PrefsStore store;
  store.SetString("ShowStats", "1");
  store.SetInt("ShowStats", 1);
  // A key holds one value of one kind: the text "1" is gone, not kept beside the int, and the size
  // stays 1.
  EXPECT_EQ(store.GetString("ShowStats", "none"), "none");
  EXPECT_EQ(store.GetInt("ShowStats"), 1);
  EXPECT_EQ(store.size(), 1u);
}

TEST(PrefsStore, DeleteOneAndDeleteAllAlsoReachTheFile) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  {
    PrefsStore store(file);
    store.SetString("GCUser", "linux-abc");
    store.SetLong("OnExit", 1700000000);
    store.SetInt("DTask0", 1);
    ASSERT_TRUE(store.Save());
    // The key is already in the file, so the next save has to remove its row, not just leave it
    // out.
    store.DeleteKey("GCUser");
    // Deleting an absent key is allowed and leaves the other entries alone.
    store.DeleteKey("not there");
    EXPECT_FALSE(store.HasKey("GCUser"));
    EXPECT_TRUE(store.HasKey("OnExit"));
    ASSERT_TRUE(store.Save());
  }
  {
    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("GCUser"));
    EXPECT_EQ(store.GetLong("OnExit"), 1700000000);
    // This store loaded its entries and wrote none of them itself; the save must still clear them
    // from the file.
    store.DeleteAll();
    EXPECT_EQ(store.size(), 0u);
    ASSERT_TRUE(store.Save());
  }
  PrefsStore store(file);
  EXPECT_EQ(store.size(), 0u);
}

// After its first save a store writes only what changed: a key it did not touch keeps what the
// file holds, and changes that a failed save could not write go out with the next one.
TEST(PrefsStore, LaterSavesWriteWhatChangedAndRetryAfterAFailure) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  // A failed ASSERT_EQ returns from this lambda only, and the test goes on after the call.
  auto run_sql = [&](const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  PrefsStore store(file);
  store.SetInt("Terms", 1);
  store.SetString("GCUser", "linux-abc");
  store.SetLong("OnExit", 1);
  ASSERT_TRUE(store.Save());
  // The file now says 7 while the store still remembers 1. If a later save wrote every key again,
  // the 7 would turn back into 1.
  run_sql("UPDATE prefs SET value = 7 WHERE key = 'OnExit'");

  store.SetInt("Terms", 2);
  store.DeleteKey("GCUser");
  store.SetBool("Music", true);
  store.SetLong("OnExit", 1);  // the value it had: no change
  // This one save has to carry a changed value, a removed key and a new key.
  ASSERT_TRUE(store.Save());
  {
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Terms"), 2);
    EXPECT_FALSE(reopened.HasKey("GCUser"));
    EXPECT_TRUE(reopened.GetBool("Music"));
    EXPECT_EQ(reopened.GetLong("OnExit"), 7) << "an untouched key is not written again";
  }

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without changing anything, so the store's save
  // cannot write until the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("Terms", 3);
  store.DeleteKey("Music");
  {
    ScopedLogCapture log;
    EXPECT_FALSE(store.Save()) << "another connection is writing to the file";
    EXPECT_TRUE(log.Contains("could not save"));
  }
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // Nothing is set between the failed save and this one, so the new Terms and the removal of Music
  // can reach the file only if the store kept them as pending.
  ASSERT_TRUE(store.Save());
  PrefsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("Terms"), 3);
  EXPECT_FALSE(reopened.HasKey("Music"));
}

TEST(PrefsStore, UnsavedChangesAreNotPersisted) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  {
    PrefsStore store(file);
    store.SetInt("Terms", 1);
    ASSERT_TRUE(store.Save());
    // One changed and one new key are left unsaved when the store goes out of scope; its
    // destructor must not write them.
    store.SetInt("Terms", 0);
    store.SetString("GCUser", "never saved");
  }
  PrefsStore store(file);
  EXPECT_EQ(store.GetInt("Terms"), 1);
  EXPECT_FALSE(store.HasKey("GCUser"));
}

// Every value that the store accepts comes back from the file exactly, including the texts and
// numbers that a naive encoding would bend: empty and binary texts, quotes in keys, the extremes
// of each width, negative zero and the doubles a database number column cannot hold.
TEST(PrefsStore, EveryValueSurvivesSaveAndReopen) {
  tri::test::TempDir dir;
  const auto file = dir / "prefs.db";
  // The length is given because a plain C string would end at the zero byte and leave just "a".
  // The last byte, 0xff, is not valid UTF-8.
  const std::string binary("a\0b\xff", 4);
  {
    PrefsStore store(file);
    store.SetString("empty", "");
    store.SetString("binary", binary);
    store.SetString("accents", "Clasificación años 日本");
    // Pasted into an SQL statement, the quote would end the text early; the key must reach the
    // database as plain data.
    store.SetString("key with 'quotes'; DROP TABLE prefs; --", "still here");
    store.SetInt("int min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("int max", std::numeric_limits<std::int32_t>::max());
    store.SetLong("long min", std::numeric_limits<std::int64_t>::min());
    store.SetLong("long max", std::numeric_limits<std::int64_t>::max());
    store.SetDouble("third", 1.0 / 3.0);
    store.SetDouble("negative zero", -0.0);
    store.SetDouble("tiny", std::numeric_limits<double>::denorm_min());
    store.SetDouble("huge", std::numeric_limits<double>::max());
    store.SetDouble("infinity", -std::numeric_limits<double>::infinity());
    // SQLite turns a NaN bound as a double into NULL, so this value needs another form in the
    // file.
    store.SetDouble("nan", std::numeric_limits<double>::quiet_NaN());
    store.SetBool("yes", true);
    store.SetBool("no", false);
    ASSERT_TRUE(store.Save());
  }
  PrefsStore store(file);
  EXPECT_EQ(store.size(), 16u);
  EXPECT_TRUE(store.HasKey("empty"));
  // The default "x" separates a stored empty text from a missing key.
  EXPECT_EQ(store.GetString("empty", "x"), "");
  EXPECT_EQ(store.GetString("binary"), binary);
  EXPECT_EQ(store.GetString("accents"), "Clasificación años 日本");
  EXPECT_EQ(store.GetString("key with 'quotes'; DROP TABLE prefs; --"), "still here");
  EXPECT_EQ(store.GetInt("int min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("int max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.GetLong("long min"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(store.GetLong("long max"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(store.GetDouble("third"), 1.0 / 3.0);
  // -0.0 == 0.0 holds, so a plain comparison would miss a lost sign. The default 1 is positive, so
  // a missing key fails too.
  EXPECT_TRUE(std::signbit(store.GetDouble("negative zero", 1)));
  EXPECT_EQ(store.GetDouble("tiny"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(store.GetDouble("huge"), std::numeric_limits<double>::max());
  EXPECT_EQ(store.GetDouble("infinity"), -std::numeric_limits<double>::infinity());
  // NaN is not equal even to itself, so EXPECT_EQ could not be used.
  EXPECT_TRUE(std::isnan(store.GetDouble("nan")));
  EXPECT_TRUE(store.GetBool("yes"));
  // With true as default, false can only come from the stored value.
  EXPECT_FALSE(store.GetBool("no", true));
  EXPECT_TRUE(store.HasKey("no"));
}

TEST(PrefsStore, FamilyKeysAreIndependentEntries) {
  PrefsStore store;
  // Twelve ids make one key the beginning of others: TrainStart1 also starts TrainStart10, 11 and
  // 12.
  for (int id = 1; id <= 12; ++id) store.SetLong("TrainStart" + std::to_string(id), 1000 + id);
  EXPECT_EQ(store.GetLong("TrainStart7"), 1007);
  EXPECT_EQ(store.GetLong("TrainStart12"), 1012);
  // The number is only text within the key, so 07 and 7 name different entries.
  EXPECT_EQ(store.GetLong("TrainStart07", -1), -1);
}

TEST(PrefsStore, StoreWithoutFileSavesNothingAndSucceeds) {
  PrefsStore store;
  store.SetInt("Terms", 1);
  // With no path there is nothing to write, and that counts as success, not as a failed save.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("Terms"), 1);
}

}  // namespace
}  // namespace tri
