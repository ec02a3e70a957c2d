#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

// The layers of the source tree only include downwards: the game and the embedded backend
// share the protocol, both stand on the platform, and the platform and the protocol stand on
// nothing of ours. These tests read every source's includes and check them against that.
namespace tri::test {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 7> kGameFolders{"core",         "home",     "training", "shop",
                                                       "competitions", "rankings", "social"};

enum class Layer { Platform, Protocol, Game, Backend, Above };

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The game folder a path lies in ("home" for src/home/tutorial.h), or empty.
std::string_view GameFolderOf(std::string_view path) {
  for (std::string_view folder : kGameFolders) {
    if (StartsWith(path, "src/") && StartsWith(path.substr(4), folder) && path.substr(4 + folder.size(), 1) == "/") {
      return folder;
    }
  }
  return {};
}

// The layer of a source by its path in the tree; app/, tests/ and bench/ sit above them all.
Layer LayerOf(std::string_view path) {
  if (StartsWith(path, "src/platform/")) return Layer::Platform;
  if (StartsWith(path, "src/protocol/")) return Layer::Protocol;
  if (!GameFolderOf(path).empty()) return Layer::Game;
  if (StartsWith(path, "localbackend/")) return Layer::Backend;
  return Layer::Above;
}

// A subsystem's facet: src/<folder>/<folder>_ui.h.
bool IsFacetHeader(std::string_view path) {
  const std::string_view folder = GameFolderOf(path);
  if (folder.empty()) return false;
  return path == "src/" + std::string(folder) + "/" + std::string(folder) + "_ui.h";
}

// The standard library's headers have neither a folder nor an extension in their names.
bool IsStandardHeader(std::string_view spelled) {
  return spelled.find('/') == std::string_view::npos && spelled.find('.') == std::string_view::npos;
}

struct Include {
  std::string from;     // the including source, by its path in the tree
  std::string spelled;  // what the directive names
  bool angled = false;
  std::string target;  // the included source, by its path in the tree; empty for one not ours
};

// Why an include points the wrong way, or nothing when it is allowed.
std::optional<std::string> BrokenArrow(const Include& include) {
  const Layer from = LayerOf(include.from);
  if (include.target.empty()) {
    if (from == Layer::Protocol && !(include.angled && IsStandardHeader(include.spelled))) {
      return "the protocol uses the standard library only";
    }
    return std::nullopt;
  }
  const Layer to = LayerOf(include.target);
  switch (from) {
    case Layer::Platform:
      if (to != Layer::Platform) return "the platform includes no game, protocol or backend code";
      break;
    case Layer::Protocol:
      if (to != Layer::Protocol) return "the protocol includes nothing of ours outside it";
      break;
    case Layer::Backend:
      if (to != Layer::Backend && to != Layer::Platform && to != Layer::Protocol) {
        return "localbackend includes nothing of src/ but platform/ and protocol/";
      }
      break;
    case Layer::Game:
      if (to != Layer::Game && to != Layer::Protocol && to != Layer::Platform) {
        return "the game includes no backend, front end or test code";
      }
      if (GameFolderOf(include.from) == "core" && include.from != "src/core/home_ui.h" &&
          IsFacetHeader(include.target) && GameFolderOf(include.target) != "core") {
        return "core reaches another subsystem's facet only through home_ui.h";
      }
      break;
    case Layer::Above:
      break;
  }
  return std::nullopt;
}

struct Directive {
  std::string spelled;
  bool angled = false;
  int line = 0;
};

// The #include directives of a source's text, with their line numbers.
std::vector<Directive> IncludeDirectives(std::string_view text) {
  std::vector<Directive> found;
  int line_number = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    auto skip_blanks = [&line] {
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skip_blanks();
    if (!StartsWith(line, "#")) continue;
    line.remove_prefix(1);
    skip_blanks();
    if (!StartsWith(line, "include")) continue;
    line.remove_prefix(7);
    skip_blanks();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) continue;
    const char close = line.front() == '"' ? '"' : '>';
    const std::size_t stop = line.find(close, 1);
    if (stop == std::string_view::npos) continue;
    found.push_back({std::string(line.substr(1, stop - 1)), close == '>', line_number});
  }
  return found;
}

