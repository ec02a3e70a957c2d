/*
 * Feeds configuration texts to LoadBackendConfig and checks what comes back: either a successful
 * load with the expected values, or a refused one whose error contains a given fragment. The
 * fixture's tests write their JSON to one path in a temporary folder, load it, and may write
 * again, so a load has to finish before the next write. Catalogue files named in the JSON are
 * looked for in that same folder, so a test puts its XML there before loading. The other tests use
 * no fixture and read the shipped configuration from the source tree, holding it against the
 * defaults built into the structs and against fixed counts.
 */
#include "localbackend/backend_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "support/temp_dir.h"

namespace tri::test {
namespace {

// GoogleTest builds a new fixture object for each TEST_F, so tests share no members.
class BackendConfigFile : public ::testing::Test {
 protected:
  // Replaces the configuration with `text` and returns its path, so the call can stand directly
  // inside LoadBackendConfig(...). A second call truncates what the first one wrote.
  std::filesystem::path Write(const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed out. Binary mode keeps the bytes as given, with no
    // line-ending translation.
    std::ofstream(file_, std::ios::binary) << text;
    return file_;
  }
  // Has to be declared before `file_`: members are initialized in declaration order and the path
  // below is built from this folder.
  TempDir dir_;
  std::filesystem::path file_ = dir_ / "config.json";
};

TEST_F(BackendConfigFile, ReadsEveryValueAndKeepsDefaultsForKeysLeftOut) {
  // The values differ from the defaults checked below ("0" against "1" for `open`), so a loader
  // that ignored the keys would fail here. The plain number under "season" must not make the load
  // fail; no expectation looks at what becomes of it.
  const auto load = LoadBackendConfig(
      Write(R"({"version": "2.9", "open": "0", "closeTime": "10:00", "closeEnd": "12:00", "season": 4})"));
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.config.version, "2.9");
  EXPECT_EQ(load.config.open, "0");
  EXPECT_EQ(load.config.closeTime, "10:00");
  EXPECT_EQ(load.config.closeEnd, "12:00");

  // An empty object is a complete configuration. The result is kept under its own name because its
  // database value is checked further down, after the file has been overwritten.
  const auto defaults = LoadBackendConfig(Write("{}"));
  ASSERT_TRUE(defaults.ok()) << defaults.error;
  EXPECT_EQ(defaults.config.open, "1");
  EXPECT_EQ(defaults.config.closeTime, "");
  EXPECT_EQ(defaults.config.privilegedRole, "");
  EXPECT_TRUE(defaults.config.administrators.empty());

  const auto roles =
      LoadBackendConfig(Write(R"({"privilegedRole": "4817", "administrators": ["6955b900aa", "6955b900bb"]})"));
  ASSERT_TRUE(roles.ok()) << roles.error;
  EXPECT_EQ(roles.config.privilegedRole, "4817");
  EXPECT_EQ(roles.config.administrators, (std::vector<std::string>{"6955b900aa", "6955b900bb"}));

  // No database named keeps the data in the data folder's SQLite file.
  EXPECT_EQ(defaults.config.database, "");
  const auto shared = LoadBackendConfig(Write(R"({"database": "host=/run/postgresql dbname=tri"})"));
  ASSERT_TRUE(shared.ok()) << shared.error;
  EXPECT_EQ(shared.config.database, "host=/run/postgresql dbname=tri");
}

TEST_F(BackendConfigFile, ReadsTheLimitsAndRefusesOnesTheGameCannotLiveWith) {
  const auto load = LoadBackendConfig(Write(R"({"limits": {"jsonDepth": 12, "teamsCreated": 3}})"));
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.config.limits.jsonDepth, 12);
  EXPECT_EQ(load.config.limits.teamsCreated, 3);
  // A limit missing from the object keeps its default. Comparing with a fresh BackendLimits
  // instead of a number lets the default change without touching this test.
  EXPECT_EQ(load.config.limits.chatMessagesPerMinute, BackendLimits{}.chatMessagesPerMinute);
  // The stored documents come back two levels down in a reply the client reads up to its limit.
  EXPECT_TRUE(LoadBackendConfig(Write(R"({"limits": {"jsonDepth": 62}})")).ok());
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each text breaks one rule. 63 is one above the deepest accepted value and 0 is one below the
  // smallest, so both pin a boundary. The quoted "500" must be refused, not converted, and an
  // unknown name must be reported, or a misspelled limit would quietly leave the default in force.
  for (const Case& c :
       {Case{R"({"limits": {"jsonDepth": 63}})", "more than the 62 levels the game's client accepts"},
        Case{R"({"limits": {"requestBytes": 0}})", "\"requestBytes\" is not a whole number of at least 1"},
        Case{R"({"limits": {"historyEntries": "500"}})", "\"historyEntries\" is not a whole number"},
        Case{R"({"limits": {"chatPerHour": 5}})", "unknown limit \"chatPerHour\""},
        Case{R"({"limits": [1]})", "\"limits\" is not an object"}}) {
    const auto refused = LoadBackendConfig(Write(c.text));
    EXPECT_FALSE(refused.ok()) << c.text;
    EXPECT_NE(refused.error.find(c.reason), std::string::npos) << refused.error;
  }
}

