#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/sprite_art.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "core/loading_scene.h"
#include "core/server_config.h"
#include "home/rewards.h"
#include "home/translation.h"
#include "platform/engine/debug_log.h"
#include "platform/lists/recycled_list_view.h"
#include "support/home_fixture.h"
#include "training/training_lists.h"

namespace tri::test {
namespace {

// The scenes the game registers (RegisterGameScenes); a new one is added here so that it is
// driven like the others.
const std::string kGameScenes[] = {kLoadingSceneName, kHomeSceneName};

// Rows of a recycled list (and its row template) repeat the same children in every row; a
// player or a script reaches them through the row's own name ("TaskRow[2]/ClaimButton").
bool InsideList(const GameObject& object) {
  for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
    if (up->GetComponent<RecycledListView>() != nullptr) return true;
  }
  return false;
}

void ForEachObject(GameObject& object, const std::function<void(GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) ForEachObject(*child, visit);
}

// The shipped table reduced to one language: the header and every row's cell of that language
// (rows without one are left out), so that a key missing in it shows as a missing text instead
// of falling back to English.
std::string OneLanguageTable(const std::string& language) {
  std::ifstream in(SourceDir() / "data" / "lang" / "texts.tsv", std::ios::binary);
  std::string line;
  std::size_t column = 0;
  std::string reduced = "Key\t" + language + "\n";
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    if (header) {
      header = false;
      for (std::size_t i = 1; i < cells.size(); ++i) {
        if (cells[i] == language) column = i;
      }
      continue;
    }
    if (column != 0 && column < cells.size() && !cells[column].empty()) {
      reduced += cells[0] + "\t" + cells[column] + "\n";
    }
  }
  return column == 0 ? std::string() : reduced;
}

// Builds a scene and drives it along the paths it has. The home scene: the login choices, a
// loaded player's frames with the season countdown and the supporter line, the back key and the
// quit prompt, the pause and the return, every message of the message box. Then every button of
// the scene showing is clicked. `check` sees the scene as built (a loading scene hands over to
// the home scene within a few frames) and the home scene again once it was driven.
class SceneDriver : public HomeFixture {
 protected:
  // `started`, when given, sees the scene once its first frames ran, before anything drove it.
  void BuildAndDrive(const std::string& scene_name, const std::function<void(Scene&)>& check,
                     const std::function<void(Scene&)>& started = {}) {
    RegisterGameScenes(engine, Context(backend));
    check(engine.LoadScene(scene_name));
    Frames(10);
    if (started) started(*engine.activeScene());
    if (HomeUI* home = HomeUI::instance) DriveHome(*home);
    Scene& shown = *engine.activeScene();
    std::vector<std::pair<Button*, std::weak_ptr<void>>> buttons;
    ForEachObject(shown.root(), [&](GameObject& object) {
      if (auto* button = object.GetComponent<Button>()) buttons.emplace_back(button, object.aliveToken());
    });
    for (auto& [button, alive] : buttons) {
      if (!alive.expired()) button->Click();
      Frame();
    }
    if (HomeUI::instance != nullptr) check(*engine.activeScene());
  }

  void DriveHome(HomeUI& home) {
    home.StartLogin();
    LoadPlayer(home, Date(2026, 3, 10, 12));
    home.player.IsSup = "1";
    home.player.IsSupX = "03/20/2026";
    Frames(3);
    engine.app().PressBackKey();
    Frame();
    home.CancelQuit();
    engine.app().SetPaused(true);
    engine.app().SetPaused(false);
    Frame();
    for (void (CoreUI::*message)() :
         {&HomeUI::nointernet, &HomeUI::otherLogin, &HomeUI::newversion, &HomeUI::closeserver}) {
      (home.*message)();
      Frame();
    }
    // The prize panel, the items with their confirmations and the gifts, whose buttons the
    // clicks below then reach.
    home.caches.itemdata = ScriptData(nlohmann::ordered_json{{"Item3", "2"}, {"Item6", "1"}, {"Item8", "150"}});
    home.GivePrize({{"2", "10"}, {"19", "1"}}, "19");
    Frame();
    home.UseItem(6);
    home.CancelUse();
    home.player.lvIPro = "518400";
    home.UseItem(3);
    home.CancelUse();
    home.player.lvTired = "0";
    home.UseItem(8);
    home.CheckUse();
    home.OpenPanel("ItemsPanel");
    home.OpenPanel("PromoPanel");
    Frame();
  }
};

