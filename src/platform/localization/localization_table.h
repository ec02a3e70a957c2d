#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tri {

class MappedFile;

// The localisation table: one text per key and language. The table is read from one
// tab-separated UTF-8 file: a header row "Key" followed by the language names, then a row per key
// with one cell per language in header order. An empty cell, or a cell left off the end of a
// short row, means the key has no text in that language. In cells, "\n", "\t" and "\\" stand
// for a line break, a tab and a backslash. Lines starting with "#" are comments; blank lines are
// skipped. Languages are named as the game names them ("Spanish", "English", ...).
class LocalizationTable {
 public:
  LocalizationTable();  // empty, current language English

  // Reads the table, replacing what it had. A missing file or a malformed header row leaves the
  // table as it was. A faulty row (more cells than the header, no key, a key seen before) is
  // skipped and the rest is read, so one bad row does not blank every screen. Returns false when
  // anything was wrong; the problems, one line each naming the file's line, go to `error`, or to
  // the debug log when `error` is null.
  // A file that cannot be read (a folder, no permission, larger than kMaxTextsFileBytes) is one
  // such problem. The file is mapped (MappedFile), not copied.
  bool Load(const std::filesystem::path& file, std::string* error = nullptr);
  // The same for the table's text, read already from the file `name`. The table keeps the text
  // and its texts point into it, so a caller that has the text in a string moves it in.
  bool LoadText(std::string content, const std::string& name, std::string* error = nullptr);
  // The same for a file opened already, which the table and its copies then hold. Should the
  // file be cut short while it is held, the texts past the cut are missing (their keys are
  // shown), and the debug log says so once.
  bool LoadFile(std::shared_ptr<const MappedFile> file, const std::string& name, std::string* error = nullptr);
  // Adds or replaces one text (tests and screens that build texts at run time); an empty text
  // removes it. A language the table did not have is added to its languages.
  void Set(const std::string& key, const std::string& language, std::string text);

  // The text for `key` in the current language; a missing text falls back to English, then to
  // the key itself (logged once per key).
  std::string Get(std::string_view key) const;
  bool Has(std::string_view key) const;

  const std::string& currentLanguage() const { return current_; }
  // Sets the current language by name; false (and unchanged) for a language the table lacks.
  bool SetCurrentLanguage(std::string_view language);
  const std::vector<std::string>& languages() const { return languages_; }

  // Machine translation of a chat text into a language (two-letter code); the local hook
  // returns the text unchanged. The callback runs once with the translated text, and it may run
  // inside TranslateChat itself (the local hook does so): a caller that must not be re-entered
  // posts its follow-up to a later frame itself.
  using Translator = std::function<void(const std::string& text, const std::string& target_code,
                                        std::function<void(std::string)> done)>;
  void SetTranslator(Translator translator);
  void TranslateChat(const std::string& text, const std::string& target_code,
                     std::function<void(std::string)> done) const;

 private:
  // A piece of the table's texts: of the file's text, or after it of `added_`. The table is read
  // at every start, so it is kept flat: the file's text itself holds the keys and texts, the few
  // escaped cells are decoded into `added_`, and a text is where it lies, which stays true when
  // `added_` grows or the table is copied.
  struct Span {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
  };
  // One language's texts, row by row. The start shows one language only, so a language's cells
  // are found in the rows when it is first shown (or set), not when the table is read: `read`
  // tells whether they have been.
  struct Column {
    bool read = false;
    std::vector<Span> cells;  // empty span: no text
  };
  static std::string_view Piece(std::string_view text, std::string_view added, Span span) {
    return span.offset < text.size() ? text.substr(span.offset, span.size)
                                     : added.substr(span.offset - text.size(), span.size);
  }
  std::string_view View(Span span) const { return Piece(text_, added_, span); }
  std::string Text(Span span) const;                // as shown: what was read past a cut of the file is left off
  bool FileCutShort() const;                        // and the first to see it logs it
  std::size_t FindRow(std::string_view key) const;  // the row of `key` in keys_, or keys_.size()
  std::size_t LanguageColumn(std::string_view language) const;          // or languages_.size()
  std::string_view RawCell(std::size_t row, std::size_t column) const;  // as written in the file
  void ReadColumn(std::size_t column);
  void UpdateColumns();
  Span Append(std::string_view text);
  Span CellSpan(std::string_view cell);  // where the text of a cell as written lies, decoded if need be

  std::vector<std::string> languages_;
  std::shared_ptr<const MappedFile> file_;  // holds text_
  std::string_view text_;                   // the file's text
  std::string name_;                        // the file's name
  std::string added_;                       // decoded cells, then texts set at run time
  std::vector<Span> keys_;                  // sorted by their text
  std::vector<Span> rowCells_;   // per row, the cells after its key as written; empty for a row set at run time
  std::vector<Column> columns_;  // one per language, in the order of languages_
  std::size_t current_column_ = 0;
  std::size_t fallback_column_ = 0;
  std::string current_ = "English";
  Translator translator_;
  mutable std::set<std::string, std::less<>> missing_logged_;
};

}  // namespace tri
