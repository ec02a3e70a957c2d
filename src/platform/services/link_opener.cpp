/*
 * Judges a link by its text alone, then records it as opened or refused and logs the result. Open
 * runs the static check first, and only an accepted link reaches the printer, if one is set.
 */
#include "platform/services/link_opener.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/debug_log.h"

namespace tri {

namespace {

// Passes each byte as unsigned char, because std::tolower is undefined for negative values other
// than EOF.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

bool LinkOpener::IsAcceptable(std::string_view url) {
  for (unsigned char c : url) {
    // Refuses control bytes, space and DEL; bytes from 0x80 up pass.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = Lower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "mailto") return !rest.empty();
  if (scheme != "http" && scheme != "https") return false;
  // A web link names a host: "//" and at least one character before any path.
  if (rest.size() < 3 || rest.substr(0, 2) != "//") return false;
  // The length check above guarantees this index: a rest of "//a" passes, while "///x" is refused
  // for its third character.
  const char first = rest[2];
  return first != '/' && first != '?' && first != '#';
}

LinkResult LinkOpener::Open(std::string_view url) {
  if (!IsAcceptable(url)) {
    refused_.emplace_back(url);
    Log("Links: refused to open '" + std::string(url) + "' (only http, https and mailto links are opened)");
    return LinkResult::Refused;
  }
  opened_.emplace_back(url);
  Log("Links: opened " + std::string(url));
  if (printer_) printer_(url);
  return LinkResult::Opened;
}

}  // namespace tri
