#include "platform/localization/localization_table.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/text/text_file.h"

namespace tri {

namespace {

constexpr std::string_view kKeyColumn = "Key";
constexpr std::string_view kFallbackLanguage = "English";

std::vector<std::string_view> SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// Turns the escapes of a cell into the characters they stand for. A backslash before any other
// character, or at the end of the cell, is kept as written so that no text is silently lost.
std::string Unescape(std::string_view cell) {
  // Most cells hold no escape: they are copied whole, which keeps reading the table at start-up
  // cheap.
  std::size_t i = cell.find('\\');
  if (i == std::string_view::npos) return std::string(cell);
  std::string text(cell.substr(0, i));
  text.reserve(cell.size());
  for (; i < cell.size(); ++i) {
    char c = cell[i];
    if (c == '\\' && i + 1 < cell.size()) {
      char next = cell[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        text.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : '\\');
        ++i;
        continue;
      }
    }
    text.push_back(c);
  }
  return text;
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

struct Line {
  std::size_t number;
  std::string_view text;
};

// The lines that carry content, with their numbers in the file, without line-end characters.
std::vector<Line> ContentLines(std::string_view content) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) content.remove_prefix(kByteOrderMark.size());
  std::vector<Line> lines;
  std::size_t number = 0;
  while (!content.empty()) {
    ++number;
    std::size_t end = content.find('\n');
    std::string_view text = content.substr(0, end);
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (IsBlank(text) || text.front() == '#') continue;
    lines.push_back({number, text});
  }
  return lines;
}

// Hands the problems to `error`, or to the debug log when it is null.
bool Report(const std::vector<std::string>& problems, std::string* error) {
  std::string joined;
  for (const auto& problem : problems) joined += (joined.empty() ? "" : "\n") + problem;
  if (error != nullptr) {
    *error = joined;
  } else {
    for (const auto& problem : problems) Log(problem);
  }
  return problems.empty();
}

}  // namespace

LocalizationTable::LocalizationTable() = default;

bool LocalizationTable::Load(const std::filesystem::path& file, std::string* error) {
  TextFileRead read = ReadTextFile(file, kMaxTextsFileBytes);
  if (!read.content) return Report({"localization: cannot read " + file.string() + ": " + read.error}, error);
  return LoadText(*read.content, file.string(), error);
}

bool LocalizationTable::LoadText(std::string_view content, const std::string& name, std::string* error) {
  std::vector<std::string> problems;
  auto report = [&](bool ok) { return Report(problems, error) && ok; };
  auto at = [&](std::size_t line) { return "localization: " + name + ":" + std::to_string(line) + ": "; };

  const std::vector<Line> lines = ContentLines(content);
  if (lines.empty()) {
    problems.push_back("localization: " + name + ": no header row");
    return report(false);
  }

  const std::vector<std::string_view> header = SplitCells(lines.front().text);
  std::vector<std::string> languages;
  bool header_ok = header.front() == kKeyColumn && header.size() > 1;
  for (std::size_t i = 1; header_ok && i < header.size(); ++i) {
    std::string language(header[i]);
    header_ok = !language.empty() && std::find(languages.begin(), languages.end(), language) == languages.end();
    languages.push_back(std::move(language));
  }
  if (!header_ok) {
    problems.push_back(at(lines.front().number) +
                       "the header row must be \"Key\" followed by distinct, non-empty language names");
    return report(false);
  }

  // The columns in the order of their language names, so that each row's texts go into its map
  // at its end, without a search.
  std::vector<std::size_t> columns_by_language(languages.size());
  for (std::size_t i = 0; i < columns_by_language.size(); ++i) columns_by_language[i] = i + 1;
  std::sort(columns_by_language.begin(), columns_by_language.end(),
            [&](std::size_t a, std::size_t b) { return languages[a - 1] < languages[b - 1]; });

  decltype(texts_) texts;
  std::map<std::string, std::size_t, std::less<>> defined_on;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const std::vector<std::string_view> cells = SplitCells(line.text);
    if (cells.size() > header.size()) {
      problems.push_back(at(line.number) + std::to_string(cells.size()) + " cells, more than the " +
                         std::to_string(header.size()) + " columns of the header; the row is skipped");
      continue;
    }
    std::string key = Unescape(cells.front());
    if (key.empty()) {
      problems.push_back(at(line.number) + "the row has no key; it is skipped");
      continue;
    }
    auto [first, inserted] = defined_on.emplace(key, line.number);
    if (!inserted) {
      problems.push_back(at(line.number) + "the key \"" + Excerpt(key) + "\" was already defined on line " +
                         std::to_string(first->second) + "; the row on line " +
                         std::to_string(first->second) + " is kept");
      continue;
    }
    auto& row = texts.emplace_hint(texts.end(), std::move(key), std::map<std::string, std::string>())->second;
    for (std::size_t c : columns_by_language) {
      if (c < cells.size() && !cells[c].empty()) row.emplace_hint(row.end(), languages[c - 1], Unescape(cells[c]));
    }
  }

  languages_ = std::move(languages);
  texts_ = std::move(texts);
  return report(true);
}

void LocalizationTable::Set(const std::string& key, const std::string& language, std::string text) {
  if (std::find(languages_.begin(), languages_.end(), language) == languages_.end()) {
    languages_.push_back(language);
  }
  if (text.empty()) {
    auto row = texts_.find(key);
    if (row != texts_.end()) {
      row->second.erase(language);
      if (row->second.empty()) texts_.erase(row);
    }
    return;
  }
  texts_[key][language] = std::move(text);
}

std::string LocalizationTable::Get(std::string_view key) const {
  auto row = texts_.find(key);
  if (row != texts_.end()) {
    auto text = row->second.find(current_);
    if (text != row->second.end()) return text->second;
    text = row->second.find(std::string(kFallbackLanguage));
    if (text != row->second.end()) return text->second;
  }
  // The key itself keeps the screen readable; the log names it once so that the missing text
  // is found without flooding the log from a screen that redraws every frame.
  if (missing_logged_.find(key) == missing_logged_.end()) {
    missing_logged_.emplace(key);
    Log("localization: no text for the key \"" + std::string(key) + "\" in " + current_ + " or " +
        std::string(kFallbackLanguage) + "; the key is shown");
  }
  return std::string(key);
}

bool LocalizationTable::Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }

bool LocalizationTable::SetCurrentLanguage(std::string_view language) {
  auto it = std::find(languages_.begin(), languages_.end(), language);
  if (it == languages_.end()) return false;
  current_ = *it;
  return true;
}

void LocalizationTable::SetTranslator(Translator translator) { translator_ = std::move(translator); }

void LocalizationTable::TranslateChat(const std::string& text, const std::string& target_code,
                                      std::function<void(std::string)> done) const {
  if (!done) return;
  if (translator_) {
    translator_(text, target_code, std::move(done));
    return;
  }
  done(text);
}

}  // namespace tri
