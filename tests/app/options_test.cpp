/*
 * Checks how command-line arguments become options and which data folder is used when the
 * environment decides. Parsing tests pass a plain argument list, without the program name, and
 * read back either the filled options or one exact error text, so a reworded message fails here.
 * The data folder tests pass the two environment values as arguments, so the real environment
 * plays no part.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace tri {
namespace {

OptionsResult Parse(std::vector<std::string_view> args) { return ParseOptions(args); }

TEST(Options, ReadsEveryOptionWithItsValue) {
  // Both spellings of a value are covered: --script joins it with an equals sign, the others take
  // the next argument. The seed is 2^64 - 1, the largest that 64 unsigned bits hold.
  const auto result = Parse({"--data-dir", "/tmp/d", "--settings", "mine.json", "--script=play.script", "--resources",
                             "data", "--seed", "18446744073709551615", "--console", "--screenshot", "shots"});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.options.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(result.options.settingsFile, std::filesystem::path("mine.json"));
  EXPECT_EQ(result.options.scriptFile, std::filesystem::path("play.script"));
  EXPECT_EQ(result.options.resourcesDir, std::filesystem::path("data"));
  EXPECT_EQ(result.options.seed, 18446744073709551615ull);
  EXPECT_TRUE(result.options.console);
  EXPECT_EQ(result.options.screenshotDir, std::filesystem::path("shots"));
  EXPECT_FALSE(result.options.help);
}

TEST(Options, NothingGivenLeavesEveryDefault) {
  const auto result = Parse({});
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.options.dataDir || result.options.settingsFile || result.options.scriptFile ||
               result.options.resourcesDir || result.options.seed || result.options.help || result.options.console);
  EXPECT_TRUE(Parse({"--help"}).options.help);
}

struct BadCase {
  std::vector<std::string_view> args;
  std::string_view error;
};

TEST(Options, RejectsWhatItDoesNotUnderstand) {
  // Each row fails for a reason of its own. The long seed is all digits but above 2^64 - 1, --help
  // does not hide the bad option after it, and --console takes no value, so the joined form is
  // unknown as a whole.
  const std::vector<BadCase> cases = {
      {{"--colour"}, "unknown option '--colour'"},
      {{"play.script"}, "unexpected argument 'play.script'"},
      {{"--script"}, "--script needs a value"},
      {{"--data-dir="}, "--data-dir needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0, not '-1'"},
      {{"--seed", "12abc"}, "--seed needs a whole number from 0, not '12abc'"},
      {{"--seed", "99999999999999999999"}, "--seed needs a whole number from 0, not '99999999999999999999'"},
      {{"--help", "--bogus"}, "unknown option '--bogus'"},
      {{"--console=yes"}, "unknown option '--console=yes'"},
      {{"--screenshot", "shots"}, "--screenshot needs --script: the pictures are taken at the script's show commands"},
  };
  for (const auto& c : cases) {
    // The first argument labels a failure, so a row needs at least one.
    EXPECT_EQ(Parse(c.args).error, c.error) << c.args.front();
  }
}

TEST(Options, UsageNamesEveryOption) {
  const std::string usage = UsageText("triathlon");
  for (std::string_view option :
       {"--data-dir", "--settings", "--script", "--resources", "--seed", "--screenshot", "--backend", "--console",
        "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(DefaultDataDir, PrefersAnAbsoluteXdgDataHomeThenTheHomeFolder) {
  using std::filesystem::path;
  // A null, empty or relative first value falls back to the home folder; with no usable home
  // either, there is no default.
  EXPECT_EQ(DefaultDataDir("/x/data", "/home/ana"), path("/x/data/triathlon-manager"));
  EXPECT_EQ(DefaultDataDir(nullptr, "/home/ana"), path("/home/ana/.local/share/triathlon-manager"));
  EXPECT_EQ(DefaultDataDir("", "/home/ana"), path("/home/ana/.local/share/triathlon-manager"));
  EXPECT_EQ(DefaultDataDir("relative/dir", "/home/ana"), path("/home/ana/.local/share/triathlon-manager"));
  EXPECT_EQ(DefaultDataDir(nullptr, nullptr), std::nullopt);
  EXPECT_EQ(DefaultDataDir(nullptr, ""), std::nullopt);
}

}  // namespace
}  // namespace tri
