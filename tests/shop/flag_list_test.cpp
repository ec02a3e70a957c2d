#include <memory>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using FlagList = HomeFixture;

// The catalogue's names are English; the rows show the country codes instead, which read the
// same in every language.
TEST_F(FlagList, RowsShowTheCountryCodeAndPicture) {
  HomeUI& home = StartHome();
  home.catalogues.FlagData = {std::make_shared<FlagManager>(FlagManager{"Spain", "ES", "Flag_ES", 1}),
                              std::make_shared<FlagManager>(FlagManager{"Japan", "JP", "Flag_JP", 2})};
  home.RefreshFlagList();
  Frames(2);
  for (const char* code : {"ES", "JP"}) {
    const std::string row = std::string("Flag_") + code;
    EXPECT_EQ(TextOf(row + "/FlagName"), code);
    ASSERT_NE(Find(row), nullptr);
    EXPECT_EQ(Find(row)->GetComponent<Image>()->sprite, "Kesu/Flags/" + row);
  }
}

}  // namespace
}  // namespace tri::test
