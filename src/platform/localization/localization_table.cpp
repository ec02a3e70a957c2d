#include "platform/localization/localization_table.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/text/text_file.h"

namespace tri {

namespace {

constexpr std::string_view kKeyColumn = "Key";
constexpr std::string_view kFallbackLanguage = "English";

// The cells of `line`, into `cells` (kept from row to row, so the rows need no allocation each).
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
  cells.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// Appends to `text` the characters the escapes of a cell stand for. A backslash before any other
// character, or at the end of the cell, is kept as written so that no text is silently lost.
void AppendUnescaped(std::string_view cell, std::string& text) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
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
  return LoadText(std::move(*read.content), file.string(), error);
}

bool LocalizationTable::LoadText(std::string content, const std::string& name, std::string* error) {
  std::vector<std::string> problems;
  auto report = [&](bool ok) { return Report(problems, error) && ok; };
  auto at = [&](std::size_t line) { return "localization: " + name + ":" + std::to_string(line) + ": "; };

  // The text and, after it, its decoded escapes (never longer than the cells they come from) must
  // be addressable by a span.
  if (content.size() > std::numeric_limits<std::uint32_t>::max() / 2) {
    problems.push_back("localization: " + name + ": the table is too large");
    return report(false);
  }
  const std::vector<Line> lines = ContentLines(content);
  if (lines.empty()) {
    problems.push_back("localization: " + name + ": no header row");
    return report(false);
  }

  std::vector<std::string_view> header;
  SplitCells(lines.front().text, header);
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

  // A cell without escapes is where it lies in the text; a decoded one goes to `decoded`, which
  // follows the text.
  std::string decoded;
  auto span_of = [&](std::string_view cell) {
    if (cell.find('\\') == std::string_view::npos) {
      return Span{static_cast<std::uint32_t>(cell.data() - content.data()), static_cast<std::uint32_t>(cell.size())};
    }
    const std::size_t start = decoded.size();
    AppendUnescaped(cell, decoded);
    return Span{static_cast<std::uint32_t>(content.size() + start), static_cast<std::uint32_t>(decoded.size() - start)};
  };
  auto text_of = [&](Span span) { return Piece(content, decoded, span); };

  struct Row {
    Span key;
    std::size_t line;
    std::size_t firstCell;
  };
  const std::size_t columns = languages.size();
  std::vector<Row> rows;
  std::vector<Span> cells;
  rows.reserve(lines.size());
  cells.reserve(lines.size() * columns);
  std::vector<std::pair<std::size_t, std::string>> faults;  // by line
  std::vector<std::string_view> row_cells;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Line& line = lines[i];
    SplitCells(line.text, row_cells);
    if (row_cells.size() > header.size()) {
      faults.emplace_back(line.number, at(line.number) + std::to_string(row_cells.size()) + " cells, more than the " +
                                           std::to_string(header.size()) +
                                           " columns of the header; the row is skipped");
      continue;
    }
    if (row_cells.front().empty()) {
      faults.emplace_back(line.number, at(line.number) + "the row has no key; it is skipped");
      continue;
    }
    rows.push_back({span_of(row_cells.front()), line.number, cells.size()});
    for (std::size_t c = 1; c <= columns; ++c) {
      cells.push_back(c < row_cells.size() && !row_cells[c].empty() ? span_of(row_cells[c]) : Span{});
    }
  }

