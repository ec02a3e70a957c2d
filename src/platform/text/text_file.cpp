#include "platform/text/text_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/engine/utf8.h"

namespace tri {

TextFileRead ReadTextFile(const std::filesystem::path& file, std::uintmax_t max_bytes) {
  TextFileRead read;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    read.error = "not found";
    return read;
  }
  if (std::filesystem::is_directory(status)) {
    read.error = "is a folder, not a file";
    return read;
  }
  if (!std::filesystem::is_regular_file(status)) {
    read.error = "is not a file";
    return read;
  }
  const std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) {
    read.error = fmt::format("cannot be opened: {}", std::strerror(errno));
    return read;
  }
  // Read up to one byte past the limit, so a file that grew since it was looked at still stops.
  std::string content;
  char buffer[64 * 1024];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    content.append(buffer, got);
    if (content.size() > max_bytes) {
      read.error = fmt::format("is larger than the limit of {} bytes", max_bytes);
      return read;
    }
  }
  if (std::ferror(in.get())) {
    read.error = fmt::format("cannot be read: {}", std::strerror(errno));
    return read;
  }
  read.content = std::move(content);
  return read;
}

std::string_view LeadingCodePoints(std::string_view text, std::size_t max_code_points) {
  std::size_t end = 0;
  std::size_t count = 0;
  // Cut at a code point's start (any byte that is not a continuation byte), so the cut never
  // splits a character.
  while (end < text.size()) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
      if (count == max_code_points) break;
      ++count;
    }
    ++end;
  }
  return text.substr(0, end);
}

std::string Excerpt(std::string_view text, std::size_t max_code_points) {
  const std::string_view kept = LeadingCodePoints(text, max_code_points);
  std::string excerpt = EscapeForTerminal(kept);
  if (kept.size() < text.size()) excerpt += "...";
  return excerpt;
}

}  // namespace tri
