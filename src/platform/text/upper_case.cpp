#include "platform/text/upper_case.h"

#include <unicode/ustring.h>

#include <vector>

#include "platform/engine/utf8.h"

namespace tri {

std::string ToUpperCase(std::string_view utf8) {
  // Decoding first drops what is not UTF-8, so ICU never sees a malformed sequence.
  const std::string clean = EncodeUtf8(DecodeUtf8(utf8));
  if (clean.empty()) return clean;
  UErrorCode status = U_ZERO_ERROR;
  int32_t units = 0;
  u_strFromUTF8(nullptr, 0, &units, clean.data(), static_cast<int32_t>(clean.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return clean;
  std::vector<UChar> wide(static_cast<std::size_t>(units) + 1);
  status = U_ZERO_ERROR;
  u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &units, clean.data(),
                static_cast<int32_t>(clean.size()), &status);
  if (U_FAILURE(status)) return clean;
  // A full mapping can grow the text ("ß" to "SS"); the first call tells by how much.
  status = U_ZERO_ERROR;
  const int32_t upper_units = u_strToUpper(nullptr, 0, wide.data(), units, "", &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return clean;
  std::vector<UChar> upper(static_cast<std::size_t>(upper_units) + 1);
  status = U_ZERO_ERROR;
  u_strToUpper(upper.data(), static_cast<int32_t>(upper.size()), wide.data(), units, "", &status);
  if (U_FAILURE(status)) return clean;
  int32_t bytes = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &bytes, upper.data(), upper_units, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return clean;
  std::string out(static_cast<std::size_t>(bytes), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), bytes, &bytes, upper.data(), upper_units, &status);
  return U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING ? clean : out;
}

}  // namespace tri
