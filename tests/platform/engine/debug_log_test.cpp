#include "platform/engine/debug_log.h"

#include <gtest/gtest.h>

namespace tri {
namespace {

TEST(DebugLog, CapturesNestAndRestoreTheSinkBefore) {
  std::vector<std::string> outer_sink;
  SetLogSink([&](std::string_view line) { outer_sink.emplace_back(line); });
  {
    ScopedLogCapture outer;
    Log("one");
    {
      ScopedLogCapture inner;
      Log("two");
      EXPECT_TRUE(inner.Contains("tw"));
      EXPECT_FALSE(inner.Contains("one"));
    }
    Log("three");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"one", "three"}));
  }
  Log("four");
  SetLogSink(nullptr);
  EXPECT_EQ(outer_sink, std::vector<std::string>{"four"});
}

TEST(DebugLog, WritesToStandardErrorWithoutASink) {
  SetLogSink(nullptr);
  ::testing::internal::CaptureStderr();
  Log("to stderr");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");
}

}  // namespace
}  // namespace tri
