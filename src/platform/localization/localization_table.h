#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tri {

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
  // such problem.
  bool Load(const std::filesystem::path& file, std::string* error = nullptr);
  // The same for the table's text, read already from the file `name`.
  bool LoadText(std::string_view content, const std::string& name, std::string* error = nullptr);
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
  std::vector<std::string> languages_;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> texts_;  // key -> language -> text
  std::string current_ = "English";
  Translator translator_;
  mutable std::set<std::string, std::less<>> missing_logged_;
};

}  // namespace tri
