/*
 * Checks that the item event answers with the item record that state saves write. The state
 * scripts are registered beside the item scripts because SaveExits is what fills the record; Items
 * then reads it back through LoadItems.
 */
#include "localbackend/scripts/home/item_scripts.h"

#include <string>

#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/sql_database.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class ItemScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterStateScripts(scripts, BackendConfig{});
    RegisterItemScripts(scripts);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1");
  }

  Json Items() {
    // A reply without the record gives null here, because indexing the temporary object adds the
    // missing key. The test for a damaged record therefore looks at the reply itself with
    // contains.
    return player->Event(BackendEvent(events::LoadItems)).value("scriptData", Json::object())["player_ItemsData"];
  }

  std::unique_ptr<TestConnection> player;
};

TEST_F(ItemScriptsTest, ANewPlayerHoldsNoItemsAndASavedRecordComesBack) {
  const Json none = Items();
  ASSERT_EQ(none.size(), 8u);
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(none["Item" + std::to_string(n)], "0");

  BackendEvent save(events::SaveExits);
  save.SetString("All", "{}")
      .SetString("Dll", "{}")
      .SetString("Ill", R"({"Item1":"3","Item5":"12"})")
      .SetString("Sll", "{}");
  ASSERT_FALSE(IsError(player->Event(save)));
  const Json saved = Items();
  EXPECT_EQ(saved["Item1"], "3");
  EXPECT_EQ(saved["Item5"], "12");
}

TEST_F(ItemScriptsTest, ADamagedRecordIsLeftOutOfTheReplyAndTheNextSaveReplacesIt) {
  BackendEvent save(events::SaveExits);
  save.SetString("All", "{}").SetString("Dll", "{}").SetString("Ill", R"({"Item1":"3"})").SetString("Sll", "{}");
  ASSERT_FALSE(IsError(player->Event(save)));
  // The backend is closed while the test edits the file, and the old connection is replaced after
  // Open.
  backend.reset();
  {
    auto db = OpenTestDatabase(databaseFile());
    ASSERT_TRUE(db.db) << db.error;
    ASSERT_TRUE(db.db->Execute("UPDATE player_state SET items = '{broken'"));
  }
  Open();
  player = std::make_unique<TestConnection>(*backend);
  ASSERT_FALSE(IsError(player->Login("linux-dev1")));
  const Json reply = player->Event(BackendEvent(events::LoadItems));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_FALSE(reply.value("scriptData", Json::object()).contains("player_ItemsData"));

  // The same event is sent again with only Ill changed, and it must be stored although the record
  // it merges into is unreadable.
  save.SetString("Ill", R"({"Item1":"4"})");
  ASSERT_FALSE(IsError(player->Event(save)));
  EXPECT_EQ(Items()["Item1"], "4");
}

}  // namespace
}  // namespace tri::test