TEST_F(BackendConfigFile, ReadsTheClubRulesAndRefusesUnknownOrNegativeOnes) {
  const auto load = LoadBackendConfig(Write(R"({"clubs": {"baseCapacity": 12, "feePerLevel": 500}})"));
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.config.clubs.baseCapacity, 12);
  EXPECT_EQ(load.config.clubs.feePerLevel, 500);
  EXPECT_EQ(load.config.clubs.blockDays, ClubRules{}.blockDays);
  // In order: a negative number, a number in quotes, a misspelled key (`blockDay` without its s)
  // and a list in place of the object. The check below asks just for the quoted section name in
  // the error, so the rest of the wording may change freely.
  for (const char* text : {R"({"clubs": {"blockDays": -1}})", R"({"clubs": {"blockDays": "4"}})",
                           R"({"clubs": {"blockDay": 4}})", R"({"clubs": [4]})"}) {
    const auto refused = LoadBackendConfig(Write(text));
    EXPECT_FALSE(refused.ok()) << text;
    EXPECT_NE(refused.error.find("\"clubs\""), std::string::npos) << refused.error;
  }
}

TEST_F(BackendConfigFile, RefusesWhatIsNotAConfiguration) {
  // `name` labels a failure in the test's output, and `reason` is a fragment the error must
  // contain, not the whole message.
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // A text cut off halfway and a well-formed list must give the same message, since both fail to
  // be an object. "2.9 beta" and "1.0.5" both begin with a valid number, so a parser that stopped
  // at the first odd character would let them through. The lists with one wrong element show that
  // every element's type counts, not just the first one's.
  for (const Case& c :
       {Case{"not JSON", "{\"version\": ", "not a JSON object"}, Case{"a list", "[1, 2]", "not a JSON object"},
        Case{"a number for a text", R"({"version": 2.9})", "\"version\" is not a text"},
        Case{"a version with words", R"({"version": "2.9 beta"})", "not a decimal number"},
        Case{"two points", R"({"version": "1.0.5"})", "not a decimal number"},
        Case{"an odd open switch", R"({"open": "yes"})", "\"open\" is neither"},
        Case{"a database that is no text", R"({"database": {"host": "db"}})", "\"database\" is not a text"},
        Case{"one administrator as a text", R"({"administrators": "6955b900aa"})",
             "\"administrators\" is not a list of texts"},
        Case{"a number among the administrators", R"({"administrators": ["a", 7]})",
             "\"administrators\" is not a list of texts"},
        Case{"a flag code as a number", R"({"flags": ["ES", 34]})", "\"flags\" is not a list of texts"},
        Case{"an idle span of no days", R"({"idleDays": 0})", "\"idleDays\" is not a whole number"},
        Case{"a new player's span as a text", R"({"newPlayerDays": "1"})",
             "\"newPlayerDays\" is not a whole number"}}) {
    const auto load = LoadBackendConfig(Write(c.text));
    EXPECT_FALSE(load.ok()) << c.name;
    EXPECT_NE(load.error.find(c.reason), std::string::npos) << c.name << ": " << load.error;
    // Holds for faults in the content; the two checks after the loop ask for no particular
    // message.
    EXPECT_NE(load.error.find(file_.string()), std::string::npos) << c.name << ": the error names the file";
  }
  EXPECT_FALSE(LoadBackendConfig(dir_ / "missing.json").ok());
  // On some platforms a folder can be opened as a stream and fails on the first read, so a loader
  // that checks just the opening would take it for an empty file.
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
  // With one role for both, a blocked account could not be told from a privileged one.
  EXPECT_NE(load.config.blockedRole, load.config.privilegedRole);
  EXPECT_EQ(load.config.database, "") << "the shipped server keeps its data in its own folder";
  EXPECT_FALSE(load.config.season.store.empty());
  EXPECT_FALSE(load.config.season.leagueTrials.empty());
  // The shipped file states every limit, at the values the backend assumes without one.
  const BackendLimits defaults;
  // These compare the file with the struct, so changing one of these numbers means changing it in
  // both places.
  EXPECT_EQ(load.config.limits.jsonDepth, defaults.jsonDepth);
  EXPECT_EQ(load.config.limits.documentBytes, defaults.documentBytes);
  EXPECT_EQ(load.config.limits.recoveryCodesPerDay, defaults.recoveryCodesPerDay);
  // The club rules the shipped file states are the ones the backend assumes without them.
  EXPECT_EQ(load.config.clubs.baseCapacity, ClubRules{}.baseCapacity);
  EXPECT_EQ(load.config.clubs.feePerLevel, ClubRules{}.feePerLevel);
  EXPECT_EQ(load.config.clubs.blockDays, ClubRules{}.blockDays);
  // A hundred friends at most, and one energy a gift.
  EXPECT_EQ(load.config.friends.maxFriends, 100);
  EXPECT_EQ(load.config.friends.energyGift, 1);
  // The player lists' spans: a player is new for a day and idle after a week.
  EXPECT_EQ(load.config.newPlayerDays, 1);
  EXPECT_EQ(load.config.idleDays, 7);
}

}  // namespace
}  // namespace tri::test

