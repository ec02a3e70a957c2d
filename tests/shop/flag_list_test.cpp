#include "shop/flag_list.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using FlagList = HomeFixture;

std::shared_ptr<FlagManager> Flag(const char* name, const char* code, int id) {
  return std::make_shared<FlagManager>(FlagManager{name, code, std::string("Pic") + code, id});
}

// The catalogue's names are English; the cells show the short names instead, which read the
// same in every language, in the catalogue's order. A missing record is passed over.
TEST_F(FlagList, CellsShowTheShortNameAndPictureInCatalogueOrderAndUncoverTheHome) {
  HomeUI& home = StartHome();
  home.catalogues.FlagData = {Flag("Spain", "ES", 1), nullptr, Flag("Japan", "JP", 2), Flag("Chile", "CL", 3)};
  Show(home.progression.levelUp.LvlHiderPanel, true);
  Show(home.progression.header.FlagPanel, true);
  home.RefreshFlagList();
  EXPECT_TRUE(Shown("LvlHiderPanel")) << "the cells come a frame later";
  Frames(2);
  const char* codes[] = {"ES", "JP", "CL"};
  for (int i = 0; i < 3; ++i) {
    const std::string cell = "FlagCell[" + std::to_string(i) + "]";
    ASSERT_TRUE(Shown(cell)) << cell;
    EXPECT_EQ(TextOf(cell + "/ButtonF1/FlagText"), codes[i]);
    EXPECT_EQ(Find(cell + "/ButtonF1/FlagImage")->GetComponent<Image>()->sprite,
              std::string("Kesu/Flags/Pic") + codes[i]);
  }
  EXPECT_FALSE(Shown("FlagCell[3]"));
  EXPECT_FALSE(Shown("LvlHiderPanel"));
}

// The tapped flag is the player's before he confirms; cancelling empties it again.
TEST_F(FlagList, ATapAsksForConfirmationWithTheFlagAlreadySet) {
  texts.Set("MsgConfirm1", "English", "Represent");
  texts.Set("MsgConfirm2", "English", "for good?");
  HomeUI& home = StartHome();
  home.catalogues.FlagData = {Flag("Spain", "ES", 1), Flag("Japan", "JP", 2)};
  Show(home.progression.header.FlagPanel, true);
  home.RefreshFlagList();
  Frames(2);
  ASSERT_TRUE(Find("FlagCell[1]/ButtonF1")->GetComponent<Button>()->Click());
  EXPECT_EQ(home.player.lvFlag, "JP");
  EXPECT_TRUE(Shown("ConfirmPanel"));
  EXPECT_EQ(TextOf("ConfirmText"), "Represent\nJP\nfor good?");
  ASSERT_TRUE(Find("CancelFlagButton")->GetComponent<Button>()->Click());
  EXPECT_EQ(home.player.lvFlag.value_or(""), "");
}

}  // namespace
}  // namespace tri::test
