#include "app/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace tri::test {
namespace {

// The game asks for its own adverts by their address under the settings' base address; the
// files come from the data folder's "adverts" folder.
TEST(ServicesConfig, OwnAdvertsComeFromTheDataFoldersAdvertsFolder) {
  TempDir temp;
  DataDirLayout layout{temp.path()};
  std::filesystem::create_directories(temp / "adverts");
  std::ofstream(temp / "adverts" / "banner.png", std::ios::binary) << "PNG";
  Settings settings;
  settings.ownAdvertsBaseUrl = "https://cdn.example.test/adverts/";

  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  PlatformServices services{engine, MakeServicesConfig(layout, settings)};
  auto found = services.downloader().Download("https://cdn.example.test/adverts/banner.png");
  auto elsewhere = services.downloader().Download("https://other.example.test/banner.png");
  for (int i = 0; i < 20 && !(found->isDone && elsewhere->isDone); ++i) engine.RunFrame(0.1);

  ASSERT_TRUE(found->isDone);
  EXPECT_TRUE(found->ok) << found->error;
  EXPECT_EQ(std::string(found->data.begin(), found->data.end()), "PNG");
  ASSERT_TRUE(elsewhere->isDone);
  EXPECT_FALSE(elsewhere->ok);
}

}  // namespace
}  // namespace tri::test
