/*
 * Runs LoadSettings on small JSON files written to a temporary folder and on the settings file of
 * the source tree, and checks both halves of the result: the settings and the list of error texts.
 * The fixture supplies one valid defaults file. Several cases lay a second, often faulty, file
 * over it, so a value that survives the fault can be told from one that was not read at all.
 * Loaded settings also go on to DescribeSettings, whose lines must not carry the password.
 */
#include "platform/settings/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace tri {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The stream is a temporary, so it is flushed and closed at the end of its statement and the file
// is complete when the path is returned. Opening truncates, so a name used again in a loop holds
// only the newest text.
std::filesystem::path WriteFile(const tri::test::TempDir& dir, const std::string& name, const std::string& text) {
  auto path = dir / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Also true for an empty text, since all_of holds over nothing; the callers therefore test the
// length beside it.
bool AllDigits(const std::string& text) {
  // The parameter is unsigned because isdigit is undefined for negative values other than EOF,
  // which a plain char can give for bytes from 0x80 up.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Takes hex letters of either case and, like AllDigits, says nothing about the length.
bool AllHex(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

class SettingsFiles : public ::testing::Test {
 protected:
  // Must stay above defaults_: members are built in the order they are declared, and the
  // initializer of defaults_ already writes into this folder.
  tri::test::TempDir dir_;
  // Leaves out blockedAccountCode, so that a case can see what a missing key gives.
  std::filesystem::path defaults_ = WriteFile(dir_, "defaults.json", R"({
    "accountPassword": "Pa55word",
    "privilegedRoleCode": "1234",
    "pushAppId": "push-app",
    "adminChatRoomIds": ["room-a", "room-b"],
    "socialPageLinks": ["https://a", "https://b", "https://c"]
  })");
};

TEST_F(SettingsFiles, DefaultsFileIsRead) {
  SettingsLoadResult result = LoadSettings(defaults_, std::nullopt);
  // The streamed part is evaluated only when the check fails, so front() is not called on the
  // empty list of a good load.
  EXPECT_TRUE(result.ok()) << result.errors.front();
  EXPECT_EQ(result.settings.accountPassword, "Pa55word");
  EXPECT_EQ(result.settings.privilegedRoleCode, "1234");
  EXPECT_EQ(result.settings.adminChatRoomIds, (std::vector<std::string>{"room-a", "room-b"}));
  EXPECT_EQ(result.settings.socialPageLinks.size(), 3u);
  EXPECT_EQ(result.settings.blockedAccountCode, "") << "a key the file lacks keeps its default";
}

TEST_F(SettingsFiles, OverrideChangesOnlyItsOwnKeys) {
  auto override_file = WriteFile(dir_, "mine.json", R"({"pushAppId": "other-push", "adminChatRoomIds": []})");
  SettingsLoadResult result = LoadSettings(defaults_, override_file);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.settings.pushAppId, "other-push");
  // An empty list is a value, not an absence: it replaces the two rooms of the defaults and is not
  // merged with them.
  EXPECT_TRUE(result.settings.adminChatRoomIds.empty());
  EXPECT_EQ(result.settings.accountPassword, "Pa55word");
  EXPECT_EQ(result.settings.privilegedRoleCode, "1234");
}

TEST_F(SettingsFiles, MissingFileIsReportedWithItsPath) {
  auto missing = dir_ / "nowhere.json";
  SettingsLoadResult result = LoadSettings(defaults_, missing);
  // ASSERT and not EXPECT, because the next line indexes the list.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_THAT(result.errors[0], HasSubstr(missing.string()));
  // An override that cannot be read leaves the defaults in force.
  EXPECT_EQ(result.settings.pushAppId, "push-app");
}

// The position lets the player find the fault; the parser's echo of the text around it is left
// out because that text may be the password.
TEST_F(SettingsFiles, MalformedFileNamesPathAndPositionButNoSecret) {
  auto broken =
      WriteFile(dir_, "broken.json", "{\n  \"pushAppId\": \"changed\",\n  \"accountPassword\": \"TopSecr3t\n}\n");
  SettingsLoadResult result = LoadSettings(defaults_, broken);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_THAT(result.errors[0], HasSubstr(broken.string()));
  EXPECT_THAT(result.errors[0], HasSubstr("line 3"));
  EXPECT_THAT(result.errors[0], Not(HasSubstr("TopSecr3t")));
  EXPECT_EQ(result.settings.pushAppId, "push-app") << "nothing of a malformed file is taken";
  EXPECT_EQ(result.settings.accountPassword, "Pa55word");
}

TEST_F(SettingsFiles, FileThatIsNotAnObjectIsReported) {
  // The last two texts are an empty file and one of spaces alone. Neither is a JSON document, so
  // each must give an error and not pass for settings with nothing set.
  for (const char* text : {"[\"a\"]", "\"text\"", "", "   "}) {
    SCOPED_TRACE(text);
    SettingsLoadResult result = LoadSettings(WriteFile(dir_, "odd.json", text), std::nullopt);
    EXPECT_EQ(result.errors.size(), 1u);
  }
}

TEST_F(SettingsFiles, WrongKindNamesKeyAndKindAndKeepsTheValue) {
  struct Case {
    const char* json;
    const char* key;
    // The kind the key expects, not the kind found: a number, a null and an array given to a text
    // key are all answered with "a text".
    const char* kind;
  };
  // In ["room-c", 7] one element is good, yet the list is refused whole: the rooms stay room-a and
  // room-b, with no room-c among them.
  const Case cases[] = {
      {R"({"privilegedRoleCode": 4321})", "\"privilegedRoleCode\"", "a text"},
      {R"({"accountPassword": null})", "\"accountPassword\"", "a text"},
      {R"({"pushAppId": ["x"]})", "\"pushAppId\"", "a text"},
      {R"({"adminChatRoomIds": "room-c"})", "\"adminChatRoomIds\"", "a list of texts"},
      {R"({"adminChatRoomIds": ["room-c", 7]})", "\"adminChatRoomIds\"", "a list of texts"},
      {R"({"socialPageLinks": {"a": "b"}})", "\"socialPageLinks\"", "a list of texts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    SettingsLoadResult result = LoadSettings(defaults_, WriteFile(dir_, "wrong.json", c.json));
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0], HasSubstr(c.key));
    EXPECT_THAT(result.errors[0], HasSubstr(c.kind));
    // Every case checks all five settings, which shows both that the refused key keeps its value
    // and that its neighbours are untouched.
    EXPECT_EQ(result.settings.privilegedRoleCode, "1234");
    EXPECT_EQ(result.settings.accountPassword, "Pa55word");
    EXPECT_EQ(result.settings.pushAppId, "push-app");
    EXPECT_EQ(result.settings.adminChatRoomIds, (std::vector<std::string>{"room-a", "room-b"}));
    EXPECT_EQ(result.settings.socialPageLinks.size(), 3u);
  }
}

