/*
 * Holds the backend's handlers and the shared event catalogue to each other. The first test
 * registers the full set of scripts and compares keys in both directions; the second checks the
 * catalogue's entries by themselves. The fixture below then registers one event with a small entry
 * of its own and shows that the backend checks attributes against the entry before it calls the
 * handler.
 */
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "localbackend/scripts/all_scripts.h"
#include "platform/engine/debug_log.h"
#include "protocol/event_catalogue.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// Catalogue keys whose backend handler is not built yet. Whoever builds one takes its key off
// this list; the test fails while a built key is still on it.
constexpr std::array<std::string_view, 0> kNotBuiltYet{};

// With the list empty this is false for any key, so at present each catalogue entry must have a
// handler.
bool NotBuiltYet(std::string_view key) { return std::ranges::find(kNotBuiltYet, key) != kNotBuiltYet.end(); }

TEST(EventCatalogue, EveryKeyHasExactlyOneHandlerAndEveryHandlerIsCatalogued) {
  ScriptTable table;
  ScopedLogCapture log;
  // The table keeps the first handler of a key and logs the second, so the log is where a clash
  // between two subsystems shows. The capture has to be in place before this call.
  RegisterAllScripts(table, BackendConfig{});
  EXPECT_FALSE(log.Contains("has a handler already")) << "two subsystems answer one event key";

  for (const events::EventSpec* spec : events::kAll) {
    const ScriptEntry* entry = table.Find(spec->key);
    if (NotBuiltYet(spec->key)) {
      EXPECT_EQ(entry, nullptr) << spec->key << " has a handler now: take it off the list of unbuilt keys";
    } else {
      // An ASSERT, because the next line dereferences entry.
      ASSERT_NE(entry, nullptr) << spec->key << " has no handler in the backend";
      // Compares addresses, not contents: the handler must have been registered with the
      // catalogue's own entry. One registered under the bare key text would be found by Find and
      // still fail here.
      EXPECT_EQ(entry->spec, spec) << spec->key << " is registered without its catalogue entry";
    }
  }
  // The opposite direction: a handler whose key is missing from the catalogue is one the loop
  // above cannot notice.
  for (std::string_view key : table.keys()) {
    EXPECT_NE(events::Find(key), nullptr) << "the backend answers " << key << ", which the catalogue does not name";
  }
  for (std::string_view key : kNotBuiltYet) {
    EXPECT_NE(events::Find(key), nullptr) << key << " is listed as unbuilt but is not in the catalogue";
  }
}

TEST(EventCatalogue, EntriesAreWellFormed) {
  for (const events::EventSpec* spec : events::kAll) {
    EXPECT_FALSE(spec->key.empty());
    EXPECT_EQ(events::Find(spec->key), spec);
    // An entry may leave its timeout out, but a timeout that is given must be above zero.
    if (spec->timeout) {
      EXPECT_GT(spec->timeout->count(), 0) << spec->key;
    }
    std::set<std::string_view> names;
    for (const events::AttributeSpec& attribute : spec->attributes) {
      EXPECT_FALSE(attribute.name.empty()) << spec->key;
      // insert reports false in second when the name is already in the set, which is how a
      // repeated attribute is caught.
      EXPECT_TRUE(names.insert(attribute.name).second) << spec->key << " names " << attribute.name << " twice";
    }
  }
  EXPECT_EQ(events::Find("NoSuchEvent"), nullptr);
}

// An entry of the shape the catalogue holds, for the backend's own check.
constexpr events::AttributeSpec kCheckedAttributes[] = {
    {"Name", events::AttributeKind::Text},
    {"Lv", events::AttributeKind::Int},
    {"Time", events::AttributeKind::Long},
    {"Flag", events::AttributeKind::Text, events::Presence::Optional},
};
constexpr events::EventSpec kChecked{"Checked", events::Subsystem::Core, kCheckedAttributes, std::nullopt};

class CatalogueCheckTest : public BackendTest {
 protected:
  void SetUp() override {
    // The handler reads no attributes itself, so any attribute error in the reply comes from the
    // backend's check against kChecked. It counts its calls so a test can tell whether it was
    // reached.
    scripts.Register(kChecked, [this](ScriptContext&) {
      ++runs;
      return ScriptResult::Data();
    });
    Open();
    client = std::make_unique<TestConnection>(*backend);
    client->SignUp("ann");
  }

  std::unique_ptr<TestConnection> client;
  int runs = 0;
};

TEST_F(CatalogueCheckTest, AMissingOrMistypedAttributeIsRefusedBeforeTheHandlerRuns) {
  // The refused cases have one fault each, so the expected text is unambiguous. Conversion goes
  // one way: an int is accepted where a long is asked for, but a long is refused for an int even
  // when its value is 1.
  const struct {
    BackendEvent event;
    std::string error;  // empty: accepted
  } cases[] = {
      {BackendEvent(kChecked).SetString("Name", "a").SetInt("Lv", 1).SetLong("Time", 2), ""},
      // An int serves for a long; an optional attribute may be left out or given.
      {BackendEvent(kChecked).SetString("Name", "a").SetInt("Lv", 1).SetInt("Time", 2).SetString("Flag", "ES"), ""},
      // Attributes the entry does not name are the handler's business.
      {BackendEvent(kChecked).SetString("Name", "a").SetInt("Lv", 1).SetLong("Time", 2).SetInt("Extra", 9), ""},
      {BackendEvent(kChecked).SetInt("Lv", 1).SetLong("Time", 2), "missing attribute Name"},
      {BackendEvent(kChecked).SetString("Name", "a").SetLong("Time", 2), "missing attribute Lv"},
      {BackendEvent(kChecked).SetString("Name", "a").SetString("Lv", "1").SetLong("Time", 2),
       "attribute Lv is a text, not an int"},
      {BackendEvent(kChecked).SetString("Name", "a").SetLong("Lv", 1).SetLong("Time", 2),
       "attribute Lv is a long, not an int"},
      {BackendEvent(kChecked).SetString("Name", "a").SetInt("Lv", 1).SetLong("Time", 2).SetInt("Flag", 3),
       "attribute Flag is an int, not a text"},
  };
  for (const auto& c : cases) {
    // The count is taken afresh for each case: an accepted event must raise it by exactly one and
    // a refused one must leave it alone.
    const int runs_before = runs;
    const Json reply = client->Event(c.event);
    if (c.error.empty()) {
      EXPECT_FALSE(IsError(reply)) << reply.dump();
      EXPECT_EQ(runs, runs_before + 1);
    } else {
      EXPECT_EQ(Errors(reply), (Json{{"error", c.error}})) << c.error;
      EXPECT_EQ(runs, runs_before) << "the handler ran on " << c.error;
    }
  }
}

}  // namespace
}  // namespace tri::test