class SceneTexts : public SceneDriver, public ::testing::WithParamInterface<LanguageRow> {};

TEST_P(SceneTexts, EveryTextKeyTheScenesLookUpShipsInTheLanguage) {
  const std::string language(GetParam().name);
  const std::string table = OneLanguageTable(language);
  ASSERT_FALSE(table.empty()) << "the shipped texts have no column for " << language;
  TempDir dir;
  const auto file = dir.path() / "texts.tsv";
  std::ofstream(file, std::ios::binary) << table;
  std::string error;
  ASSERT_TRUE(texts.Load(file, &error)) << error;
  ASSERT_TRUE(texts.SetCurrentLanguage(language));

  for (const std::string& scene_name : kGameScenes) {
    ScopedLogCapture log;
    BuildAndDrive(scene_name, [](Scene&) {});
    for (const std::string& line : log.lines()) {
      EXPECT_EQ(line.find("localization: no text"), std::string::npos) << scene_name << ": " << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, SceneTexts, ::testing::ValuesIn(kLanguageTable),
                         [](const ::testing::TestParamInfo<LanguageRow>& info) {
                           return std::string(info.param.name);
                         });

using SceneNames = SceneDriver;

// The game opens panels by their name alone (OpenPanel, ClosePanel), and a player or a script
// reaches a control by its name: each of those must name one object of its scene. Parts of a
// control or a gauge ("Text" under a button, a bar's "LvlExp") are reached by a path and may
// repeat.
TEST_F(SceneNames, PanelsControlsAndTopObjectsCarryNamesOfTheirOwn) {
  for (const std::string& scene_name : kGameScenes) {
    std::size_t checked = 0;
    BuildAndDrive(scene_name, [&](Scene& scene) {
      std::map<std::string, int, std::less<>> named;
      std::map<std::string, int, std::less<>> must_be_unique;
      ForEachObject(scene.root(), [&](GameObject& object) {
        ++named[object.name()];
        // Sliders are left out: the game's sliders are gauges, parts of what shows them.
        const bool control = object.GetComponent<Button>() != nullptr || object.GetComponent<InputField>() != nullptr ||
                             object.GetComponent<Toggle>() != nullptr || object.GetComponent<ScrollView>() != nullptr;
        const bool top = object.parent() == &scene.root();
        if ((control || top || object.name().ends_with("Panel")) && !InsideList(object))
          must_be_unique[object.name()] = 1;
      });
      for (const auto& [name, unused] : must_be_unique) {
        EXPECT_EQ(named[name], 1) << scene.name() << ": several objects are named " << name;
      }
      checked += must_be_unique.size();
    });
    EXPECT_GT(checked, 2u) << scene_name << " was not built";
  }
}

// The shipped keys in two languages, each text naming its language and key ("⟦Russian:Salir⟧"),
// so that whatever a scene shows outside such marks was written without the table, and a mark
// tells which language it was looked up in.
std::string MarkedTable(const std::vector<std::string>& languages) {
  std::ifstream in(SourceDir() / "data" / "lang" / "texts.tsv", std::ios::binary);
  std::string table = "Key";
  for (const std::string& language : languages) table += "\t" + language;
  table += "\n";
  bool header = true;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    const std::string key = line.substr(0, line.find('\t'));
    table += key;
    for (const std::string& language : languages) table += "\t\u27e6" + language + ":" + key + "\u27e7";
    table += "\n";
  }
  return table;
}

// What a text shows outside the table's marks that reads as words: letters of any script. The
// fixed forms of numbers are no words: durations ("02h 05m 09s"), counts ("x2") and the short
// amounts ("3 K").
std::string WordsOutsideMarks(const std::string& text) {
  static const std::regex marks("\u27e6[^\u27e7]*\u27e7");
  static const std::regex number_forms(R"(\b\d+h \d+m \d+([.,]\d+)?s\b|\bx\d+\b|\b\d+ [KM]\b)");
  const std::string rest = std::regex_replace(std::regex_replace(text, marks, " "), number_forms, " ");
  for (std::size_t i = 0; i < rest.size();) {
    const auto c = static_cast<unsigned char>(rest[i]);
    if (c < 0x80) {
      if (std::isalpha(c)) return rest;
      ++i;
      continue;
    }
    // The group marks of the cultures that group with a space.
    bool space = false;
    for (std::string_view mark : {"\u00a0", "\u202f"}) {
      if (rest.compare(i, mark.size(), mark) == 0) {
        i += mark.size();
        space = true;
        break;
      }
    }
    if (!space) return rest;
  }
  return {};
}

// Every text and placeholder of the scene, with the object that shows it.
std::vector<std::pair<GameObject*, std::string>> ShownTexts(Scene& scene) {
  std::vector<std::pair<GameObject*, std::string>> shown;
  ForEachObject(scene.root(), [&](GameObject& object) {
    if (const auto* text = object.GetComponent<Text>()) shown.emplace_back(&object, text->text);
    if (const auto* field = object.GetComponent<InputField>()) shown.emplace_back(&object, field->placeholder);
  });
  return shown;
}

using SceneLabels = SceneDriver;

TEST_F(SceneLabels, EveryLabelComesFromTheTableAndFollowsTheLanguage) {
  TempDir dir;
  const auto file = dir.path() / "texts.tsv";
  std::ofstream(file, std::ios::binary) << MarkedTable({"Spanish", "Russian"});
  std::string error;
  ASSERT_TRUE(texts.Load(file, &error)) << error;
  const std::string spanish_mark = "\u27e6Spanish:";

  auto no_words = [&](Scene& scene) {
    for (const auto& [object, text] : ShownTexts(scene)) {
      EXPECT_EQ(WordsOutsideMarks(text), "") << scene.name() << ": " << object->Path() << " shows \"" << text << "\"";
    }
  };
  // The scenes as built and as driven, and the home scene once the language changed.
  for (const std::string& scene_name : kGameScenes) {
    // The texts of the scene as it started: labels, which nothing but a change of the language
    // writes again.
    std::vector<std::pair<std::weak_ptr<void>, GameObject*>> built;
    // The driving clicks the language buttons too.
    ASSERT_TRUE(texts.SetCurrentLanguage("Spanish"));
    BuildAndDrive(scene_name, no_words, [&](Scene& scene) {
      for (const auto& [object, text] : ShownTexts(scene)) {
        if (text.find(spanish_mark) != std::string::npos) built.emplace_back(object->aliveToken(), object);
      }
    });
    if (scene_name != kHomeSceneName) continue;
    ASSERT_GT(built.size(), 10u) << scene_name << " was built without the labels of the table";
    ASSERT_NE(HomeUI::instance, nullptr);
    HomeUI::instance->ChangeLang(LanguageByName("Russian").index);
    Frame();
    no_words(*engine.activeScene());
    for (const auto& [alive, object] : built) {
      if (alive.expired()) continue;
      EXPECT_EQ(object->GetComponent<Text>()->text.find(spanish_mark), std::string::npos)
          << object->Path() << " stays \"" << object->GetComponent<Text>()->text << "\"";
    }
  }
}

using SceneSprites = SceneDriver;

// Pictures are looked for under the resources by the sprite's path, so a sprite named without
// the pictures' folder, or with it twice, shows none.
TEST_F(SceneSprites, EverySpriteTheScenesShowIsAPathUnderThePicturesFolder) {
  for (const std::string& scene_name : kGameScenes) {
    std::size_t checked = 0;
    BuildAndDrive(scene_name, [&](Scene& scene) {
      ForEachObject(scene.root(), [&](GameObject& object) {
        for (const auto& component : object.components()) {
          const auto* image = dynamic_cast<const Image*>(component.get());
          if (image == nullptr || image->sprite.empty()) continue;
          EXPECT_TRUE(IsSpritePath(image->sprite)) << object.Path() << ": \"" << image->sprite << "\"";
          ++checked;
        }
      });
    });
    EXPECT_GT(checked, 0u) << scene_name;
  }
}

TEST(SpriteTables, PrizeIconsAndPerkPicturesArePathsUnderThePicturesFolder) {
  for (const RewardTypeCode& code : RewardTypeCodes) EXPECT_TRUE(IsSpritePath(code.icon)) << code.code;
  for (unsigned bits = 0; bits < 256; ++bits) {
    PerkSwitches perks{};
    for (std::size_t i = 0; i < perks.size(); ++i) perks[i] = (bits >> i & 1u) != 0;
    if (const std::optional<std::string> picture = PerkButtonPicture(perks)) {
      EXPECT_TRUE(IsSpritePath(*picture)) << bits;
    }
  }
}

// Every picture the game names, whether a scene shows it, a table of the game holds it or the
// shipped game data names it, has a drawing of the game's own: the list of those without one
// is empty.
TEST_F(SceneSprites, EverySpriteTheGameNamesHasAPicture) {
  std::set<std::string> named;
  for (const std::string& scene_name : kGameScenes) {
    BuildAndDrive(scene_name, [&](Scene& scene) {
      ForEachObject(scene.root(), [&](GameObject& object) {
        for (const auto& component : object.components()) {
          const auto* image = dynamic_cast<const Image*>(component.get());
          if (image != nullptr && !image->sprite.empty()) named.insert(image->sprite);
        }
      });
    });
  }
  const std::size_t shown = named.size();
  for (const RewardTypeCode& code : RewardTypeCodes) {
    if (!code.icon.empty()) named.insert(std::string(code.icon));
  }
  for (unsigned bits = 0; bits < 256; ++bits) {
    PerkSwitches perks{};
    for (std::size_t i = 0; i < perks.size(); ++i) perks[i] = (bits >> i & 1u) != 0;
    if (const std::optional<std::string> picture = PerkButtonPicture(perks)) named.insert(*picture);
  }
  // The training list's pictures by attribute code and by discipline, on its rows and popups.
  for (int code = 1; code <= 8; ++code) named.insert("Kesu/Attr/" + std::string(TrainScroll::AttrSprite(code)));
  for (int discipline = 1; discipline <= 4; ++discipline) {
    named.insert("Kesu/Cuadros/" + std::string(TrainScroll::BackgroundSprite(discipline)));
    named.insert("Kesu/Cuadros/" + std::string(TrainScroll::IconSprite(discipline)));
  }
  // The pictures the game data names, each in its folder; "0" names none.
  const std::pair<std::regex, std::string> data_pictures[] = {
      {std::regex("<Flag>([^<]+)</Flag>"), "Kesu/Flags/"},
      {std::regex("<EquipImg>([^<]+)</EquipImg>"), "Kesu/Equip/"},
      {std::regex("<ImproveImg>([^<]+)</ImproveImg>"), "Kesu/Empleados/"},
      {std::regex("<Image[1-4]>([^<]+)</Image[1-4]>", std::regex::icase), "Kesu/Eventos/"},
  };
  std::size_t from_data = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "data" / "gamedata")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [pattern, folder] : data_pictures) {
      for (std::sregex_iterator it(xml.begin(), xml.end(), pattern), end; it != end; ++it) {
        if ((*it)[1] == "0") continue;
        named.insert(folder + (*it)[1].str());
        ++from_data;
      }
    }
  }
  ASSERT_GT(shown, 50u) << "the scenes were not built";
  ASSERT_GT(from_data, 40u) << "the game data names no pictures";

  std::string without_picture;
  for (const std::string& sprite : named) {
    if (!HasSpriteArt(sprite)) without_picture += sprite + "\n";
  }
  EXPECT_EQ(without_picture, "");
}

TEST(ShippedTexts, TheMaintenanceTextHasItsPlaceholdersInEveryLanguage) {
  LocalizationTable shipped;
  std::string error;
  ASSERT_TRUE(shipped.Load(SourceDir() / "data" / "lang" / "texts.tsv", &error)) << error;
  for (const std::string& language : shipped.languages()) {
    ASSERT_TRUE(shipped.SetCurrentLanguage(language));
    const std::string closed = shipped.Get("ServerClosed");
    EXPECT_NE(closed.find("[Time]"), std::string::npos) << language;
    EXPECT_NE(closed.find("[End]"), std::string::npos) << language;
  }
}

}  // namespace
}  // namespace tri::test
