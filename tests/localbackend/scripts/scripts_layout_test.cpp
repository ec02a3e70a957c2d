#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

// The event scripts keep to one layout: a family's handlers (<family>_scripts.cpp) validate,
// call the family's store and shape the reply, registering each handler by its event's catalogue
// entry; the SQL lives in the stores (<family>_store.cpp and the shared helpers), written so that
// SQLite and PostgreSQL both read it. These tests read the sources of localbackend/scripts/.
namespace tri::test {
namespace {

namespace fs = std::filesystem;

// The text of every string literal of a C++ source, in order; comments and character literals
// are skipped.
std::vector<std::string> LiteralsOf(std::string_view source) {
  std::vector<std::string> literals;
  std::size_t at = 0;
  while (at < source.size()) {
    const char c = source[at];
    if (source.substr(at, 2) == "//") {
      at = std::min(source.find('\n', at), source.size());
    } else if (source.substr(at, 2) == "/*") {
      const std::size_t end = source.find("*/", at + 2);
      at = end == std::string_view::npos ? source.size() : end + 2;
    } else if (c == 'R' && source.substr(at + 1, 1) == "\"") {
      const std::size_t open = source.find('(', at + 2);
      if (open == std::string_view::npos) break;
      const std::string close = ")" + std::string(source.substr(at + 2, open - at - 2)) + "\"";
      const std::size_t end = source.find(close, open + 1);
      if (end == std::string_view::npos) break;
      literals.emplace_back(source.substr(open + 1, end - open - 1));
      at = end + close.size();
    } else if (c == '"' || c == '\'') {
      std::string text;
      std::size_t i = at + 1;
      for (; i < source.size() && source[i] != c; ++i) {
        if (source[i] == '\\' && i + 1 < source.size()) ++i;
        text += source[i];
      }
      if (c == '"') literals.push_back(std::move(text));
      at = i + 1;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      // A name or a number as a whole: the R of a name is no raw string, and the separators of a
      // number (60'000) open no character literal.
      const bool number = std::isdigit(static_cast<unsigned char>(c)) != 0;
      const auto part_of = [&](char next) {
        return std::isalnum(static_cast<unsigned char>(next)) || next == '_' ||
               (number && (next == '\'' || next == '.'));
      };
      while (at < source.size() && part_of(source[at])) ++at;
    } else {
      ++at;
    }
  }
  return literals;
}

// What keeps a store's SQL from running on PostgreSQL as well, one line per fault; nothing for
// portable SQL.
std::vector<std::string> PortabilityFaults(std::string_view source) {
  static const struct {
    std::regex pattern;
    const char* why;
  } kRules[] = {
      {std::regex(R"((^|[\s(,=<>])\?(\d|[\s,)]|$))"), "writes SQLite's ? placeholder; the stores write $1, $2, ..."},
      {std::regex(R"(\b(_?rowid_?|autoincrement|pragma|glob|sqlite_\w+)\b)", std::regex::icase), "uses SQLite's own"},
      {std::regex(R"(\b(insert\s+or|replace\s+into|without\s+rowid)\b)", std::regex::icase), "uses SQLite's own"},
      {std::regex(R"(\b(ifnull|strftime|julianday|datetime|unixepoch|printf|instr|group_concat|json_extract|)"
                  R"(last_insert_rowid|changes|total_changes|randomblob)\s*\()",
                  std::regex::icase),
       "calls a function of SQLite's own"},
      {std::regex(R"(\b(create|alter|drop)\s+(table|index|view|trigger)\b)", std::regex::icase),
       "changes the schema, which only a migration does"},
  };
  std::vector<std::string> faults;
  for (const std::string& literal : LiteralsOf(source)) {
    for (const auto& rule : kRules) {
      std::smatch found;
      if (std::regex_search(literal, found, rule.pattern)) faults.push_back(std::string(rule.why) + ": " + literal);
    }
  }
  return faults;
}

// Every registration of a handler that does not name its event's catalogue entry,
// `Register(events::X, handler)`.
std::vector<std::string> RegistrationFaults(std::string_view source) {
  std::vector<std::string> faults;
  static const std::regex kRegister(R"(\.Register\s*\(\s*([^,]*),)");
  const std::string text(source);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kRegister); it != std::sregex_iterator(); ++it) {
    const std::string first = (*it)[1].str();
    if (first.rfind("events::", 0) != 0) faults.push_back("registers " + first + " instead of its catalogue entry");
  }
  return faults;
}

// A handlers' file that reaches the database itself instead of through its store.
std::vector<std::string> HandlerSqlFaults(std::string_view source) {
  std::vector<std::string> faults;
  if (source.find("\"localbackend/sql_database.h\"") != std::string_view::npos) {
    faults.push_back("includes the database helper");
  }
  static const std::regex kCall(R"((\.|->)(Query|Execute|ExecuteScript)\s*\()");
  const std::string text(source);
  if (std::regex_search(text, kCall)) faults.push_back("runs SQL");
  return faults;
}

// The faults the tree is known to hold, each with its reason, until they are mended.
struct KnownFault {
  const char* file;
  const char* fault;
};
// None at present.
constexpr std::array<KnownFault, 0> kKnownFaults{};

bool IsKnown(const std::string& file, const std::string& fault) {
  return std::any_of(std::begin(kKnownFaults), std::end(kKnownFaults),
                     [&](const KnownFault& known) { return file == known.file && fault.rfind(known.fault, 0) == 0; });
}

