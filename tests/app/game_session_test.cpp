#include "app/game_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "localbackend/local_backend.h"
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

// The scenes are given a client over the data folder's backend database, naming the device as
// the game describes it; what the client sends is kept in that database after the run.
TEST(RunGame, GivesTheScenesABackendClientOverTheDataFoldersDatabase) {
  TempDir temp;
  std::ofstream(temp / "frames.script") << "frames 2\n";
  Options options;
  options.dataDir = temp / "data";
  options.scriptFile = temp / "frames.script";
  options.resourcesDir = SourceDir() / "data";

  std::string operating_system;
  std::string device_id;
  std::optional<RegistrationReply> registered;
  const SceneSetup setup = [&](Engine& engine, GameContext& context) {
    engine.RegisterScene("Fixture", [](Scene& scene) { scene.Add("Panel"); });
    EXPECT_NE(context.services, nullptr);
    if (context.backend == nullptr) {
      ADD_FAILURE() << "the scenes get no backend client";
      return std::string("Fixture");
    }
    operating_system = context.backend->operatingSystemName();
    device_id = context.backend->deviceId();
    context.backend->Register("Ann", "linux-fixture", context.settings.accountPassword,
                              [&registered](const RegistrationReply& reply) { registered = reply; });
    return std::string("Fixture");
  };
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunGame(options, setup, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");

  EXPECT_EQ(operating_system, "Linux");
  std::ifstream id_file(temp / "data" / "device-id");
  std::string stored_id;
  id_file >> stored_id;
  EXPECT_EQ(device_id, stored_id);
  ASSERT_TRUE(registered) << "the reply arrives in one of the script's frames";
  ASSERT_FALSE(registered->hasErrors) << registered->errors.JSON();

  ManualClock clock;
  LocalBackendOptions backend_options;
  backend_options.databaseFile = temp / "data" / "backend.db";
  auto reopened = LocalBackend::Open(backend_options, clock, ScriptTable{});
  ASSERT_TRUE(reopened.backend) << reopened.error;
  std::optional<PlayerAccount> account;
  reopened.backend->Transaction([&account](ServerApi& server) {
    account = server.FindPlayerByUserName("linux-fixture");
    return true;
  });
  ASSERT_TRUE(account);
  EXPECT_EQ(account->playerId, registered->userId);
}

}  // namespace
}  // namespace tri::test
