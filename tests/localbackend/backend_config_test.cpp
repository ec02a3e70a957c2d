#include "localbackend/backend_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace tri::test {
namespace {

class BackendConfigFile : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    std::ofstream(file_, std::ios::binary) << text;
    return file_;
  }
  TempDir dir_;
  std::filesystem::path file_ = dir_ / "config.json";
};

TEST_F(BackendConfigFile, ReadsEveryValueAndKeepsDefaultsForKeysLeftOut) {
  const auto load = LoadBackendConfig(
      Write(R"({"version": "2.9", "open": "0", "closeTime": "10:00", "closeEnd": "12:00", "season": 4})"));
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.config.version, "2.9");
  EXPECT_EQ(load.config.open, "0");
  EXPECT_EQ(load.config.closeTime, "10:00");
  EXPECT_EQ(load.config.closeEnd, "12:00");

  const auto defaults = LoadBackendConfig(Write("{}"));
  ASSERT_TRUE(defaults.ok()) << defaults.error;
  EXPECT_EQ(defaults.config.open, "1");
  EXPECT_EQ(defaults.config.closeTime, "");
  EXPECT_EQ(defaults.config.privilegedRole, "");
  EXPECT_TRUE(defaults.config.administrators.empty());

  const auto roles = LoadBackendConfig(
      Write(R"({"privilegedRole": "4817", "administrators": ["6955b900aa", "6955b900bb"]})"));
  ASSERT_TRUE(roles.ok()) << roles.error;
  EXPECT_EQ(roles.config.privilegedRole, "4817");
  EXPECT_EQ(roles.config.administrators, (std::vector<std::string>{"6955b900aa", "6955b900bb"}));
}

TEST_F(BackendConfigFile, RefusesWhatIsNotAConfiguration) {
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  for (const Case& c : {Case{"not JSON", "{\"version\": ", "not a JSON object"},
                        Case{"a list", "[1, 2]", "not a JSON object"},
                        Case{"a number for a text", R"({"version": 2.9})", "\"version\" is not a text"},
                        Case{"a version with words", R"({"version": "2.9 beta"})", "not a decimal number"},
                        Case{"two points", R"({"version": "1.0.5"})", "not a decimal number"},
                        Case{"an odd open switch", R"({"open": "yes"})", "\"open\" is neither"},
                        Case{"one administrator as a text", R"({"administrators": "6955b900aa"})",
                             "\"administrators\" is not a list of texts"},
                        Case{"a number among the administrators", R"({"administrators": ["a", 7]})",
                             "\"administrators\" is not a list of texts"}}) {
    const auto load = LoadBackendConfig(Write(c.text));
    EXPECT_FALSE(load.ok()) << c.name;
    EXPECT_NE(load.error.find(c.reason), std::string::npos) << c.name << ": " << load.error;
    EXPECT_NE(load.error.find(file_.string()), std::string::npos) << c.name << ": the error names the file";
  }
  EXPECT_FALSE(LoadBackendConfig(dir_ / "missing.json").ok());
  EXPECT_FALSE(LoadBackendConfig(dir_.path()).ok()) << "a folder is not a configuration";
}

}  // namespace
}  // namespace tri::test

namespace tri::test {
namespace {

TEST(ShippedBackendConfig, ReadsWithItsSeasonsShopAndBlockedRole) {
  const auto load = LoadBackendConfig(SourceDir() / "data" / "backend" / "config.json");
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_FALSE(load.config.blockedRole.empty());
  EXPECT_NE(load.config.blockedRole, load.config.privilegedRole);
  EXPECT_FALSE(load.config.season.store.empty());
  EXPECT_FALSE(load.config.season.leagueTrials.empty());
}

}  // namespace
}  // namespace tri::test
