#include "platform/localization/localization_table.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/text/mapped_file.h"
#include "platform/text/text_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tri {

namespace {

constexpr std::string_view kKeyColumn = "Key";
constexpr std::string_view kFallbackLanguage = "English";

// The tabs in `text`. Every row's cells are counted at every start, and the table is large, so
// sixteen bytes are compared at a time where the processor can.
std::size_t CountTabs(std::string_view text) {
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i tab = _mm_set1_epi8('\t');
  while (text.size() - i >= 16) {
    // Each byte lane counts its tabs up to 255 times before the lanes are summed.
    __m128i lanes = _mm_setzero_si128();
    for (int n = 0; n < 255 && text.size() - i >= 16; ++n, i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, tab));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
  for (; i < text.size(); ++i) count += text[i] == '\t' ? 1 : 0;
  return count;
}

// The first eight bytes of `key` as one number that orders as the bytes do (zero after its
// end), so that sorting the keys compares whole keys only where they begin alike.
std::uint64_t KeyPrefix(std::string_view key) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  }
  return prefix;
}

// The cell `index` (from 0) of `cells`, as written; empty when the row has fewer cells.
std::string_view NthCell(std::string_view cells, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    const std::size_t tab = cells.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  return cells.substr(start, cells.find('\t', start) - start);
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

// The lines that carry content, one at a time, with their numbers in the file, without line-end
// characters. They are taken as they are read, not gathered first: the table is read at every
// start, and a list of its lines would be fresh memory for nothing.
class ContentLines {
 public:
  explicit ContentLines(std::string_view content) : rest_(content) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (rest_.substr(0, kByteOrderMark.size()) == kByteOrderMark) rest_.remove_prefix(kByteOrderMark.size());
  }
  // The next line, or false at the end.
  bool Next(Line& line) {
    while (!rest_.empty()) {
      ++number_;
      const std::size_t end = rest_.find('\n');
      std::string_view text = rest_.substr(0, end);
      rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (IsBlank(text) || text.front() == '#') continue;
      line = {number_, text};
      return true;
    }
    return false;
  }

 private:
  std::string_view rest_;
  std::size_t number_ = 0;
};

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
  MappedFile::Read read = MappedFile::Open(file, kMaxTextsFileBytes);
  if (!read.file) return Report({"localization: cannot read " + file.string() + ": " + read.error}, error);
  return LoadFile(std::move(read.file), file.string(), error);
}

bool LocalizationTable::LoadText(std::string content, const std::string& name, std::string* error) {
  return LoadFile(MappedFile::FromText(std::move(content)), name, error);
}

