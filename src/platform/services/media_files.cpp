/*
 * Recognises media by fixed signature bytes at known offsets; nothing after them is examined, so a
 * file cut short later on still passes.
 */
#include "platform/services/media_files.h"

#include <algorithm>
#include <string_view>

namespace tri {

namespace {

bool StartsWith(std::span<const char> data, std::string_view prefix, std::size_t at = 0) {
  // The size test runs first so that short or empty data gives false instead of being read past
  // its end: "ftyp" at 4 needs 8 bytes.
  return data.size() >= at + prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

bool IsPictureFile(std::span<const char> data) {
  using namespace std::string_view_literals;
  const bool png = StartsWith(data, "\x89PNG\r\n\x1a\n"sv) && StartsWith(data, "IHDR"sv, 12);
  const bool jpeg = StartsWith(data, "\xff\xd8\xff"sv);
  return png || jpeg;
}

bool IsVideoFile(std::span<const char> data) {
  using namespace std::string_view_literals;
  return StartsWith(data, "ftyp"sv, 4) || StartsWith(data, "\x1a\x45\xdf\xa3"sv);
}

}  // namespace tri