namespace tri::test {
namespace {

TEST(ShippedBackendConfig, KnowsTheShippedTrials) {
  const auto load = LoadBackendConfig(SourceDir() / "data" / "backend" / "config.json");
  ASSERT_TRUE(load.ok()) << load.error;
  // Stops the test on a wrong count, because front() and back() on an empty vector are undefined.
  ASSERT_EQ(load.config.trialIds.size(), 59u);
  EXPECT_EQ(load.config.trialIds.front(), 1);
  EXPECT_EQ(load.config.trialIds.back(), 59);
}

TEST(ShippedBackendConfig, KnowsTheShippedEventsFiveADayOnShippedTrials) {
  const auto load = LoadBackendConfig(SourceDir() / "data" / "backend" / "config.json");
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.config.eventTriesPerDay, 1);
  // The two vectors run side by side, one prestige for each trial id, so their lengths must agree.
  ASSERT_EQ(load.config.trialPrestige.size(), load.config.trialIds.size());
  std::map<int, int> per_day;
  std::set<int> ids;
  for (const ShippedEvent& event : load.config.events) {
    ++per_day[event.day];
    // insert() returns false in `second` when the id is already in the set, which is how a
    // duplicate shows. The loop goes on, so one run reports every repeated id.
    EXPECT_TRUE(ids.insert(event.id).second) << "event " << event.id << " twice";
    // An event must point at a trial from the trial catalogue loaded with the same configuration.
    EXPECT_NE(std::find(load.config.trialIds.begin(), load.config.trialIds.end(), event.trial),
              load.config.trialIds.end())
        << "event " << event.id;
    EXPECT_GE(event.level, 1);
    EXPECT_LE(event.level, 5);
    // No shipped event takes the title of the badge 13.
    EXPECT_NE(event.type2, 13) << "event " << event.id;
  }
  // A day gets a key when its first event is counted, so the size is the number of days with
  // events. With five on each of 28 days the catalogue holds 140 events.
  ASSERT_EQ(per_day.size(), 28u);
  for (const auto& [day, count] : per_day) EXPECT_EQ(count, 5) << "day " << day;
  // The map is sorted by key, so the first entry is the lowest day.
  EXPECT_EQ(per_day.begin()->first, 1);
}

TEST_F(BackendConfigFile, RefusesABrokenEventCatalogue) {
  std::ofstream(dir_ / "events.xml", std::ios::binary)
      << "<Events><Event><idEvent>1</idEvent><Day>x</Day></Event></Events>";
  const auto load = LoadBackendConfig(Write(R"({"eventCatalogue": "events.xml"})"));
  EXPECT_FALSE(load.ok());
  EXPECT_NE(load.error.find("Day \"x\" is not an integer"), std::string::npos) << load.error;
  // The event's id was readable before the bad day, yet a refused load must not hand back part of
  // a catalogue.
  EXPECT_TRUE(load.config.events.empty());
}

// Either catalogue's fault refuses the whole file.
TEST_F(BackendConfigFile, ReadsBothCataloguesAndRefusesEitherBrokenOne) {
  const std::string both = R"({"trialCatalogue": "trials.xml", "eventCatalogue": "events.xml"})";
  // Rewrites both files each time, so the broken events of one step are gone when the next step
  // breaks the trials.
  auto write = [&](const std::string& trials, const std::string& events) {
    std::ofstream(dir_ / "trials.xml", std::ios::binary) << trials;
    std::ofstream(dir_ / "events.xml", std::ios::binary) << events;
  };
  // The trial sits inside a group element here, while the broken one further down sits directly
  // under the root. 1.5 has an exact binary form, so the float can be compared with ==.
  const std::string good_trials = "<Trials><A><Trial><idTrial>4</idTrial><Prestige>1.5</Prestige></Trial></A></Trials>";
  const std::string good_events = "<Events><Event><idEvent>9</idEvent><idTrial>4</idTrial></Event></Events>";
  write(good_trials, good_events);
  auto load = LoadBackendConfig(Write(both));
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.config.trialIds, (std::vector<int>{4}));
  EXPECT_EQ(load.config.trialPrestige, (std::vector<float>{1.5f}));
  ASSERT_EQ(load.config.events.size(), 1u);
  EXPECT_EQ(load.config.events[0].id, 9);
  EXPECT_EQ(load.config.events[0].trial, 4);