bool LocalizationTable::LoadFile(std::shared_ptr<const MappedFile> file, const std::string& name, std::string* error) {
  if (!file) file = MappedFile::FromText({});
  const std::string_view content = file->text();
  std::vector<std::string> problems;
  auto report = [&](bool ok) { return Report(problems, error) && ok; };
  auto at = [&](std::size_t line) { return "localization: " + name + ":" + std::to_string(line) + ": "; };

  // The text and, after it, its decoded escapes (never longer than the cells they come from) must
  // be addressable by a span.
  if (content.size() > std::numeric_limits<std::uint32_t>::max() / 2) {
    problems.push_back("localization: " + name + ": the table is too large");
    return report(false);
  }
  ContentLines lines(content);
  Line header_line{};
  if (!lines.Next(header_line)) {
    problems.push_back("localization: " + name + ": no header row");
    return report(false);
  }

  std::vector<std::string> languages;
  std::string_view header = header_line.text;
  const std::size_t header_cells = CountTabs(header) + 1;
  bool header_ok = header_cells > 1;
  for (std::size_t i = 0; header_ok && i < header_cells; ++i) {
    const std::size_t tab = header.find('\t');
    const std::string_view cell = header.substr(0, tab);
    header.remove_prefix(tab == std::string_view::npos ? header.size() : tab + 1);
    if (i == 0) {
      header_ok = cell == kKeyColumn;
      continue;
    }
    header_ok = !cell.empty() && std::find(languages.begin(), languages.end(), cell) == languages.end();
    languages.emplace_back(cell);
  }
  if (!header_ok) {
    problems.push_back(at(header_line.number) +
                       "the header row must be \"Key\" followed by distinct, non-empty language names");
    return report(false);
  }

  // Only each row's key is taken now, and how many cells it has; its cells stay where they are
  // until their language is shown. A key with escapes is decoded after the text, in `decoded`.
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
    Span cells;
    std::size_t line;
  };
  std::vector<Row> rows;
  // Room for more rows than a table of texts has (most of it is never touched, which costs no
  // memory), so that the rows are not moved as they come.
  rows.reserve(content.size() / 64 + 1);
  std::vector<std::pair<std::size_t, std::string>> faults;  // by line
  for (Line line{}; lines.Next(line);) {
    const std::size_t cell_count = CountTabs(line.text) + 1;
    if (cell_count > header_cells) {
      faults.emplace_back(line.number, at(line.number) + std::to_string(cell_count) + " cells, more than the " +
                                           std::to_string(header_cells) + " columns of the header; the row is skipped");
      continue;
    }
    const std::size_t tab = line.text.find('\t');
    const std::string_view key = line.text.substr(0, tab);
    if (key.empty()) {
      faults.emplace_back(line.number, at(line.number) + "the row has no key; it is skipped");
      continue;
    }
    Span cells;
    if (tab != std::string_view::npos) {
      cells = Span{static_cast<std::uint32_t>(line.text.data() + tab + 1 - content.data()),
                   static_cast<std::uint32_t>(line.text.size() - tab - 1)};
    }
    rows.push_back({span_of(key), cells, line.number});
  }

  // The rows by key; of rows with one key, the first in the file is kept.
  // Each key with its row's place in the file, which orders rows of one key as they came.
  struct Order {
    std::uint64_t prefix;
    std::string_view key;
    std::size_t index;
    bool operator<(const Order& other) const {
      if (prefix != other.prefix) return prefix < other.prefix;
      if (key != other.key) return key < other.key;
      return index < other.index;
    }
  };
  std::vector<Order> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string_view key = text_of(rows[i].key);
    order[i] = {KeyPrefix(key), key, i};
  }
  std::sort(order.begin(), order.end());
  std::vector<Span> keys;
  std::vector<Span> row_cells;
  keys.reserve(rows.size());
  row_cells.reserve(rows.size());
  std::size_t kept_line = 0;
  for (const Order& entry : order) {
    const std::string_view key = entry.key;
    const Row& row = rows[entry.index];
    if (!keys.empty() && text_of(keys.back()) == key) {
      faults.emplace_back(row.line, at(row.line) + "the key \"" + Excerpt(key) + "\" was already defined on line " +
                                        std::to_string(kept_line) + "; the row on line " + std::to_string(kept_line) +
                                        " is kept");
      continue;
    }
    keys.push_back(row.key);
    row_cells.push_back(row.cells);
    kept_line = row.line;
  }
  std::stable_sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& fault : faults) problems.push_back(std::move(fault.second));

  columns_.assign(languages.size(), Column{});
  languages_ = std::move(languages);
  file_ = std::move(file);
  text_ = content;
  name_ = name;
  added_ = std::move(decoded);
  keys_ = std::move(keys);
  rowCells_ = std::move(row_cells);
  UpdateColumns();
  return report(true);
}

std::size_t LocalizationTable::FindRow(std::string_view key) const {
  const auto row = std::lower_bound(keys_.begin(), keys_.end(), key,
                                    [this](Span span, std::string_view wanted) { return View(span) < wanted; });
  if (row != keys_.end() && View(*row) == key) return static_cast<std::size_t>(row - keys_.begin());
  // Keys read past a cut of the file are zeros, out of order among the others, which a search by
  // order may then step over: the keys are gone through one by one instead.
  if (!FileCutShort()) return keys_.size();
  return static_cast<std::size_t>(
      std::find_if(keys_.begin(), keys_.end(), [&](Span span) { return View(span) == key; }) - keys_.begin());
}

std::size_t LocalizationTable::LanguageColumn(std::string_view language) const {
  return static_cast<std::size_t>(std::find(languages_.begin(), languages_.end(), language) - languages_.begin());
}

