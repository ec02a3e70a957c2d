#include "platform/text/text_file.h"

#include <fmt/format.h>

#include <algorithm>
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
  // The file is read straight into its string, sized for what the file holds now (a game's data
  // files are read at every start): one byte more is asked for, and the string grows for as long
  // as the file does, so a file that grew since it was looked at is read whole, or stops at one
  // byte past the limit.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::string content(static_cast<std::size_t>(std::min<std::uintmax_t>(ec ? 0 : size, max_bytes) + 1), '\0');
  std::size_t filled = 0;
  while (true) {
    filled += std::fread(content.data() + filled, 1, content.size() - filled, in.get());
    if (filled > max_bytes) {
      read.error = LargerThanLimitError(max_bytes);
      return read;
    }
    if (filled < content.size()) break;  // the end of the file, or an error
    content.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(content.size() * 2, max_bytes) + 1));
  }
  if (std::ferror(in.get())) {
    read.error = fmt::format("cannot be read: {}", std::strerror(errno));
    return read;
  }
  content.resize(filled);
  read.content = std::move(content);
  return read;
}

std::string LargerThanLimitError(std::uintmax_t max_bytes) {
  return fmt::format("is larger than the limit of {} bytes", max_bytes);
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