  // The root element is left open, so this fails as XML before any value is looked at. The trials
  // are good, so the fault must be put down to events.xml.
  write(good_trials, "<Events><Event><idEvent>9</idEvent>");
  load = LoadBackendConfig(Write(both));
  EXPECT_FALSE(load.ok());
  EXPECT_NE(load.error.find("events.xml: not well-formed"), std::string::npos) << load.error;
  write("<Trials><Trial><idTrial>x</idTrial></Trial></Trials>", good_events);
  load = LoadBackendConfig(Write(both));
  EXPECT_FALSE(load.ok());
  EXPECT_NE(load.error.find("trials.xml: idTrial \"x\""), std::string::npos) << load.error;
}

// The four catalogues are read and parsed one after another; their faults are told as if all
// four were read before any was parsed: a file that cannot be read (or a path that is no text)
// first, then the first faulty content in the order trials, events, club events, special events.
TEST_F(BackendConfigFile, TellsTheCataloguesFaultsInOneOrderWhicheverAreFaulty) {
  const std::string all = R"({"trialCatalogue": "trials.xml", "eventCatalogue": "events.xml",)"
                          R"( "clubEventCatalogue": "club.xml", "specialEventCatalogue": "special.xml"})";
  const std::string good_trials = "<Trials><Trial><idTrial>4</idTrial></Trial></Trials>";
  const std::string good_events = "<Events><Event><idEvent>9</idEvent><idTrial>4</idTrial></Event></Events>";
  const std::string good_club = "<Events><Event><idClubTrial>5</idClubTrial><Prestige>2</Prestige></Event></Events>";
  const std::string good_special = "<Events><Event><idEvent>21</idEvent><Day1>3</Day1></Event></Events>";
  const std::string bad_trials = "<Trials><Trial><idTrial>x</idTrial></Trial></Trials>";
  const std::string bad_events = "<Events><Event><idEvent>9</idEvent><Day>y</Day></Event></Events>";
  const std::string bad_club = "<Events><Event><idClubTrial>z</idClubTrial></Event></Events>";
  const std::string bad_special = "<Events><Event><idEvent>21</idEvent><Day1>w</Day1></Event></Events>";
  // An empty `says` marks the case that must load; in the others it is a fragment of the expected
  // error.
  struct Case {
    std::string trials, events, club, special;  // "" leaves the file out
    const char* says;
  };
  // From the second row on, each row repairs one more catalogue, so the reported fault moves along
  // the order. In the sixth, three files have faulty content but the absent special events are
  // reported, so a loader may not return at the first bad content. In the last, two files are
  // absent and the earlier one wins; "the event catalogue" does not occur within "the special
  // event catalogue", so the fragment tells them apart.
  const Case cases[] = {
      {good_trials, good_events, good_club, good_special, ""},
      {bad_trials, bad_events, bad_club, bad_special, "trials.xml: idTrial \"x\""},
      {good_trials, bad_events, bad_club, bad_special, "events.xml: Day \"y\""},
      {good_trials, good_events, bad_club, bad_special, "club.xml: idClubTrial \"z\""},
      {good_trials, good_events, good_club, bad_special, "special.xml: Day1 \"w\""},
      // A file that cannot be read comes before an earlier document's faulty content.
      {bad_trials, bad_events, bad_club, "", "the special event catalogue"},
      {bad_trials, "", good_club, "", "the event catalogue"},
  };
  for (const Case& c : cases) {
    for (const auto& [name, text] : {std::pair{"trials.xml", &c.trials}, std::pair{"events.xml", &c.events},
                                     std::pair{"club.xml", &c.club}, std::pair{"special.xml", &c.special}}) {
      // Clears the file left by the previous case, or one meant to be absent would still be there.
      // Removing a file that does not exist is no error, which covers the first case.
      std::filesystem::remove(dir_ / name);
      if (!text->empty()) std::ofstream(dir_ / name, std::ios::binary) << *text;
    }
    const auto load = LoadBackendConfig(Write(all));
    if (std::string(c.says).empty()) {
      // An ASSERT leaves the whole test function, so if the good files fail to load, the faulty
      // cases are not run.
      ASSERT_TRUE(load.ok()) << load.error;
      EXPECT_EQ(load.config.trialIds, (std::vector<int>{4}));
      ASSERT_EQ(load.config.events.size(), 1u);
      EXPECT_EQ(load.config.events[0].id, 9);
      ASSERT_EQ(load.config.clubEvents.size(), 1u);
      EXPECT_EQ(load.config.clubEvents[0].id, 5);
      EXPECT_EQ(load.config.clubEvents[0].prestige, 2.0f);
      ASSERT_EQ(load.config.specialEvents.size(), 1u);
      // The element names count from 1 and the array from 0, so Day1 lands in days[0].
      EXPECT_EQ(load.config.specialEvents[0].days[0], 3);
      continue;
    }
    EXPECT_FALSE(load.ok()) << c.says;
    EXPECT_NE(load.error.find(c.says), std::string::npos) << "expected " << c.says << ", got " << load.error;
  }
}

