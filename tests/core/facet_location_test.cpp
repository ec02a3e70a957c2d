#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

// Each subsystem declares its entry points in its facet, src/<folder>/<folder>_ui.h, and defines
// them in its own folder. These tests read the facets and the definitions of the source tree and
// check that the two agree, so that the index of the facets never points to the wrong place.
namespace tri::test {
namespace {

namespace fs = std::filesystem;

struct Facet {
  std::string_view folder;
  std::string_view cls;
};

constexpr std::array<Facet, 7> kFacets{{{"core", "CoreUI"},
                                        {"home", "HomeScreenUI"},
                                        {"training", "TrainingUI"},
                                        {"shop", "ShopUI"},
                                        {"competitions", "CompetitionsUI"},
                                        {"rankings", "RankingsUI"},
                                        {"social", "SocialUI"}}};

// The holder's own members, declared in core/home_ui.h and defined in core.
constexpr std::string_view kHolder = "HomeUI";
constexpr std::string_view kHolderHeader = "src/core/home_ui.h";

// The text without its line comments and template argument lists, so that the first name before
// a parenthesis of a declaration is the declared one.
std::string Simplified(std::string_view text) {
  std::string out;
  int angles = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 2) == "//") {
      const std::size_t end = text.find('\n', i);
      if (end == std::string_view::npos) break;
      i = end;
    }
    const char c = text[i];
    if (c == '<' && i > 0 && text.substr(i - 1, 2) != "<<" && text.substr(i, 2) != "<<") {
      ++angles;
    } else if (c == '>' && angles > 0 && text[i - 1] != '-') {
      --angles;
    } else if (angles == 0) {
      out += c;
    }
  }
  return out;
}

// The member functions declared in class `cls` of a header's text: for each declaration at the
// class's own level, the name before its first parenthesis (constructors, the destructor and
// the holder accessor left out). Those defined inside the class are added to `inline_bodies`.
std::set<std::string> DeclaredMembers(std::string_view header, std::string_view cls,
                                      std::set<std::string>* inline_bodies = nullptr) {
  std::set<std::string> members;
  const std::string text = Simplified(header);
  const std::size_t at = text.find("class " + std::string(cls) + " ");
  if (at == std::string::npos) return members;
  std::size_t i = text.find('{', at);
  if (i == std::string::npos) return members;
  int depth = 0;
  std::string declaration;
  auto finish = [&](bool with_body) {
    static const std::regex kName(R"((~?\w+)\s*\()");
    std::smatch match;
    if (std::regex_search(declaration, match, kName)) {
      const std::string name = match[1];
      if (name != cls && name[0] != '~' && name != "home" && name != "operator") {
        members.insert(name);
        if (with_body && inline_bodies != nullptr) inline_bodies->insert(name);
      }
    }
    declaration.clear();
  };
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      if (++depth == 2) finish(true);  // an inline body ends its declaration
      continue;
    }
    if (c == '}') {
      if (--depth == 0) break;
      continue;
    }
    if (depth != 1) continue;
    if (c == ';') {
      finish(false);
    } else {
      declaration += c;
      // "public:" and the like end nothing but must not start a declaration.
      if (c == ':' && declaration.size() > 1 && declaration[declaration.size() - 2] != ':' && i + 1 < text.size() &&
          text[i + 1] != ':') {
        static const std::regex kAccess(R"(\s*(public|protected|private)\s*:)");
        if (std::regex_match(declaration, kAccess)) declaration.clear();
      }
    }
  }
  return members;
}

struct Definition {
  std::string cls;
  std::string name;
  std::string file;  // by its path in the tree
  int line = 0;
};

