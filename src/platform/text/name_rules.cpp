#include "platform/text/name_rules.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

#include <memory>

#include "platform/engine/utf8.h"
#include "platform/text/alias_rules.h"

namespace tri {
namespace {

struct SpoofCheckerCloser {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// One checker for the program: once opened it is only read, which ICU allows from any thread.
const USpoofChecker* SpoofChecker() {
  static const std::unique_ptr<USpoofChecker, SpoofCheckerCloser> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker* opened = uspoof_open(&status);
    if (U_FAILURE(status)) {
      uspoof_close(opened);
      opened = nullptr;
    }
    return std::unique_ptr<USpoofChecker, SpoofCheckerCloser>(opened);
  }();
  return checker.get();
}

std::u16string ToUtf16(std::u32string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0xFFFF) {
      out.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::u32string FromUtf16(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (unit < 0xD800 || unit > 0xDFFF) {
      out.push_back(unit);
    }
  }
  return out;
}

// Runs one of ICU's fill-a-buffer calls, growing the buffer once when the first is too small.
template <typename Fill>
std::u16string FillUtf16(std::size_t guess, Fill fill) {
  std::u16string out(guess, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = fill(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = fill(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  }
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// Normalisation with compatibility forms and case folded (NFKC_Casefold), which also drops the
// characters that show as nothing.
std::u16string FoldForComparison(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* fold = unorm2_getNFKCCasefoldInstance(&status);
  if (U_FAILURE(status)) return text;
  return FillUtf16(text.size() + 16, [&](UChar* dest, int32_t capacity, UErrorCode* error) {
    return unorm2_normalize(fold, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), dest,
                            capacity, error);
  });
}

}  // namespace

bool IsInvisibleNameCharacter(char32_t c) {
  const UChar32 code = static_cast<UChar32>(c);
  switch (u_charType(code)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
      return true;
    default:
      // Also the fillers and variation selectors that fonts draw as nothing.
      return u_hasBinaryProperty(code, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
  }
}

bool IsVisibleName(std::string_view name) {
  const std::u32string decoded = DecodeUtf8(name);
  const std::u32string_view trimmed = TrimAliasWhiteSpace(decoded);
  if (trimmed.empty()) return false;
  for (char32_t c : trimmed) {
    if (IsInvisibleNameCharacter(c)) return false;
  }
  return true;
}

std::string NameSkeleton(std::string_view name) {
  const std::u32string decoded = DecodeUtf8(name);
  const std::u16string folded = FoldForComparison(ToUtf16(TrimAliasWhiteSpace(decoded)));
  const USpoofChecker* checker = SpoofChecker();
  if (checker == nullptr || folded.empty()) return EncodeUtf8(FromUtf16(folded));
  // The confusable mapping gives letters of other scripts their Latin look-alike but may give
  // back capitals ("l" and "I" share one), so the result is folded once more.
  const std::u16string skeleton =
      FillUtf16(folded.size() * 2 + 16, [&](UChar* dest, int32_t capacity, UErrorCode* error) {
        return uspoof_getSkeleton(checker, 0, reinterpret_cast<const UChar*>(folded.data()),
                                  static_cast<int32_t>(folded.size()), dest, capacity, error);
      });
  return EncodeUtf8(FromUtf16(FoldForComparison(skeleton)));
}

}  // namespace tri