std::string_view LocalizationTable::RawCell(std::size_t row, std::size_t column) const {
  return NthCell(View(rowCells_[row]), column);
}

LocalizationTable::Span LocalizationTable::CellSpan(std::string_view cell) {
  if (cell.empty()) return Span{};
  if (cell.find('\\') == std::string_view::npos) {
    return Span{static_cast<std::uint32_t>(cell.data() - text_.data()), static_cast<std::uint32_t>(cell.size())};
  }
  std::string text;
  AppendUnescaped(cell, text);
  return Append(text);
}

void LocalizationTable::ReadColumn(std::size_t column) {
  if (column >= columns_.size() || columns_[column].read) return;
  std::vector<Span> cells(keys_.size());
  // Cells as written lie in the file's text (rows set at run time have none), so decoding one
  // into `added_` leaves the other views valid.
  for (std::size_t row = 0; row < cells.size(); ++row) cells[row] = CellSpan(RawCell(row, column));
  columns_[column] = Column{true, std::move(cells)};
}

void LocalizationTable::UpdateColumns() {
  current_column_ = LanguageColumn(current_);
  fallback_column_ = LanguageColumn(kFallbackLanguage);
  ReadColumn(current_column_);
  ReadColumn(fallback_column_);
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
    // No row has a text in a language the file did not name.
    languages_.push_back(language);
    columns_.push_back(Column{true, std::vector<Span>(keys_.size())});
    UpdateColumns();
  }
  ReadColumn(column);
  std::size_t row = FindRow(key);
  if (text.empty()) {
    if (row == keys_.size()) return;
    columns_[column].cells[row] = Span{};
    // A row keeps its key while any language has a text for it; a cell as written is empty
    // exactly when its decoded text is.
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (columns_[c].read ? columns_[c].cells[row].size > 0 : !RawCell(row, c).empty()) return;
    }
    const auto at = [row](auto& cells) { return cells.begin() + static_cast<std::ptrdiff_t>(row); };
    keys_.erase(at(keys_));
    rowCells_.erase(at(rowCells_));
    for (Column& each : columns_) {
      if (each.read) each.cells.erase(at(each.cells));
    }
    return;
  }
  if (row == keys_.size()) {
    const Span key_span = Append(key);
    const auto place = std::lower_bound(keys_.begin(), keys_.end(), std::string_view(key),
                                        [this](Span span, std::string_view wanted) { return View(span) < wanted; });
    row = static_cast<std::size_t>(place - keys_.begin());
    const auto at = [row](auto& cells) { return cells.begin() + static_cast<std::ptrdiff_t>(row); };
    keys_.insert(place, key_span);
    rowCells_.insert(at(rowCells_), Span{});
    for (Column& each : columns_) {
      if (each.read) each.cells.insert(at(each.cells), Span{});
    }
  }
  columns_[column].cells[row] = Append(text);
}

bool LocalizationTable::FileCutShort() const {
  if (file_ == nullptr || !file_->cutShort()) return false;
  if (file_->TakeCutShortNotice()) {
    Log("localization: " + name_ + " was cut short while the game runs; the texts past the cut are missing");
  }
  return true;
}

std::string LocalizationTable::Text(Span span) const {
  std::string text(View(span));
  // The file is read first and then asked whether it was found cut short, which that very read
  // may have found. What a read past the cut finds is zeros, and no text holds one.
  if (FileCutShort()) text.resize(std::min(text.find('\0'), text.size()));
  return text;
}

std::string LocalizationTable::Get(std::string_view key) const {
  const std::size_t row = FindRow(key);
  if (row != keys_.size()) {
    for (std::size_t column : {current_column_, fallback_column_}) {
      if (column >= columns_.size() || columns_[column].cells[row].size == 0) continue;
      std::string text = Text(columns_[column].cells[row]);
      if (!text.empty()) return text;
    }
  }
  // The key itself keeps the screen readable; the log names it once so that the missing text
  // is found without flooding the log from a screen that redraws every frame.
  FileCutShort();  // a key read past a cut is not found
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