// The out-of-class definitions of members of the facets and the holder in the game's sources:
// a line that starts outside any indentation and names `Class::Member(`.
std::vector<Definition> Definitions(const fs::path& root) {
  static const std::regex kDefinition(R"(^[^\s/#].*?\b(\w+)::(~?\w+)\s*\()");
  std::vector<Definition> found;
  for (const Facet& facet : kFacets) {
    const fs::path folder = root / "src" / facet.folder;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      std::string line;
      int number = 0;
      while (std::getline(in, line)) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, kDefinition)) continue;
        const std::string cls = match[1];
        const bool ours = cls == kHolder || std::ranges::any_of(kFacets, [&](const Facet& f) { return f.cls == cls; });
        if (!ours) continue;
        found.push_back({cls, match[2], entry.path().lexically_relative(root).generic_string(), number});
      }
    }
  }
  return found;
}

bool InFolder(const std::string& file, std::string_view folder) {
  return file.starts_with("src/" + std::string(folder) + "/");
}

// Every disagreement between the facets and the definitions under `root`, one line each.
std::vector<std::string> Misplaced(const fs::path& root, int* members_read = nullptr) {
  std::vector<std::string> problems;
  std::map<std::string, const Facet*> owner;  // member name -> the facet that declares it
  std::map<std::string, std::set<std::string>> declared;
  std::set<std::string> defined;  // members defined where they should be, inline ones included
  for (const Facet& facet : kFacets) {
    const fs::path header = root / "src" / facet.folder / (std::string(facet.folder) + "_ui.h");
    std::set<std::string> members = DeclaredMembers(ReadBytes(header), facet.cls, &defined);
    if (members.empty()) problems.push_back(header.lexically_relative(root).generic_string() + ": no facet declared");
    for (const std::string& name : members) {
      if (auto [it, fresh] = owner.emplace(name, &facet); !fresh) {
        problems.push_back(name + " is declared by both " + std::string(it->second->cls) + " and " +
                           std::string(facet.cls));
      }
    }
    declared[std::string(facet.cls)] = std::move(members);
  }
  const std::set<std::string> holder_own = DeclaredMembers(ReadBytes(root / kHolderHeader), kHolder);

  for (const Definition& d : Definitions(root)) {
    const std::string where = d.file + ":" + std::to_string(d.line) + " defines " + d.cls + "::" + d.name;
    const auto it = owner.find(d.name);
    if (d.cls == kHolder) {
      if (holder_own.contains(d.name) || d.name == kHolder || d.name == "~" + std::string(kHolder)) {
        if (!InFolder(d.file, "core")) problems.push_back(where + ": the holder's own members are core's");
      } else if (it == owner.end()) {
        problems.push_back(where + ": declared in no facet");
      } else if (!InFolder(d.file, it->second->folder)) {
        problems.push_back(where + ": it belongs to " + std::string(it->second->cls) + " in src/" +
                           std::string(it->second->folder));
      } else {
        defined.insert(d.name);
      }
      continue;
    }
    // Definitions() keeps only the holder's and the facets' members, so the facet is found.
    const Facet& facet = *std::ranges::find_if(kFacets, [&](const Facet& f) { return f.cls == d.cls; });
    if (!declared[d.cls].contains(d.name)) {
      problems.push_back(where + ": not declared in src/" + std::string(facet.folder) + "/" +
                         std::string(facet.folder) + "_ui.h");
    } else if (!InFolder(d.file, facet.folder)) {
      problems.push_back(where + ": outside src/" + std::string(facet.folder));
    } else {
      defined.insert(d.name);
    }
  }
  int read = 0;
  for (const auto& [name, facet] : owner) {
    ++read;
    if (!defined.contains(name)) {
      problems.push_back(std::string(facet->cls) + "::" + name + " is declared but defined nowhere in src/" +
                         std::string(facet->folder));
    }
  }
  std::ranges::sort(problems);
  if (members_read != nullptr) *members_read = read;
  return problems;
}

