/*
 * Checks how a BackendEvent gathers its key, attributes and timeout, and how Send passes them to a
 * client. The first three tests read the event back directly; the last sends one through a
 * ScriptedBackend on the harness's engine and looks at both the recorded request and the reply.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "backend_harness.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/scripted_backend.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

using namespace std::chrono_literals;

TEST(BackendEventTest, AttributesKeepTheOrderTheyWereSetIn) {
  BackendEvent event("CheakAllTimes");
  event.SetLong("Time", 612345).SetString("Flag", "ES").SetString("Trial", "3").SetInt("Temp", 18);

  ASSERT_EQ(event.attributes().size(), 4u);
  EXPECT_EQ(event.attributes()[0].name, "Time");
  // std::get throws when the variant holds another type, so these lines check the stored type as
  // well: SetLong keeps 64 bits, SetInt below keeps 32.
  EXPECT_EQ(std::get<std::int64_t>(event.attributes()[0].value), 612345);
  EXPECT_EQ(event.attributes()[1].name, "Flag");
  EXPECT_EQ(std::get<std::string>(event.attributes()[1].value), "ES");
  EXPECT_EQ(event.attributes()[2].name, "Trial");
  EXPECT_EQ(event.attributes()[3].name, "Temp");
  EXPECT_EQ(std::get<std::int32_t>(event.attributes()[3].value), 18);
  EXPECT_EQ(event.key(), "CheakAllTimes");
  EXPECT_EQ(event.timeout(), std::nullopt);
}

TEST(BackendEventTest, SettingANameAgainReplacesItsValueInPlace) {
  BackendEvent event("Level");
  // The second Lv changes type as well as value, from a 32-bit 3 to a 64-bit 4, yet stays at index
  // 0 ahead of Flag.
  event.SetInt("Lv", 3).SetString("Flag", "ES").SetLong("Lv", 4);

  ASSERT_EQ(event.attributes().size(), 2u);
  EXPECT_EQ(event.attributes()[0].name, "Lv");
  EXPECT_EQ(std::get<std::int64_t>(event.attributes()[0].value), 4);
  EXPECT_EQ(event.attributes()[1].name, "Flag");
}

TEST(BackendEventTest, AnEventOfTheCatalogueTakesItsKeyAndTimeoutFromItsEntry) {
  constexpr events::EventSpec kSlow{"Slow", events::Subsystem::Core, {}, 20'000ms};
  const BackendEvent slow(kSlow);
  EXPECT_EQ(slow.key(), "Slow");
  EXPECT_EQ(slow.timeout(), 20'000ms);
  EXPECT_TRUE(slow.attributes().empty());
  EXPECT_EQ(BackendEvent(events::LoadBasic).key(), events::LoadBasic.key);
  EXPECT_EQ(BackendEvent(events::LoadBasic).timeout(), std::nullopt);
}

TEST(BackendEventTest, SendHandsTheEventToTheClient) {
  test::EngineHarness harness;
  ScriptedBackend backend(harness.engine);
  backend.Reply("SlowEvent", {{"ok", true}});

  BackendEvent event("SlowEvent");
  event.SetString("Ver", "1.05").SetTimeout(20'000ms);
  std::vector<bool> replies;
  // A reply without ok is recorded as false rather than skipped, so the final comparison catches a
  // missing field as well as a missing or repeated reply.
  event.Send(backend,
             [&replies](const BackendReply& r) { replies.push_back(r.scriptData.GetBool("ok").value_or(false)); });
  harness.RunFrame();

  const RecordedRequest* sent = backend.LastRequest("SlowEvent");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Text("Ver"), "1.05");
  EXPECT_EQ(sent->timeout, 20'000ms);
  EXPECT_EQ(replies, std::vector<bool>{true});
}

}  // namespace
}  // namespace tri
