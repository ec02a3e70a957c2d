#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "core/home_scene.h"
#include "localbackend/local_backend.h"
#include "localbackend/sql_database.h"
#include "platform/localization/localization_table.h"
#include "support/temp_dir.h"

namespace tri::test {
namespace {

namespace fs = std::filesystem;

// Plays the console fixture `name` on a data folder with the given resources, as the game runs
// a script, and gives what it printed.
std::string PlayConsoleFixture(const std::string& name, const fs::path& data_dir, const fs::path& resources) {
  Options options;
  options.dataDir = data_dir;
  options.scriptFile = SourceDir() / "tests" / "app" / "fixtures" / (name + ".script");
  options.resourcesDir = resources;
  options.seed = 1;
  const SceneSetup setup = [](Engine& engine, GameContext& context) {
    RegisterGameScenes(engine, HomeContext{engine, *context.backend, context.prefs, context.texts, context.settings,
                                           *context.services});
    return std::string(kHomeSceneName);
  };
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunGame(options, setup, out, err), 0) << name << ": " << err.str() << out.str();
  EXPECT_EQ(err.str(), "") << name;
  return out.str();
}

std::vector<std::string> PlayerIds(const fs::path& database) {
  ManualClock clock;
  LocalBackendOptions options;
  options.databaseFile = database;
  auto opened = LocalBackend::Open(options, clock, ScriptTable{});
  EXPECT_TRUE(opened.backend) << opened.error;
  std::vector<std::string> ids;
  if (!opened.backend) return ids;
  SqlStatement rows = opened.backend->database().Query("SELECT player_id FROM players");
  while (rows.Next()) ids.push_back(rows.Text(0));
  return ids;
}

std::string ShippedEnglish(const std::string& key) {
  LocalizationTable texts;
  std::ifstream in(SourceDir() / "data" / "lang" / "texts.tsv", std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  EXPECT_TRUE(texts.LoadText(content.str(), "texts.tsv"));
  texts.SetCurrentLanguage("English");
  return texts.Get(key);
}

// Plays the case `<name>_first_run` on a copy of the shipped data, names the one account it made
// under `config_key` in the copy's backend configuration (the account's id is the backend's
// random one, so it is read from the database), then plays the case `name` and gives what it
// showed; empty, with the failure recorded, when the first run did not make exactly one account.
std::string PlayAgainNamedInTheConfiguration(const TempDir& temp, const std::string& name,
                                             const std::string& config_key) {
  const fs::path resources = temp / "resources";
  fs::copy(SourceDir() / "data", resources, fs::copy_options::recursive);
  PlayConsoleFixture(name + "_first_run", temp / "data", resources);
  const std::vector<std::string> ids = PlayerIds(temp / "data" / "backend.db");
  EXPECT_EQ(ids.size(), 1u);
  if (ids.size() != 1) return {};

  const fs::path config_file = resources / "backend" / "config.json";
  nlohmann::ordered_json config = nlohmann::ordered_json::parse(std::ifstream(config_file));
  config[config_key] = ids;
  std::ofstream(config_file) << config.dump(2);
  return PlayConsoleFixture(name, temp / "data", resources);
}

// A player whose device keeps the login is blocked by the backend's configuration before the
// next start. That start logs in with the stored name and loads nothing: the login screen comes
// up with the message and the one button left, which quits the game.
TEST(BlockedAccount, TheStoredLoginOfABlockedAccountShowsTheMessageAndAButtonThatQuits) {
  TempDir temp;
  const std::string shown = PlayAgainNamedInTheConfiguration(temp, "blocked_account", "blockedAccounts");
  ASSERT_FALSE(shown.empty());
  const std::size_t listing = shown.find("scene Home\n");
  ASSERT_NE(listing, std::string::npos) << shown;
  EXPECT_EQ(shown.find("scene Home\n", listing + 1), std::string::npos) << "the press quits before the second listing";
  for (const std::string& line :
       {"LoginPanel/Titulo  Text \"" + ShippedEnglish("BlockAcc") + "\"",
        std::string("LoginPanel/PressButton  [button]"), std::string("Header/AliasName  Text \"\"")}) {
    EXPECT_NE(shown.find("\n" + line + "\n"), std::string::npos) << "no line '" << line << "':\n" << shown;
  }
  for (const char* absent : {"LoginPanel/Guess", "LoginPanel/GameCenter", "BackPanel"}) {
    EXPECT_EQ(shown.find(absent), std::string::npos) << absent << " is shown:\n" << shown;
  }
}

// An account given the privileged role by the backend's configuration opens the all-rooms view
// from the staff panels: its message in the global room comes with the room's tag, can be
// deleted from there, and the input is closed, as the view answers in no room.
TEST(PrivilegedAccount, TheAllRoomsViewOpensFromTheStaffPanelsWithRoomTags) {
  TempDir temp;
  const std::string shown = PlayAgainNamedInTheConfiguration(temp, "chat_staff", "administrators");
  ASSERT_FALSE(shown.empty());
  const std::string row = "ChatPanel/LogPanel/ChatLog/Content/ChatRow[0]";
  for (const std::string& line :
       {row + "/Text  Text \"Buenos dias a todos\"",
        row + "/Who  Text \"<b><color=#42B97C>ESP</color></b> - Martina:\"", row + "/Who/DelMsg  [button]",
        std::string("ChatPanel/LogPanel/ChatLog  ScrollView 1.00  List rows 0-0 of 1"),
        std::string(
            "ChatPanel/SendPanel/ChatMessage  InputField placeholder \"Message to Everyone\" (not interactable)")}) {
    EXPECT_NE(shown.find("\n" + line + "\n"), std::string::npos) << "no line '" << line << "':\n" << shown;
  }
  // The deletion empties the view, which is read again.
  const std::size_t after = shown.find("scene Home\n", shown.find("scene Home\n") + 1);
  ASSERT_NE(after, std::string::npos) << shown;
  EXPECT_EQ(shown.find("Buenos dias a todos", after), std::string::npos) << shown.substr(after);
  std::string no_chats = ShippedEnglish("NoChats");
  for (char& c : no_chats) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_NE(shown.find(row + "/Text  Text \"" + no_chats + "\"", after), std::string::npos) << shown.substr(after);
}

}  // namespace
}  // namespace tri::test