TEST_F(SettingsFiles, UnknownKeysAreEachReportedAndLoadingGoesOn) {
  auto typo =
      WriteFile(dir_, "typo.json", R"({"acountPassword": "Typo1234", "pushAppId": "after-typo", "storePage": "x"})");
  SettingsLoadResult result = LoadSettings(defaults_, typo);
  // Both keys are reported, the misspelt one first. File order and alphabetical order agree here,
  // so the case does not fix which of them the errors follow.
  ASSERT_EQ(result.errors.size(), 2u);
  EXPECT_THAT(result.errors[0], HasSubstr("\"acountPassword\""));
  EXPECT_THAT(result.errors[1], HasSubstr("\"storePage\""));
  // Only the key may be quoted: the value under a misspelt password key is still a password.
  EXPECT_THAT(result.errors[0], Not(HasSubstr("Typo1234")));
  // This key stands between the two unknown ones, so it is taken only if loading goes on after the
  // first error.
  EXPECT_EQ(result.settings.pushAppId, "after-typo");
  EXPECT_EQ(result.settings.accountPassword, "Pa55word");
}

TEST_F(SettingsFiles, DescriptionMasksTheSecret) {
  Settings settings = LoadSettings(defaults_, std::nullopt).settings;
  const auto lines = DescribeSettings(settings);
  std::string all;
  // Joined into one text so that the search for the password covers every line at once.
  for (const auto& line : lines) all += line + "\n";
  EXPECT_THAT(all, Not(HasSubstr("Pa55word")));
  EXPECT_THAT(all, HasSubstr("accountPassword = (set, hidden)"));
  EXPECT_THAT(all, HasSubstr("pushAppId = push-app"));
  EXPECT_THAT(all, HasSubstr("adminChatRoomIds = room-a, room-b"));

  settings.accountPassword.clear();
  // Contains compares whole elements, so the line must be exactly this text.
  EXPECT_THAT(DescribeSettings(settings), ::testing::Contains("accountPassword = (not set)"));
}

TEST(ShippedSettings, LoadWithoutErrorsAndFillEveryField) {
  SettingsLoadResult result = LoadSettings(tri::test::SourceDir() / "data" / "settings.json", std::nullopt);
  // ADD_FAILURE does not stop the test, so one run lists every error.
  for (const auto& error : result.errors) ADD_FAILURE() << error;
  const Settings& s = result.settings;
  for (const auto& line : DescribeSettings(s)) {
    // Relies on an empty value leaving nothing after the equals sign. An empty password reads
    // "(not set)" instead and is caught by the length check below.
    EXPECT_THAT(line, Not(::testing::EndsWith(" = "))) << "empty setting";
  }
  EXPECT_EQ(s.accountPassword.size(), 8u);
  EXPECT_TRUE(s.privilegedRoleCode.size() == 4 && AllDigits(s.privilegedRoleCode));
  EXPECT_TRUE(s.blockedAccountCode.size() == 4 && AllDigits(s.blockedAccountCode));
  EXPECT_NE(s.privilegedRoleCode, s.blockedAccountCode);
  EXPECT_TRUE(s.debugRoleCode.size() == 3 && AllDigits(s.debugRoleCode));
  EXPECT_TRUE(s.globalChatRoomId.size() == 24 && AllHex(s.globalChatRoomId));
  EXPECT_FALSE(s.adminChatRoomIds.empty());
  for (const auto& room : s.adminChatRoomIds) EXPECT_TRUE(room.size() == 24 && AllHex(room)) << room;
  // ASSERT, because elements 0 to 2 are addressed in the list of links below.
  ASSERT_EQ(s.socialPageLinks.size(), 3u);
  EXPECT_THAT(s.contactMailLink, ::testing::StartsWith("mailto:"));
  // Pointers, since an initializer list of strings would copy each one; they point into result,
  // which outlives the loop.
  for (const std::string* link :
       {&s.ownAdvertsBaseUrl, &s.groupLinkSpanish, &s.groupLinkFrench, &s.groupLinkPortuguese, &s.groupLinkOther,
        &s.socialPageLinks[0], &s.socialPageLinks[1], &s.socialPageLinks[2], &s.termsLinkSpanish, &s.termsLinkEnglish,
        &s.privacyLinkSpanish, &s.privacyLinkEnglish, &s.webSiteLinkSpanish, &s.webSiteLinkEnglish, &s.storePageLink,
        &s.appStoreLink, &s.playStoreLink, &s.helpDocumentsBase}) {
    EXPECT_THAT(*link, ::testing::StartsWith("https://"));
  }
}

}  // namespace
}  // namespace tri