// Where an include lands in the tree under `root`, as the compiler finds it: a quoted name
// beside the including source first, then under src/ and the tree's top; empty when it is not
// ours.
std::string Resolve(const fs::path& root, const std::string& from, const Directive& directive) {
  std::vector<fs::path> candidates;
  if (!directive.angled) candidates.push_back(fs::path(from).parent_path() / directive.spelled);
  candidates.push_back(fs::path("src") / directive.spelled);
  candidates.push_back(fs::path(directive.spelled));
  for (const fs::path& candidate : candidates) {
    const fs::path normal = candidate.lexically_normal();
    if (normal.empty() || StartsWith(normal.generic_string(), "..")) continue;
    if (fs::is_regular_file(root / normal)) return normal.generic_string();
  }
  return {};
}

// Every include under src/ and localbackend/ of the tree at `root` that points the wrong way,
// one line each: "src/platform/a.h:3 includes core/b.h: <why>".
std::vector<std::string> BrokenArrows(const fs::path& root, int* sources_read = nullptr) {
  std::vector<std::string> broken;
  int read = 0;
  for (std::string_view top : {"src", "localbackend"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      ++read;
      const std::string from = entry.path().lexically_relative(root).generic_string();
      for (const Directive& directive : IncludeDirectives(ReadBytes(entry.path()))) {
        const Include include{from, directive.spelled, directive.angled, Resolve(root, from, directive)};
        if (std::optional<std::string> why = BrokenArrow(include)) {
          broken.push_back(from + ":" + std::to_string(directive.line) + " includes " + directive.spelled + ": " +
                           *why);
        }
      }
    }
  }
  std::sort(broken.begin(), broken.end());
  if (sources_read != nullptr) *sources_read = read;
  return broken;
}

// An include of a source of ours, spelled as the sources spell it: from under src/ or the top.
Include Ours(std::string from, std::string target) {
  const std::string spelled = StartsWith(target, "src/") ? target.substr(4) : target;
  return {std::move(from), spelled, false, std::move(target)};
}

// An include of a header that is not ours.
Include Outside(std::string from, std::string header, bool angled = true) {
  return {std::move(from), std::move(header), angled, ""};
}

TEST(IncludeDirection, TheRulesAllowOnlyDownwardIncludes) {
  const struct {
    Include include;
    bool allowed;
  } cases[] = {
      // The platform stands on itself and outside libraries.
      {Ours("src/platform/backend/wire_format.h", "src/platform/backend/backend_client.h"), true},
      {Outside("src/platform/backend/wire_format.h", "nlohmann/json_fwd.hpp"), true},
      {Ours("src/platform/backend/backend_client.h", "src/protocol/event_spec.h"), false},
      {Ours("src/platform/engine/engine.cpp", "src/core/home_ui.h"), false},
      {Ours("src/platform/engine/engine.cpp", "localbackend/local_backend.h"), false},
      // The protocol stands on the standard library alone.
      {Ours("src/protocol/event_catalogue.h", "src/protocol/events/home.h"), true},
      {Outside("src/protocol/event_spec.h", "string_view"), true},
      {Ours("src/protocol/event_spec.h", "src/platform/backend/script_data.h"), false},
      {Ours("src/protocol/events/home.h", "src/home/tutorial.h"), false},
      {Outside("src/protocol/document_keys.h", "nlohmann/json.hpp"), false},
      {Outside("src/protocol/document_keys.h", "sqlite3.h"), false},
      {Outside("src/protocol/document_keys.h", "missing.h", false), false},
      // The backend stands on the protocol and the platform, never on the game.
      {Ours("localbackend/scripts/home/tutorial_scripts.cpp", "src/protocol/tutorial_missions.h"), true},
      {Ours("localbackend/script_table.cpp", "src/platform/backend/wire_format.h"), true},
      {Ours("localbackend/scripts/home/tutorial_scripts.cpp", "src/home/tutorial.h"), false},
      {Ours("localbackend/requests.cpp", "app/console.h"), false},
      // The game stands on the protocol and the platform; core reaches the other subsystems'
      // facets through the index alone.
      {Ours("src/home/profile.cpp", "src/protocol/events/home.h"), true},
      {Ours("src/core/player_load.cpp", "src/home/tutorial.h"), true},
      {Ours("src/core/home_ui.h", "src/training/training_ui.h"), true},
      {Ours("src/core/frame_loop.cpp", "src/core/core_ui.h"), true},
      {Ours("src/home/energy.cpp", "src/training/training_ui.h"), true},
      {Ours("src/core/frame_loop.cpp", "src/training/training_ui.h"), false},
      {Ours("src/core/static_data/event_data.cpp", "src/social/social_ui.h"), false},
      {Ours("src/core/player_load.cpp", "localbackend/local_backend.h"), false},
      {Ours("src/shop/shop.cpp", "app/console.h"), false},
      // What sits above may include anything.
      {Ours("app/console.cpp", "localbackend/local_backend.h"), true},
      {Ours("tests/core/startup_test.cpp", "src/core/home_ui.h"), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!BrokenArrow(c.include).has_value(), c.allowed) << c.include.from << " includes " << c.include.spelled;
  }
}