TEST(FacetLocation, DeclarationsAreReadAtTheClassLevelOnly) {
  const std::string header = R"(
class HomeUI;
// void Commented();
class ShopUI {
 public:
  // --- shop/a.cpp ---
  void openstore(int tab);
  std::function<void()> ButtonAction(void (HomeUI::*method)());
  template <typename Reply>
  ReplyHandler<Reply> Guarded(std::function<void(const Reply&)> handler) const {
    return [handler](const Reply& reply) { handler(reply); };
  }
  int getinvtotal()
      const;
  bool Inline() const { return true; }
  ShopState shop;

 protected:
  ShopUI() = default;
  ~ShopUI() = default;
  HomeUI& home();
};
void Outside();
)";
  EXPECT_EQ(DeclaredMembers(header, "ShopUI"),
            (std::set<std::string>{"ButtonAction", "Guarded", "Inline", "getinvtotal", "openstore"}));
  std::set<std::string> inline_bodies;
  DeclaredMembers(header, "ShopUI", &inline_bodies);
  EXPECT_EQ(inline_bodies, (std::set<std::string>{"Guarded", "Inline"}));
}

// A small tree: the shop's facet, the holder's index and one source per case.
class PlantedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Facet& facet : kFacets) {
      const std::string cls(facet.cls);
      const std::string member = facet.folder == "shop" ? "  void openstore(int tab);\n  int getinvtotal() const;\n"
                                                        : "  void Only" + cls + "();\n";
      Write("src/" + std::string(facet.folder) + "/" + std::string(facet.folder) + "_ui.h",
            "class " + cls + " {\n public:\n" + member + "};\n");
      if (facet.folder != "shop") {
        Write("src/" + std::string(facet.folder) + "/only.cpp", "void " + cls + "::Only" + cls + "() {}\n");
      }
    }
    Write("src/core/home_ui.h", "class HomeUI final : public CoreUI {\n public:\n  explicit HomeUI(int);\n};\n");
    Write("src/core/home_ui.cpp", "HomeUI::HomeUI(int) {}\n");
    Write("src/shop/store.cpp", "void ShopUI::openstore(int tab) {\n  HomeUI::Other(tab);\n}\n");
    Write("src/shop/inventory.cpp", "int HomeUI::getinvtotal() const { return 0; }\n");
  }

  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((dir_ / path).parent_path());
    std::ofstream(dir_ / path) << text;
  }

  TempDir dir_;
};

TEST_F(PlantedTree, ASoundTreeHasNoProblems) { EXPECT_EQ(Misplaced(dir_.path()), std::vector<std::string>{}); }

TEST_F(PlantedTree, EachKindOfLieIsReported) {
  const struct {
    const char* what;
    std::string path;
    std::string text;
    std::string expected;
  } cases[] = {
      {"a facet's member defined in another folder", "src/core/stolen.cpp", "void ShopUI::openstore(int) {}\n",
       "src/core/stolen.cpp:1 defines ShopUI::openstore: outside src/shop"},
      {"a member defined as the holder's in another folder", "src/home/stolen.cpp",
       "int HomeUI::getinvtotal() const { return 1; }\n",
       "src/home/stolen.cpp:1 defines HomeUI::getinvtotal: it belongs to ShopUI in src/shop"},
      {"a definition its facet does not declare", "src/shop/extra.cpp", "void ShopUI::closestore() {}\n",
       "src/shop/extra.cpp:1 defines ShopUI::closestore: not declared in src/shop/shop_ui.h"},
      {"a holder member declared nowhere", "src/social/extra.cpp", "void HomeUI::ClaimAllMails() {}\n",
       "src/social/extra.cpp:1 defines HomeUI::ClaimAllMails: declared in no facet"},
      {"a declaration with no definition", "src/shop/store.cpp", "// emptied\n",
       "ShopUI::openstore is declared but defined nowhere in src/shop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = ReadBytes(dir_ / c.path);
    Write(c.path, c.text);
    EXPECT_EQ(Misplaced(dir_.path()), std::vector<std::string>{c.expected});
    if (before.empty()) {
      fs::remove(dir_ / c.path);
    } else {
      Write(c.path, before);
    }
  }
}

TEST(FacetLocation, EveryFacetMemberOfTheGameIsDefinedInItsOwnFolder) {
  int members = 0;
  EXPECT_EQ(Misplaced(SourceDir(), &members), std::vector<std::string>{});
  EXPECT_GT(members, 200);  // the facets were read at all
}

}  // namespace
}  // namespace tri::test
