#include "app/window/fonts.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>

namespace tri {

static_assert(std::is_same_v<ImWchar, unsigned short>, "the glyph ranges are kept as 16-bit characters");

namespace {

struct Candidates {
  ScriptFamily family;
  std::array<std::string_view, 3> files;  // relative to a font folder, best first
};

// Debian's packages: fonts-dejavu-core, fonts-lohit-deva, fonts-tlwg-loma-ttf and, for Chinese,
// Japanese and Korean, fonts-wqy-microhei (fonts-droid-fallback has no Hangul), with the Noto
// fonts as the second choice.
constexpr std::array<Candidates, 4> kCandidates{{
    {ScriptFamily::Alphabets,
     {"truetype/dejavu/DejaVuSans.ttf", "truetype/noto/NotoSans-Regular.ttf", "truetype/freefont/FreeSans.ttf"}},
    {ScriptFamily::Devanagari,
     {"truetype/lohit-devanagari/Lohit-Devanagari.ttf", "truetype/noto/NotoSansDevanagari-Regular.ttf",
      "truetype/freefont/FreeSans.ttf"}},
    {ScriptFamily::Thai,
     {"truetype/tlwg/Loma.ttf", "truetype/noto/NotoSansThai-Regular.ttf", "truetype/tlwg/Garuda.ttf"}},
    {ScriptFamily::Cjk,
     {"truetype/wqy/wqy-microhei.ttc", "opentype/noto/NotoSansCJK-Regular.ttc",
      "truetype/droid/DroidSansFallbackFull.ttf"}},
}};

// Pairs of first and last characters, ended by 0 as the atlas expects.
constexpr ImWchar kAlphabetRanges[] = {
    0x0020, 0x024F,  // Latin, Latin-1, Latin Extended A and B
    0x0300, 0x036F,  // combining marks
    0x0370, 0x03FF,  // Greek
    0x0400, 0x052F,  // Cyrillic
    0x0600, 0x06FF,  // Arabic
    0x0750, 0x077F,  // Arabic supplement
    0x1E00, 0x1EFF,  // Latin Extended Additional (Vietnamese)
    0x2000, 0x206F,  // punctuation
    0x20A0, 0x20CF,  // currency signs
    0x2190, 0x21FF,  // arrows
    0x25A0, 0x25FF,  // geometric shapes
    0xFB50, 0xFDFF,  // Arabic presentation forms A
    0xFE70, 0xFEFF,  // Arabic presentation forms B
    0,
};
constexpr ImWchar kDevanagariRanges[] = {0x0900, 0x097F, 0xA8E0, 0xA8FF, 0};
constexpr ImWchar kThaiRanges[] = {0x0E00, 0x0E7F, 0};
// Kana, CJK punctuation, Hangul jamo and full-width forms are few enough to bake whole.
constexpr ImWchar kCjkFixedRanges[] = {0x3000, 0x30FF, 0x3130, 0x318F, 0xFF00, 0xFFEF};

// Ideographs and Hangul syllables: tens of thousands of characters.
bool IsLargeScript(unsigned c) {
  return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF);
}

// Calls `f` with each character of UTF-8 text; invalid bytes are skipped.
template <typename F>
void ForEachCharacter(std::string_view text, F&& f) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    unsigned c = 0;
    const int n = ImTextCharFromUtf8(&c, p, end);
    if (n <= 0) break;
    p += n;
    if (c != IM_UNICODE_CODEPOINT_INVALID) f(c);
  }
}

// The file's bytes in memory the atlas takes over, or nullptr when it cannot be read.
void* ReadFontFile(const std::filesystem::path& file, int& size) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return nullptr;
  void* data = ImGui::MemAlloc(bytes.size());
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(data));
  size = static_cast<int>(bytes.size());
  return data;
}

}  // namespace

std::string_view ScriptFamilyName(ScriptFamily family) {
  switch (family) {
    case ScriptFamily::Alphabets:
      return "Latin, Greek, Cyrillic and Arabic";
    case ScriptFamily::Devanagari:
      return "Devanagari";
    case ScriptFamily::Thai:
      return "Thai";
    case ScriptFamily::Cjk:
      return "Chinese, Japanese and Korean";
  }
  return "?";
}

FontSearch FindFonts(const std::vector<std::filesystem::path>& roots) {
  FontSearch search;
  for (const Candidates& candidates : kCandidates) {
    bool found = false;
    for (std::string_view relative : candidates.files) {
      for (const auto& root : roots) {
        std::error_code ec;
        const auto file = root / relative;
        if (std::filesystem::is_regular_file(file, ec)) {
          search.faces.push_back({candidates.family, file});
          found = true;
          break;
        }
      }
      if (found) break;
    }
    if (!found) search.missing.emplace_back(ScriptFamilyName(candidates.family));
  }
  return search;
}

WindowFont::WindowFont(FontSearch fonts, float pixel_size) : fonts_(std::move(fonts)), pixel_size_(pixel_size) {}

void WindowFont::Want(std::string_view text) {
  ForEachCharacter(text, [this](unsigned c) {
    if (IsLargeScript(c)) wanted_.insert(c);
  });
}

ImFont* WindowFont::Build(ImFontAtlas& atlas) {
  atlas.Clear();
  large_ranges_.assign(std::begin(kCjkFixedRanges), std::end(kCjkFixedRanges));
  for (unsigned c : wanted_) {
    // Neighbouring characters share one range.
    if (large_ranges_.size() > std::size(kCjkFixedRanges) && large_ranges_.back() + 1u == c) {
      large_ranges_.back() = static_cast<ImWchar>(c);
    } else {
      large_ranges_.push_back(static_cast<ImWchar>(c));
      large_ranges_.push_back(static_cast<ImWchar>(c));
    }
  }
  large_ranges_.push_back(0);

  ImFont* font = nullptr;
  const auto has_alphabets = [this] {
    for (const FontFace& face : fonts_.faces) {
      if (face.family == ScriptFamily::Alphabets) return true;
    }
    return false;
  };
  if (!has_alphabets()) font = atlas.AddFontDefault();  // at least the ASCII letters
  for (const FontFace& face : fonts_.faces) {
    const ImWchar* ranges = face.family == ScriptFamily::Alphabets    ? kAlphabetRanges
                            : face.family == ScriptFamily::Devanagari ? kDevanagariRanges
                            : face.family == ScriptFamily::Thai       ? kThaiRanges
                                                                      : large_ranges_.data();
    int size = 0;
    void* data = ReadFontFile(face.file, size);
    if (data == nullptr) continue;
    ImFontConfig config;
    config.MergeMode = font != nullptr;
    // One sample across is plenty for text at this size, and keeps the atlas small.
    config.OversampleH = 1;
    config.OversampleV = 1;
    ImFont* added = atlas.AddFontFromMemoryTTF(data, size, pixel_size_, &config, ranges);
    if (font == nullptr) font = added;
  }
  if (font == nullptr) font = atlas.AddFontDefault();
  return font;
}

bool WindowFont::NeedsRebuild(const ImFont& font, std::string_view text) {
  bool rebuild = false;
  const bool has_cjk = std::any_of(fonts_.faces.begin(), fonts_.faces.end(),
                                   [](const FontFace& face) { return face.family == ScriptFamily::Cjk; });
  if (!has_cjk) return false;
  ForEachCharacter(text, [&](unsigned c) {
    if (!IsLargeScript(c) || font.FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr) return;
    if (asked_.insert(c).second) {
      wanted_.insert(c);
      rebuild = true;
    }
  });
  return rebuild;
}

}  // namespace tri
