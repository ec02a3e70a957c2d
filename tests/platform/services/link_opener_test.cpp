/*
 * Checks which links the opener passes on to the outside and which it refuses. Open judges the
 * address, returns the result and files the link under opened or refused; the printer is called
 * for opened links only. A refusal also goes to the log, where the address must not break the
 * line.
 */
#include "platform/services/link_opener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/debug_log.h"

namespace tri {
namespace {

// The scheme is matched without regard to case, and a web link needs "//" and a host, a mail link
// an address. Spaces, line breaks and zero bytes cause a refusal anywhere in the link. The last
// case gives its length, 20 + 1 + 1 = 22, to keep the zero byte and what follows it.
TEST(LinkOpenerTest, OnlyWebAndMailLinksAreOpened) {
  struct Case {
    std::string url;
    LinkResult result;
  };
  const std::vector<Case> cases = {
      {"https://example.com/terms", LinkResult::Opened},
      {"http://example.com/?a=1&b=2#top", LinkResult::Opened},
      {"HTTPS://EXAMPLE.COM", LinkResult::Opened},
      {"mailto:help@example.com?subject=Hi", LinkResult::Opened},
      {"javascript:alert(1)", LinkResult::Refused},
      {"file:///etc/passwd", LinkResult::Refused},
      {"ftp://example.com/file", LinkResult::Refused},
      {"tel:+34600000000", LinkResult::Refused},
      {"market://details?id=x", LinkResult::Refused},
      {"example.com", LinkResult::Refused},
      {"", LinkResult::Refused},
      {"https://", LinkResult::Refused},
      {"https:///path", LinkResult::Refused},
      {"https:example.com", LinkResult::Refused},
      {"mailto:", LinkResult::Refused},
      {"https://exa mple.com", LinkResult::Refused},
      {"https://example.com/\n; rm -rf /", LinkResult::Refused},
      {std::string("https://example.com/\0x", 22), LinkResult::Refused},
  };
  LinkOpener links;
  std::vector<std::string> printed;
  links.SetPrinter([&](std::string_view url) { printed.emplace_back(url); });
  std::vector<std::string> expected_opened;
  for (const Case& c : cases) {
    EXPECT_EQ(links.Open(c.url), c.result) << c.url;
    if (c.result == LinkResult::Opened) expected_opened.push_back(c.url);
  }
  EXPECT_EQ(links.opened(), expected_opened);
  EXPECT_EQ(printed, expected_opened);
  // Every link lands in exactly one of the two lists: 4 of the 18 are opened and 14 refused.
  EXPECT_EQ(links.refused().size(), cases.size() - expected_opened.size());
}

TEST(LinkOpenerTest, RefusalIsLoggedInOneLine) {
  ScopedLogCapture log;
  LinkOpener links;
  // The line break inside the address would otherwise start a second log line that looks like an
  // entry of its own.
  links.Open("javascript:x\nforged line");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("refused"), std::string::npos);
  EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
}

}  // namespace
}  // namespace tri