  // The rows by key; of rows with one key, the first in the file is kept.
  // Each key with its row's place in the file, which orders rows of one key as they came.
  std::vector<std::pair<std::string_view, std::size_t>> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = {text_of(rows[i].key), i};
  std::sort(order.begin(), order.end());
  std::vector<Span> keys;
  std::vector<Span> sorted_cells;
  keys.reserve(rows.size());
  sorted_cells.reserve(cells.size());
  std::size_t kept_line = 0;
  for (const auto& [key, index] : order) {
    const Row& row = rows[index];
    if (!keys.empty() && text_of(keys.back()) == text_of(row.key)) {
      faults.emplace_back(row.line, at(row.line) + "the key \"" + Excerpt(text_of(row.key)) +
                                        "\" was already defined on line " + std::to_string(kept_line) +
                                        "; the row on line " + std::to_string(kept_line) + " is kept");
      continue;
    }
    keys.push_back(row.key);
    kept_line = row.line;
    sorted_cells.insert(sorted_cells.end(), cells.begin() + static_cast<std::ptrdiff_t>(row.firstCell),
                        cells.begin() + static_cast<std::ptrdiff_t>(row.firstCell + columns));
  }
  std::stable_sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& fault : faults) problems.push_back(std::move(fault.second));

  languages_ = std::move(languages);
  text_ = std::move(content);
  added_ = std::move(decoded);
  keys_ = std::move(keys);
  cells_ = std::move(sorted_cells);
  UpdateColumns();
  return report(true);
}

std::size_t LocalizationTable::FindRow(std::string_view key) const {
  const auto row = std::lower_bound(keys_.begin(), keys_.end(), key,
                                    [this](Span span, std::string_view wanted) { return View(span) < wanted; });
  return row != keys_.end() && View(*row) == key ? static_cast<std::size_t>(row - keys_.begin()) : keys_.size();
}

std::size_t LocalizationTable::LanguageColumn(std::string_view language) const {
  return static_cast<std::size_t>(std::find(languages_.begin(), languages_.end(), language) - languages_.begin());
}

void LocalizationTable::UpdateColumns() {
  current_column_ = LanguageColumn(current_);
  fallback_column_ = LanguageColumn(kFallbackLanguage);
}

LocalizationTable::Span LocalizationTable::Append(std::string_view text) {
  const std::size_t offset = text_.size() + added_.size();
  if (offset + text.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("the localisation table is full");
  }
  const Span span{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size())};
  added_ += text;
  return span;
}

void LocalizationTable::Set(const std::string& key, const std::string& language, std::string text) {
  const std::size_t column = LanguageColumn(language);
  if (column == languages_.size()) {
    std::vector<Span> wider;
    wider.reserve(keys_.size() * (languages_.size() + 1));
    for (std::size_t row = 0; row < keys_.size(); ++row) {
      const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row * languages_.size());
      wider.insert(wider.end(), first, first + static_cast<std::ptrdiff_t>(languages_.size()));
      wider.push_back(Span{});
    }
    languages_.push_back(language);
    cells_ = std::move(wider);
    UpdateColumns();
  }
  const std::size_t width = languages_.size();
  std::size_t row = FindRow(key);
  if (text.empty()) {
    if (row == keys_.size()) return;
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row * width);
    first[static_cast<std::ptrdiff_t>(column)] = Span{};
    if (std::all_of(first, first + static_cast<std::ptrdiff_t>(width), [](Span cell) { return cell.size == 0; })) {
      cells_.erase(first, first + static_cast<std::ptrdiff_t>(width));
      keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(row));
    }
    return;
  }
  if (row == keys_.size()) {
    const Span key_span = Append(key);
    const auto place = std::lower_bound(keys_.begin(), keys_.end(), std::string_view(key),
                                        [this](Span span, std::string_view wanted) { return View(span) < wanted; });
    row = static_cast<std::size_t>(place - keys_.begin());
    keys_.insert(place, key_span);
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(row * width), width, Span{});
  }
  cells_[row * width + column] = Append(text);
}

std::string LocalizationTable::Get(std::string_view key) const {
  const std::size_t row = FindRow(key);
  if (row != keys_.size()) {
    const std::size_t first = row * languages_.size();
    for (std::size_t column : {current_column_, fallback_column_}) {
      if (column < languages_.size() && cells_[first + column].size > 0)
        return std::string(View(cells_[first + column]));
    }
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

bool LocalizationTable::Has(std::string_view key) const { return FindRow(key) != keys_.size(); }

bool LocalizationTable::SetCurrentLanguage(std::string_view language) {
  auto it = std::find(languages_.begin(), languages_.end(), language);
  if (it == languages_.end()) return false;
  current_ = *it;
  UpdateColumns();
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
