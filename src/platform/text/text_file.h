#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tri {

// Size limits of the text files the game reads whole: far above what the files need, far below
// what would hold the game up or fill its memory.
inline constexpr std::uintmax_t kMaxSettingsFileBytes = 1024 * 1024;
inline constexpr std::uintmax_t kMaxTextsFileBytes = 16 * 1024 * 1024;
inline constexpr std::uintmax_t kMaxScriptFileBytes = 16 * 1024 * 1024;
inline constexpr std::uintmax_t kMaxGameDataFileBytes = 16 * 1024 * 1024;

struct TextFileRead {
  std::optional<std::string> content;
  std::string error;  // set when there is no content: why, without the file's name
};

// Reads a whole file. A path that does not exist, that is a folder or anything else but a file,
// that cannot be opened or read, or whose file is larger than `max_bytes`, gives no content and
// an error saying which of these it is.
TextFileRead ReadTextFile(const std::filesystem::path& file, std::uintmax_t max_bytes);

// The error of a file larger than `max_bytes`, for every reader of whole files.
std::string LargerThanLimitError(std::uintmax_t max_bytes);

// How much of an outside text an error line quotes.
inline constexpr std::size_t kExcerptCodePoints = 40;

// A short piece of outside text fit for an error line: at most `max_code_points` code points,
// escaped for the terminal, with "..." where it was cut.
std::string Excerpt(std::string_view text, std::size_t max_code_points = kExcerptCodePoints);

// The first `max_code_points` code points of `text`, never splitting one; for a writer that
// escapes the excerpt its own way.
std::string_view LeadingCodePoints(std::string_view text, std::size_t max_code_points = kExcerptCodePoints);

}  // namespace tri