TEST(ScriptsLayout, LiteralsAreReadWithoutCommentsOrCharacters) {
  const std::vector<std::string> literals = LiteralsOf(
      "// \"not this\"\n"
      "char q = '\"'; /* \"nor this\" */ auto s = \"a \\\"quoted\\\" b\";\n"
      "auto r = R\"sql(SELECT \"x\" FROM t)sql\"; int Rx = 60'000; auto t = \"c\";\n");
  EXPECT_EQ(literals, (std::vector<std::string>{"a \"quoted\" b", "SELECT \"x\" FROM t", "c"}));
}

TEST(ScriptsLayout, TheRulesFindPlantedFaults) {
  const struct {
    const char* source;
    bool portable;
  } sql_cases[] = {
      {R"c(db.Query("SELECT a FROM t WHERE id = $1 AND b = $2", id, b);)c", true},
      {R"c(db.Execute("INSERT INTO t (a) VALUES ($1) ON CONFLICT (a) DO UPDATE SET a = excluded.a RETURNING a", a);)c",
       true},
      {R"c(db.Query("SELECT COALESCE(a, '') FROM t ORDER BY b LIMIT $1", n); Log("what? no");)c", true},
      {R"c(db.Query("SELECT a FROM t WHERE id = ?1", id);)c", false},
      {R"c(db.Query("SELECT a FROM t WHERE id = ?", id);)c", false},
      {R"c(db.Query("SELECT a FROM t" " ORDER BY rowid");)c", false},
      {R"c(db.Execute("INSERT OR REPLACE INTO t VALUES ($1)", a);)c", false},
      {R"c(db.Query("SELECT IFNULL(a, 0) FROM t");)c", false},
      {R"c(db.Query("SELECT strftime('%s', 'now')");)c", false},
      {R"c(db.Execute("CREATE TABLE t (a TEXT)");)c", false},
      {R"c(db.Query("PRAGMA user_version");)c", false},
  };
  for (const auto& c : sql_cases) EXPECT_EQ(PortabilityFaults(c.source).empty(), c.portable) << c.source;

  EXPECT_TRUE(RegistrationFaults("scripts.Register(events::LoadItems, LoadItems);\n"
                                 "scripts.Register(events::Level, [](ScriptContext& c) { return Run(c, 1); });")
                  .empty());
  EXPECT_EQ(RegistrationFaults("scripts.Register(std::string(events::Level.key), PostLevel);").size(), 1u);
  EXPECT_EQ(RegistrationFaults("scripts.Register(\"Level\", PostLevel);").size(), 1u);

  EXPECT_TRUE(
      HandlerSqlFaults("#include \"localbackend/scripts/home/task_store.h\"\nClaimShareReward(db, id);").empty());
  EXPECT_EQ(HandlerSqlFaults("#include \"localbackend/sql_database.h\"\n").size(), 1u);
  EXPECT_EQ(HandlerSqlFaults("context.db().Execute(\"DELETE FROM t\");").size(), 1u);
}

TEST(ScriptsLayout, EveryFamilyOfTheBackendKeepsItsSqlPortableAndInItsStore) {
  const fs::path root = SourceDir();
  const fs::path scripts = root / "localbackend" / "scripts";
  ASSERT_TRUE(fs::is_directory(scripts)) << root << " is not the source tree";
  int families = 0;
  std::vector<std::string> known_seen;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scripts)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string file = entry.path().lexically_relative(root).generic_string();
    const std::string source = ReadBytes(entry.path());
    std::vector<std::string> faults = PortabilityFaults(source);
    for (std::string& fault : RegistrationFaults(source)) faults.push_back(std::move(fault));
    if (entry.path().stem().string().ends_with("_scripts") && extension == ".cpp") {
      ++families;
      for (std::string& fault : HandlerSqlFaults(source)) faults.push_back(std::move(fault));
    }
    for (const std::string& fault : faults) {
      if (IsKnown(file, fault)) {
        known_seen.push_back(file);
        continue;
      }
      ADD_FAILURE() << file << " " << fault;
    }
  }
  EXPECT_GT(families, 10);
  for (const KnownFault& known : kKnownFaults) {
    EXPECT_NE(std::find(known_seen.begin(), known_seen.end(), known.file), known_seen.end())
        << known.file << " no longer holds its known fault; take it off the list";
  }
}

// The backend's own stores beside the scripts (accounts, leaderboards, teams, ...) keep to the
// same SQL; only the database layer itself speaks each engine's own words.
TEST(ScriptsLayout, TheBackendsOwnStoresKeepTheirSqlPortable) {
  const fs::path folder = SourceDir() / "localbackend";
  ASSERT_TRUE(fs::is_directory(folder));
  const std::vector<std::string> engine_layer = {"sql_database.cpp", "postgres_database.cpp", "migrations.cpp"};
  int sources = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    if (std::find(engine_layer.begin(), engine_layer.end(), name) != engine_layer.end()) continue;
    ++sources;
    for (const std::string& fault : PortabilityFaults(ReadBytes(entry.path()))) {
      ADD_FAILURE() << "localbackend/" << name << " " << fault;
    }
  }
  EXPECT_GT(sources, 10);
}

}  // namespace
}  // namespace tri::test
