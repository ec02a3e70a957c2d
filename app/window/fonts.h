#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace tri {

// The families of scripts the game's languages are written in, each served by one font file.
enum class ScriptFamily { Alphabets, Devanagari, Thai, Cjk };  // Alphabets: Latin, Greek, Cyrillic, Arabic

// One font file found for a family of scripts.
struct FontFace {
  ScriptFamily family;
  std::filesystem::path file;
};

std::string_view ScriptFamilyName(ScriptFamily family);

// The fonts on this machine for the scripts of the game's languages, looked for under the
// given folders (by default the system's font folders): for each family of scripts, the first
// of a few known files that exists. `missing` names the families none was found for.
struct FontSearch {
  std::vector<FontFace> faces;
  std::vector<std::string> missing;
};
FontSearch FindFonts(const std::vector<std::filesystem::path>& roots = {"/usr/share/fonts", "/usr/local/share/fonts"});

// The window's font: the first face carries the Latin, Greek, Cyrillic and Arabic alphabets,
// the others are merged into it for their own scripts. Ideographs and Hangul syllables are too
// many to bake whole, so the atlas holds those that the texts it was told about use; a text
// that brings a new one asks for a rebuild, which the window does between two frames.
class WindowFont {
 public:
  WindowFont(FontSearch fonts, float pixel_size);

  // Adds the characters of `text` to those the next build includes (for the localisation
  // table's whole file, say).
  void Want(std::string_view text);
  // Builds the atlas anew with every wanted character; returns the merged font, or the atlas's
  // built-in font when no face was found.
  ImFont* Build(ImFontAtlas& atlas);
  // Whether `text` holds a character of the large scripts the atlas lacks; such characters
  // are added to the wanted ones, and each is asked for only once.
  bool NeedsRebuild(const ImFont& font, std::string_view text);

  const FontSearch& search() const { return fonts_; }

 private:
  FontSearch fonts_;
  float pixel_size_;
  std::set<unsigned> wanted_;                 // ideographs, Hangul syllables and other large-script characters
  std::set<unsigned> asked_;                  // characters already asked for, found in a font or not
  std::vector<unsigned short> large_ranges_;  // the large scripts' ranges, kept alive for the atlas
};

}  // namespace tri