TEST(IncludeDirection, DirectivesAreReadWithTheirLinesAndKinds) {
  const std::vector<Directive> found = IncludeDirectives(
      "#include <array>\n"
      "  #  include \"core/home_ui.h\"  // trailing words\n"
      "// the prose of a comment: include \"core/x.h\"\n"
      "#define INCLUDED 1\n"
      "#include \"unterminated.h\n"
      "#include\t<nlohmann/json.hpp>");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].spelled, "array");
  EXPECT_TRUE(found[0].angled);
  EXPECT_EQ(found[0].line, 1);
  EXPECT_EQ(found[1].spelled, "core/home_ui.h");
  EXPECT_FALSE(found[1].angled);
  EXPECT_EQ(found[1].line, 2);
  EXPECT_EQ(found[2].spelled, "nlohmann/json.hpp");
  EXPECT_EQ(found[2].line, 6);
}

void WriteSource(const fs::path& root, const std::string& path, const std::string& text) {
  fs::create_directories((root / path).parent_path());
  std::ofstream(root / path) << text;
}

TEST(IncludeDirection, ATreeWithAnUpwardIncludeIsReportedWhereverTheIncludeResolves) {
  TempDir tree;
  WriteSource(tree.path(), "src/core/home_ui.h", "#pragma once\n");
  WriteSource(tree.path(), "src/home/tutorial.h", "#pragma once\n");
  WriteSource(tree.path(), "src/protocol/tutorial_missions.h", "#pragma once\n#include <array>\n");
  WriteSource(tree.path(), "src/platform/engine/engine.h", "#pragma once\n#include <vector>\n");
  WriteSource(tree.path(), "src/platform/engine/engine.cpp",
              "#include \"platform/engine/engine.h\"\n#include \"engine.h\"\n#include \"../../core/home_ui.h\"\n");
  WriteSource(tree.path(), "localbackend/tutorial_scripts.cpp",
              "#include \"protocol/tutorial_missions.h\"\n#include <home/tutorial.h>\n");
  WriteSource(tree.path(), "src/home/tutorial.cpp",
              "#include \"home/tutorial.h\"\n#include \"protocol/tutorial_missions.h\"\n"
              "#include \"platform/engine/engine.h\"\n");

  EXPECT_EQ(
      BrokenArrows(tree.path()),
      (std::vector<std::string>{
          "localbackend/tutorial_scripts.cpp:2 includes home/tutorial.h: localbackend includes nothing of src/ but "
          "platform/ and protocol/",
          "src/platform/engine/engine.cpp:3 includes ../../core/home_ui.h: the platform includes no game, "
          "protocol or backend code",
      }));
}

TEST(IncludeDirection, EverySourceOfTheGameTheBackendThePlatformAndTheProtocolIncludesDownwards) {
  const fs::path root = SourceDir();
  ASSERT_TRUE(fs::is_directory(root / "src" / "platform")) << root << " is not the source tree";
  ASSERT_TRUE(fs::is_directory(root / "src" / "protocol")) << root << " is not the source tree";
  int sources_read = 0;
  const std::vector<std::string> broken = BrokenArrows(root, &sources_read);
  EXPECT_GT(sources_read, 100);
  for (const std::string& line : broken) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace tri::test
