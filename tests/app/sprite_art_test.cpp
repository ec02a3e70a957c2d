// The game's own pictures: which sprite paths have one, and that the drawings are pictures
// that tell apart.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/window/sprite_art.h"
#include "support/temp_dir.h"
#include "training/training_lists.h"

namespace tri::test {
namespace {

// How many pixels are not fully transparent.
std::size_t PaintedPixels(const SpriteDrawing& drawing) {
  std::size_t painted = 0;
  for (std::size_t i = 3; i < drawing.rgba.size(); i += 4) painted += drawing.rgba[i] != 0 ? 1 : 0;
  return painted;
}

TEST(SpriteArt, PathsHaveADrawingByTheirWholeNameOrTheirFolder) {
  const std::pair<const char*, bool> cases[] = {
      {"Kesu/Menu/HomeButton", true},
      {"Kesu/Menu/NoSuchButton", false},  // the menu's icons are drawn one by one
      {"Kesu/Flags/ES", true},
      {"Kesu/Flags/XX", false},  // a code without its colours
      {"Kesu/Flags/", false},
      {"Kesu/Flags/Lang_ar", true},
      {"Kesu/Flags/Lang_", false},
      {"Kesu/Items/Item3", true},
      {"Kesu/Items/Itemx", false},
      {"Kesu/Liga/3", true},
      {"Kesu/Liga/99999999999999999999", false},  // no number a picture counts
      {"Kesu/Lesion2", true},
      {"Kesu/Botones/Bonus", true},
      {"Kesu/Botones/Bonus_36", true},
      {"Kesu/Botones/Bonus_", false},
      {"Kesu/Equip/EquipBg2", true},
      {"Kesu/Equip/Bike1", true},
      {"Kesu/Cuadros/icono natacion", true},
      {"Kesu/Cuadros/ trailing ", false},
      {"Kesu/Avatars/CAvatar0", true},
      {"Kesu/Avatars/", false},
      {"Kesu/Avatars/../Options", false},
      {"Kesu/Avatars/a/b", false},
      {"Kesu/Options", true},
      {"Kesu/Options.png", false},
      {"Options", false},  // outside the pictures' folder
      {"Kesu/Kesu/Options", false},
      {"", false},
  };
  for (const auto& [sprite, has] : cases) {
    EXPECT_EQ(HasSpriteArt(sprite), has) << sprite;
    const std::optional<SpriteDrawing> drawing = DrawSpriteArt(sprite);
    ASSERT_EQ(drawing.has_value(), has) << sprite;
    if (!drawing) continue;
    ASSERT_GT(drawing->width, 0) << sprite;
    ASSERT_GT(drawing->height, 0) << sprite;
    ASSERT_EQ(drawing->rgba.size(), static_cast<std::size_t>(drawing->width * drawing->height * 4)) << sprite;
    EXPECT_GT(PaintedPixels(*drawing), drawing->rgba.size() / 4 / 5) << sprite << " is nearly empty";
  }
}

// A flag or an icon drawn like another would be one the player cannot tell: every flag of the
// flag choice, each of the menu's icons and each of the switch's two states differ.
TEST(SpriteArt, FlagsAndIconsDifferFromEachOther) {
  std::vector<std::string> sprites;
  std::ifstream in(SourceDir() / "data" / "gamedata" / "flags.xml", std::ios::binary);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex flag("<Flag>([^<]+)</Flag>");
  for (std::sregex_iterator it(xml.begin(), xml.end(), flag), end; it != end; ++it) {
    sprites.push_back("Kesu/Flags/" + (*it)[1].str());
  }
  ASSERT_GT(sprites.size(), 40u);
  for (const char* menu : {"HomeButton", "PlayerButton", "PruebasButton", "TrainButton", "UpgradeButton", "RankButton",
                           "FriendButton", "StoreButton", "SupleButton"}) {
    sprites.push_back(std::string("Kesu/Menu/") + menu);
  }
  sprites.insert(sprites.end(),
                 {"Kesu/Interruptor-ON-B", "Kesu/Interruptor-Off-B", "Kesu/Items/Item1", "Kesu/Items/Item2"});

  std::map<std::vector<std::uint8_t>, std::string> seen;
  for (const std::string& sprite : sprites) {
    const std::optional<SpriteDrawing> drawing = DrawSpriteArt(sprite);
    ASSERT_TRUE(drawing) << sprite;
    const auto [it, added] = seen.emplace(drawing->rgba, sprite);
    EXPECT_TRUE(added) << sprite << " is drawn as " << it->second << " is";
  }
}

// Which pixels carry the white ink of an icon's sign, whatever the colour of its tile.
std::vector<bool> InkOf(const SpriteDrawing& drawing) {
  std::vector<bool> ink;
  for (std::size_t i = 0; i + 3 < drawing.rgba.size(); i += 4) {
    ink.push_back(drawing.rgba[i] > 240 && drawing.rgba[i + 1] > 240 && drawing.rgba[i + 2] > 240);
  }
  return ink;
}

// The training list's discipline tabs, its favourite switches, its rows' icons and the attributes
// of its gains each show a sign of their own, not only a tile of another colour.
TEST(SpriteArt, TheTrainingsDisciplinesAndAttributesShowSignsOfTheirOwn) {
  std::vector<std::vector<std::string>> groups(2);
  // The favourite switch of a row, on and off, and the favourites tab's picture lie beside the
  // discipline tabs.
  groups[0] = {"Kesu/Cuadros/FavOn", "Kesu/Cuadros/FavOff", "Kesu/Cuadros/Favoritos"};
  for (int discipline = 1; discipline <= 4; ++discipline) {
    groups[0].push_back("Kesu/Cuadros/" + std::string(TrainScroll::IconSprite(discipline)));
  }
  for (int code = 1; code <= 8; ++code) groups[1].push_back("Kesu/Attr/" + std::string(TrainScroll::AttrSprite(code)));
  for (const auto& group : groups) {
    std::map<std::vector<bool>, std::string> seen;
    for (const std::string& sprite : group) {
      const std::optional<SpriteDrawing> drawing = DrawSpriteArt(sprite);
      ASSERT_TRUE(drawing) << sprite;
      const auto [it, added] = seen.emplace(InkOf(*drawing), sprite);
      EXPECT_TRUE(added) << sprite << " shows the sign of " << it->second;
    }
  }
  // A row's background shows its discipline's sign, as its tab does.
  for (int discipline = 1; discipline <= 4; ++discipline) {
    const auto icon = DrawSpriteArt("Kesu/Cuadros/" + std::string(TrainScroll::IconSprite(discipline)));
    const auto background = DrawSpriteArt("Kesu/Cuadros/" + std::string(TrainScroll::BackgroundSprite(discipline)));
    ASSERT_TRUE(icon && background) << discipline;
    EXPECT_TRUE(InkOf(*icon) == InkOf(*background)) << TrainScroll::BackgroundSprite(discipline);
  }
}

}  // namespace
}  // namespace tri::test
