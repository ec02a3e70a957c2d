#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

// What the game calls but is not built yet is a declared member whose whole body logs through
// NotBuiltYet. These tests read the game's sources for those members, so that the list of what is
// still unbuilt is written down here and shrinks visibly as features land, and so that no
// NotBuiltYet call hides inside code that is built.
namespace tri::test {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 7> kGameFolders{"core",         "home",     "training", "shop",
                                                       "competitions", "rankings", "social"};

// The stand-ins of the game as it stands. A feature that builds one removes it here.
const std::set<std::string> kNotBuiltYet{};

struct Found {
  std::set<std::string> standIns;      // "Class::Member"
  std::vector<std::string> misplaced;  // "path:line: why"
};

// The stand-ins of one source and the NotBuiltYet calls that are not one. A definition starts on
// an unindented line naming `Class::Member(` and ends on the first line that starts with "}" (or
// on its own line for a one-line definition).
void ReadSource(const std::string& path, const std::string& text, Found& found) {
  static const std::regex kDefinition(R"(^[^\s/#].*?\b(\w+)::(\w+)\s*\()");
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string member;  // the definition the line is in, if any
  std::string body;
  int calls_at = 0;
  auto close = [&] {
    if (calls_at == 0) return;
    const std::size_t open = body.find('{');
    std::string inside = open == std::string::npos ? "" : body.substr(open + 1, body.rfind('}') - open - 1);
    inside.erase(0, inside.find_first_not_of(" \n"));
    const bool whole_body = inside.starts_with("NotBuiltYet(") && std::ranges::count(inside, ';') == 1;
    if (!member.empty() && whole_body) {
      found.standIns.insert(member);
    } else {
      found.misplaced.push_back(
          path + ":" + std::to_string(calls_at) +
          (member.empty() ? ": NotBuiltYet outside a member" : ": NotBuiltYet inside " + member + ", which does more"));
    }
    calls_at = 0;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::smatch match;
    if (std::regex_search(line, match, kDefinition)) {
      close();
      member = std::string(match[1]) + "::" + std::string(match[2]);
      body.clear();
    } else if (!line.empty() && line[0] != ' ' && line[0] != '}' && !line.starts_with("//")) {
      close();
      member.clear();
      body.clear();
    }
    body += line + "\n";
    if (line.find("NotBuiltYet(") != std::string::npos &&
        line.find("NotBuiltYet(std::string_view") == std::string::npos && calls_at == 0) {
      calls_at = static_cast<int>(i + 1);
    }
    const bool one_line = !member.empty() && line.find('{') != std::string::npos && line.ends_with("}");
    if (line.starts_with("}") || one_line) {
      close();
      member.clear();
      body.clear();
    }
  }
  close();
}

Found StandIns(const fs::path& root) {
  Found found;
  for (std::string_view folder : kGameFolders) {
    if (!fs::is_directory(root / "src" / folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "src" / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
      ReadSource(entry.path().lexically_relative(root).generic_string(), ReadBytes(entry.path()), found);
    }
  }
  std::ranges::sort(found.misplaced);
  return found;
}

TEST(StandIns, MembersWhoseWholeBodyLogsAreStandInsAndOtherCallsAreReported) {
  const struct {
    const char* what;
    std::string source;
    std::set<std::string> standIns;
    std::vector<std::string> misplaced;
  } cases[] = {
      {"one-line stand-ins",
       "void A::B() { NotBuiltYet(\"A.B\"); }\nvoid A::C(int n) { NotBuiltYet(\"C\" + n); }\n",
       {"A::B", "A::C"},
       {}},
      {"a stand-in over two lines",
       "void A::B(int tab) {\n  NotBuiltYet(\"x\" + std::to_string(tab));\n}\n",
       {"A::B"},
       {}},
      {"a call inside built code",
       "void A::B() {\n  Show();\n  NotBuiltYet(\"A.rows\");\n}\n",
       {},
       {"a.cpp:3: NotBuiltYet inside A::B, which does more"}},
      {"a call in a free function",
       "namespace {\n\nvoid Helper(HomeUI& home) {\n  NotBuiltYet(\"rows\");\n}\n",
       {},
       {"a.cpp:4: NotBuiltYet outside a member"}},
      {"the logger itself", "void NotBuiltYet(std::string_view call) { Log(call); }\n", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Found found;
    ReadSource("a.cpp", c.source, found);
    EXPECT_EQ(found.standIns, c.standIns);
    EXPECT_EQ(found.misplaced, c.misplaced);
  }
}

TEST(StandIns, TheGameHasExactlyTheListedStandInsAndNoBareOnes) {
  const Found found = StandIns(SourceDir());
  EXPECT_EQ(found.standIns, kNotBuiltYet);
  EXPECT_EQ(found.misplaced, std::vector<std::string>{});
}

}  // namespace
}  // namespace tri::test
