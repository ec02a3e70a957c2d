/*
 * Checks how the server's settings and its clock's start time are read from text. ReadServerConfig
 * fills a ServerConfig the caller owns and returns an error text, which is empty on success, so
 * the tests compare whole messages as well as values. ParseUtcInstant answers with an optional
 * instead, and the instant it gives is what a ShiftedClock starts from.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/server_clock.h"
#include "server/server_config.h"

namespace tri {
namespace {

TEST(ServerSectionTest, ReadsTheServerObjectAndKeepsTheDefaultsOfWhatItLeavesOut) {
  ServerConfig config;
  const BackendJson document = BackendJson::parse(R"({"version": "1.05", "server": {
      "address": "127.0.0.2", "port": 0, "healthPort": 9200, "workers": 8, "requestsPerSecond": 2.5,
      "requestBurst": 5, "idleSeconds": 30, "maxMessageBytes": 65536}})");
  EXPECT_EQ(ReadServerConfig(document, "config.json", config), "");
  EXPECT_EQ(config.address, "127.0.0.2");
  EXPECT_EQ(config.port, 0);
  EXPECT_EQ(config.healthPort, 9200);
  EXPECT_EQ(config.workers, 8);
  EXPECT_DOUBLE_EQ(config.requestsPerSecond, 2.5);
  EXPECT_EQ(config.requestBurst, 5);
  EXPECT_EQ(config.idleSeconds, 30);
  EXPECT_EQ(config.maxMessageBytes, 65536);
  // The document has no such key, so the expected value comes from a fresh ServerConfig and the
  // test still holds when the default changes.
  EXPECT_EQ(config.maxQueuedRequests, ServerConfig{}.maxQueuedRequests);
  EXPECT_FALSE(config.tls());

  // A document without a "server" object at all is accepted too, and leaves the defaults as they
  // were.
  ServerConfig untouched;
  EXPECT_EQ(ReadServerConfig(BackendJson::object(), "config.json", untouched), "");
  EXPECT_EQ(untouched.port, ServerConfig{}.port);
}

TEST(ServerSectionTest, RefusesValuesOfTheWrongKindOrRange) {
  const struct {
    const char* server;
    const char* error;
  } cases[] = {
      {R"([])", "config.json: \"server\" is not an object"},
      {R"({"port": 70000})", "config.json: \"server\".port is not a whole number from 0 to 65535"},
      {R"({"port": "9100"})", "config.json: \"server\".port is not a whole number from 0 to 65535"},
      {R"({"workers": 0})", "config.json: \"server\".workers is not a whole number from 1 to 256"},
      {R"({"idleSeconds": 1.5})", "config.json: \"server\".idleSeconds is not a whole number from 1 to 604800"},
      {R"({"maxMessageBytes": 10})",
       "config.json: \"server\".maxMessageBytes is not a whole number from 1024 to 67108864"},
      {R"({"requestsPerSecond": 0})",
       "config.json: \"server\".requestsPerSecond is not a number above 0 and at most 1000000"},
      {R"({"maxQueuedWrites": 0})", "config.json: \"server\".maxQueuedWrites is not a whole number from 1 to 1000000"},
      {R"({"address": 127})", "config.json: \"server\".address is not a text"},
      {R"({"certificateFile": "server.pem"})",
       "config.json: \"server\": a certificate needs its private key, and a private key its certificate"},
  };
  for (const auto& c : cases) {
    ServerConfig config;
    // Only the value of "server" is parsed from the row, so a row can also hold something that is
    // not an object, as the first one does.
    const BackendJson document{{"server", BackendJson::parse(c.server)}};
    EXPECT_EQ(ReadServerConfig(document, "config.json", config), c.error) << c.server;
  }
}

TEST(ServerClockTest, ReadsOnlyWholeUtcInstantsThatExist) {
  EXPECT_EQ(ParseUtcInstant("2026-01-01T12:00:00Z"), FromUnixSeconds(1'767'268'800));
  // 2028 is a leap year, so its 29 February is read, while the same day of 2026 is refused below.
  EXPECT_EQ(ParseUtcInstant("2028-02-29T23:59:59Z"), FromUnixSeconds(1'835'481'599));
  // These texts are refused for their form, such as a missing Z, a blank for the T or a fraction
  // of a second, or for a value out of range, such as month 13 or hour 24.
  for (const char* text :
       {"", "2026-01-01", "2026-01-01T12:00:00", "2026-01-01 12:00:00Z", "2026-02-29T12:00:00Z", "2026-13-01T12:00:00Z",
        "2026-01-01T24:00:00Z", "2026-01-01T12:60:00Z", "2026-01-01T12:00:60Z", "2026-01-01T12:00:00+01",
        "20x6-01-01T12:00:00Z", "2026-01-01T12:00:00.5Z", "-026-01-01T12:00:00Z"}) {
    EXPECT_EQ(ParseUtcInstant(text), std::nullopt) << text;
  }
}

// The shifted clock starts where it was told and runs on at the system's pace.
TEST(ServerClockTest, AShiftedClockRunsOnFromItsStart) {
  const UtcTime start = *ParseUtcInstant("2026-01-01T21:59:00Z");
  const ShiftedClock clock(start);
  const UtcTime first = clock.Now();
  EXPECT_GE(first, start);
  // The clock adds the time passed since it was made, so the first reading may lie a little after
  // the start; five seconds leave room for a slow machine.
  EXPECT_LT(first - start, std::chrono::seconds(5));
  EXPECT_GE(clock.Now(), first);
}

}  // namespace
}  // namespace tri