TEST_F(BackendConfigFile, ReadsTheTrialCatalogueBesideItAndRefusesABrokenOne) {
  auto catalogue = [&](const std::string& xml) { std::ofstream(dir_ / "trials.xml", std::ios::binary) << xml; };
  // Three rules in one text: trials are found both inside a group and directly under the root, a
  // trial without an idTrial is passed over, and blanks around a number are ignored. The ids keep
  // the document's order, hence {7, 3} and not {3, 7}.
  catalogue(
      "<Trials><A><Trial><idTrial>7</idTrial></Trial><Trial><Name>x</Name></Trial></A>"
      "<Trial><idTrial> 3 </idTrial></Trial></Trials>");
  auto load = LoadBackendConfig(Write(R"({"trialCatalogue": "trials.xml"})"));
  ASSERT_TRUE(load.ok()) << load.error;
  EXPECT_EQ(load.config.trialIds, (std::vector<int>{7, 3}));

  struct Case {
    const char* xml;
    const char* config;
    const char* says;
  };
  // The first two rows break the XML and then a value in it. In the last two the XML is
  // well-formed and the configuration is at fault: it names a file that was not written, or gives
  // a number for the name.
  const Case cases[] = {
      {"<Trials><Trial><idTrial>7</Trial></Trials>", R"({"trialCatalogue": "trials.xml"})", "not well-formed"},
      {"<Trials><Trial><idTrial>seven</idTrial></Trial></Trials>", R"({"trialCatalogue": "trials.xml"})",
       "not an integer"},
      {"<Trials/>", R"({"trialCatalogue": "missing.xml"})", "missing.xml"},
      {"<Trials/>", R"({"trialCatalogue": 7})", "not a text"},
  };
  for (const Case& c : cases) {
    catalogue(c.xml);
    load = LoadBackendConfig(Write(c.config));
    EXPECT_FALSE(load.ok()) << c.xml;
    EXPECT_NE(load.error.find(c.says), std::string::npos) << load.error;
    // `load` held {7, 3} before the loop, and each refused load must replace that with a result
    // that has no ids.
    EXPECT_TRUE(load.config.trialIds.empty());
  }
}

}  // namespace
}  // namespace tri::test
