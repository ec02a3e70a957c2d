// The window's font against the shipped texts: every character of every language has a glyph.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/window/fonts.h"
#include "support/temp_dir.h"

namespace tri::test {
namespace {

// Runs the window's font through a real ImGui atlas and lists the characters it cannot draw. Each
// test gets its own ImGui context, and with it a fresh atlas, so no glyphs carry over. A
// WindowFont adds its font to that atlas, and the atlas must then be built before Missing can look
// up glyphs.
class WindowFontTest : public testing::Test {
 protected:
  WindowFontTest() : context_(ImGui::CreateContext()) {}
  ~WindowFontTest() override { ImGui::DestroyContext(context_); }

  ImFontAtlas& atlas() { return *ImGui::GetIO().Fonts; }

  // The characters of the texts that no glyph of `font` draws, as "U+XXXX" words.
  static std::string Missing(const ImFont& font, const std::string& text) {
    std::set<unsigned> missing;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
      unsigned c = 0;
      // A step of at least one byte keeps the loop moving even when the decoder consumes nothing.
      p += std::max(ImTextCharFromUtf8(&c, p, end), 1);
      // Control characters such as tabs and newlines need no glyph. The lookup without fallback
      // returns null for a gap, where FindGlyph would hand back the substitute glyph and hide it.
      if (c >= 0x20 && font.FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) missing.insert(c);
    }
    std::string words;
    for (unsigned c : missing) words += fmt_hex(c) + ' ';
    return words;
  }

  static std::string fmt_hex(unsigned c) {
    char buffer[16];
    // Pads to at least four digits: 0x41 gives U+0041, 0x1F600 gives U+1F600.
    std::snprintf(buffer, sizeof buffer, "U+%04X", c);
    return buffer;
  }

 private:
  ImGuiContext* context_;
};

TEST_F(WindowFontTest, EveryCharacterOfTheShippedTextsHasAGlyph) {
  const FontSearch search = FindFonts();
  std::string missing_families;
  for (const auto& family : search.missing) missing_families += family + "; ";
  EXPECT_TRUE(search.missing.empty()) << "no font for " << missing_families << "(scripts/setup installs them)";

  const std::string texts = ReadBytes(SourceDir() / "data" / "lang" / "texts.tsv");
  // Without this check an empty text would have no missing characters and the test would pass.
  ASSERT_FALSE(texts.empty());
  WindowFont font(search, 18);
  font.Want(texts);
  ImFont* built = font.Build(atlas());
  ASSERT_TRUE(atlas().Build());
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(Missing(*built, texts), "");
}

TEST_F(WindowFontTest, ANewIdeographAsksForOneRebuildThatBringsItsGlyph) {
  const FontSearch search = FindFonts();
  ASSERT_TRUE(search.missing.empty());
  WindowFont font(search, 18);
  ImFont* built = font.Build(atlas());
  ASSERT_TRUE(atlas().Build());
  const std::string name = "\xE9\xBE\x98 Lee";  // U+9F98, in no shipped text
  EXPECT_NE(Missing(*built, name), "");
  // This call changes the font's state, so the two checks cannot be swapped.
  EXPECT_TRUE(font.NeedsRebuild(*built, name));
  EXPECT_FALSE(font.NeedsRebuild(*built, name));  // asked for once, not every frame
  // The pointer is taken again so that the check below looks at the second build's font.
  built = font.Build(atlas());
  ASSERT_TRUE(atlas().Build());
  EXPECT_EQ(Missing(*built, name), "");
}

TEST_F(WindowFontTest, WithoutFontFilesTheBuiltInFontStillDrawsLatinText) {
  TempDir empty;
  const FontSearch search = FindFonts({empty.path()});
  EXPECT_TRUE(search.faces.empty());
  EXPECT_EQ(search.missing.size(), 4u);
  WindowFont font(search, 18);
  ImFont* built = font.Build(atlas());
  ASSERT_TRUE(atlas().Build());
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(Missing(*built, "Guest"), "");
  // No font could bring an ideograph, so none is asked for.
  EXPECT_FALSE(font.NeedsRebuild(*built, "\xE9\xBE\x98"));
}

}  // namespace
}  // namespace tri::test
