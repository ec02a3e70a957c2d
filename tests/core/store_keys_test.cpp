#include "core/store_keys.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tri::test {
namespace {

TEST(StoreKeys, FamilyKeysAppendTheNumberWithoutSeparatorOrLeadingZeros) {
  struct Case {
    std::string formed;
    std::string expected;
  };
  for (const Case& c :
       {Case{keys::TrainStart(7).name, "TrainStart7"}, Case{keys::TrainStart(12).name, "TrainStart12"},
        Case{keys::DTask(0).name, "DTask0"}, Case{keys::DTask(10).name, "DTask10"},
        Case{keys::EndLogros(17).name, "EndLogros17"}, Case{keys::ActivateLesion(4).name, "ActivateLesion4"},
        Case{keys::NotImprove(21).name, "NotImprove21"}, Case{keys::TTask(2).name, "TTask2"}}) {
    EXPECT_EQ(c.formed, c.expected);
  }
}

// An empty store (a fresh install, or one the logout cleared) reads every key's default.
TEST(StoreKeys, AnEmptyStoreReadsEachKeysDefault) {
  PrefsStore store;
  EXPECT_EQ(ReadKey(store, keys::GCUser), "");
  EXPECT_EQ(ReadKey(store, keys::OnExit), 0);
  EXPECT_EQ(ReadKey(store, keys::RemainSeconds), 600);
  EXPECT_EQ(ReadKey(store, keys::E21Cost), -3);
  EXPECT_EQ(ReadKey(store, keys::ClubImg), "Club0");
  EXPECT_EQ(ReadKey(store, keys::ClubOfLv2), 1);
  EXPECT_EQ(ReadKey(store, keys::ShowStats), "0");
  EXPECT_EQ(ReadKey(store, keys::ClaimNoob), "0");
  EXPECT_FALSE(ReadKey(store, keys::NoClaim));
  EXPECT_EQ(ReadKey(store, keys::TTask(1)), 0.0);
  // Readers that disagree on a default, or choose it when they read, give their own.
  EXPECT_EQ(ReadKey(store, keys::TodayVideo2, 5), 5);
  EXPECT_EQ(ReadKey(store, keys::ShowStats, ""), "");
  EXPECT_EQ(ReadKey(store, keys::EventA, 17), 17);
  EXPECT_EQ(ReadKey(store, keys::lastAds, 1'767'225'600), 1'767'225'600);
}

// Writers that store a counter as int and readers that take it as long (or the other way
// round) see one number, also after the store went through its file.
TEST(StoreKeys, CountersWrittenWithEitherWidthReadBackAsOneNumber) {
  TempDir dir;
  {
    PrefsStore store(dir / "prefs.db");
    store.SetInt(keys::EndLogros(17).name, 42);         // the video reward writes an int
    WriteKey(store, keys::ClubBonus, std::int64_t{3});  // the reload writes a long
    store.SetLong(keys::FinVideos.name, 9);             // and so does the reload here
    ASSERT_TRUE(store.Save());
  }
  PrefsStore store(dir / "prefs.db");
  EXPECT_EQ(ReadKey(store, keys::EndLogros(17)), 42);
  EXPECT_EQ(store.GetInt(keys::ClubBonus.name), 3);
  EXPECT_EQ(ReadKey(store, keys::FinVideos), 9);
}

TEST(StoreKeys, WriteHasAndDeleteGoThroughTheKeysName) {
  PrefsStore store;
  WriteKey(store, keys::GCUser, "Linux-Dev42");
  WriteKey(store, keys::TrialStart(3), std::int64_t{1'767'225'600});
  WriteKey(store, keys::EventA, 9);
  EXPECT_EQ(store.GetString("GCUser"), "Linux-Dev42");
  EXPECT_EQ(store.GetLong("TrialStart3"), 1'767'225'600);
  EXPECT_EQ(store.GetInt("EventA"), 9);
  EXPECT_TRUE(HasKey(store, keys::TrialStart(3)));
  DeleteKey(store, keys::GCUser);
  EXPECT_FALSE(HasKey(store, keys::GCUser));
  EXPECT_EQ(store.size(), 2u);
}

}  // namespace
}  // namespace tri::test
