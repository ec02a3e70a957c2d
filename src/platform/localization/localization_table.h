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
// tab-separated file: a header row "Key" followed by the language names, then a row per key.
// Languages are named as the game names them ("Spanish", "English", ...).
class LocalizationTable {
 public:
  LocalizationTable();  // empty, current language English

  // Reads the table; returns false with a clear message in `error` when the file is missing or
  // malformed (the table then keeps what it had).
  bool Load(const std::filesystem::path& file, std::string* error = nullptr);
  // Adds or replaces one text (tests and screens that build texts at run time).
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
  // returns the text unchanged. The callback runs once with the translated text.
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
