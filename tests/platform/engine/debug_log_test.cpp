/*
 * Covers where a log line goes and what happens to its bytes on the way. A line reaches the
 * innermost live ScopedLogCapture, else the sink that was set, else standard error, and control or
 * direction characters in it are replaced by visible escapes. The sink is shared by the whole
 * program, so a test that sets one has to put it back.
 */
#include "platform/engine/debug_log.h"

#include <gtest/gtest.h>

#include "platform/engine/utf8.h"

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
  // The sink refers to a local vector, so it must be unset before the test returns; a later Log
  // would otherwise write into a dead object.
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
  // The nul is appended separately because building a string from a literal stops at the first
  // nul, which would drop it from the test.
  Log(std::string("bell\a tab\t end\r nul") + '\0');
  Log("plain: cafe\xc3\xa9");  // UTF-8 passes as it is
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"refused 'https://a.test/\\n2026-01-01T00:00:00Z forged'",
                                                   "bell\\x07 tab\\t end\\r nul\\x00", "plain: cafe\xc3\xa9"}));
}

// What reaches a terminal unescaped can move its cursor, retitle or clear it, or turn the
// direction of the rest of the line.
TEST(EscapeForTerminal, EscapesWhatATerminalActsOnAndKeepsTheRest) {
  // Some literals are split because a hex escape takes every hex digit that follows: without the
  // break, \x9b would swallow the "31" of "31m". The bytes c2 9b decode to U+009B and are shown as
  // one code point, whereas a lone c3 or ff decodes to nothing and is shown byte by byte.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain text, caf\xc3\xa9 \xe4\xb8\xad", "plain text, caf\xc3\xa9 \xe4\xb8\xad"},
      {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\u{9b}31m"},  // the one-byte CSI of C1
      {"file\xe2\x80\xae"
       "fdp.exe",
       "file\\u{202e}fdp.exe"},  // right-to-left override
      {"\xe2\x81\xa6x\xe2\x81\xa9 \xe2\x80\x8f \xd8\x9c", "\\u{2066}x\\u{2069} \\u{200f} \\u{061c}"},
      {"broken \xc3 and \xff", "broken \\xc3 and \\xff"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeForTerminal(c.text), c.shown) << c.shown;
}

TEST(DebugLog, DirectionMarksAreEscapedToo) {
  ScopedLogCapture log;
  Log("name \xe2\x80\xae"
      "gnp.exe");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"name \\u{202e}gnp.exe"});
}

}  // namespace
}  // namespace tri
