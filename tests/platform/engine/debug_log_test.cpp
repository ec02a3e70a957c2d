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

TEST(DebugLog, ControlCharactersCannotBreakOrForgeALine) {
  ScopedLogCapture log;
  Log("refused 'https://a.test/\n2026-01-01T00:00:00Z forged'");
  Log(std::string("bell\a tab\t end\r nul") + '\0');
  Log("plain: cafe\xc3\xa9");  // UTF-8 passes as it is
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"refused 'https://a.test/\\n2026-01-01T00:00:00Z forged'",
                                                   "bell\\x07 tab\\t end\\r nul\\x00", "plain: cafe\xc3\xa9"}));
}

}  // namespace
}  // namespace tri
