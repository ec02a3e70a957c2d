#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tri {

// A picture the game draws itself, RGBA with straight alpha, row after row from the top.
struct SpriteDrawing {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The game's own art: each sprite path the game names ("Kesu/Menu/HomeButton",
// "Kesu/Flags/ES", "Kesu/Items/Item3") has a drawing made of simple shapes, found by the whole
// path or by the folder it lies in (a country code, an item's number, an equipment's name), so
// that no picture has to ship. A flag is drawn in its colours; where its emblem would be too fine
// at a tile's size, its country code stands in for it.
//
// Whether there is a drawing for `sprite`; an unknown path, a path outside the pictures' folder,
// or a folder's entry that is not a plain name has none.
bool HasSpriteArt(std::string_view sprite);
// The drawing, made anew on each call; nullopt when there is none.
std::optional<SpriteDrawing> DrawSpriteArt(std::string_view sprite);

}  // namespace tri
