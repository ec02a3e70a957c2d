/*
 * Loads settings from JSON and lists them for the log, both through one table that pairs each key
 * with a member pointer into Settings. LoadSettings reads the defaults and then the override into
 * the same object, so the second file replaces just the keys it holds. Problems are collected as
 * lines in a shared error list, and loading goes on with the values as they stand.
 */
#include "platform/settings/settings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/text/text_file.h"

namespace tri {

namespace {

enum class Secret { kNo, kYes };

using TextField = std::string Settings::*;
using ListField = std::vector<std::string> Settings::*;

// The alternative held by the variant also tells whether the setting is a text or a list, so a
// table row needs no separate kind.
struct FieldInfo {
  std::string_view name;
  std::variant<TextField, ListField> field;
  // A row that does not say kYes has its value written out in full by DescribeSettings, so a new
  // secret must be marked in the table.
  Secret secret = Secret::kNo;
};

// Every setting with the key it has in the settings files. The key is the field's own name so
// that a file reads like the struct.
const std::vector<FieldInfo>& Fields() {
  // Built on the first call and unchanged afterwards, which keeps the pointers that FindField
  // returns valid.
  static const std::vector<FieldInfo> fields = {
      {"backend", &Settings::backend},
      {"accountPassword", &Settings::accountPassword, Secret::kYes},
      {"privilegedRoleCode", &Settings::privilegedRoleCode},
      {"blockedAccountCode", &Settings::blockedAccountCode},
      {"debugRoleCode", &Settings::debugRoleCode},
      {"pushAppId", &Settings::pushAppId},
      {"rewardedAdUnitId", &Settings::rewardedAdUnitId},
      {"interstitialAdUnitId", &Settings::interstitialAdUnitId},
      {"bannerAdUnitId", &Settings::bannerAdUnitId},
      {"globalChatRoomId", &Settings::globalChatRoomId},
      {"adminChatRoomIds", &Settings::adminChatRoomIds},
      {"ownAdvertsBaseUrl", &Settings::ownAdvertsBaseUrl},
      {"contactMailLink", &Settings::contactMailLink},
      {"groupLinkSpanish", &Settings::groupLinkSpanish},
      {"groupLinkFrench", &Settings::groupLinkFrench},
      {"groupLinkPortuguese", &Settings::groupLinkPortuguese},
      {"groupLinkOther", &Settings::groupLinkOther},
      {"socialPageLinks", &Settings::socialPageLinks},
      {"termsLinkSpanish", &Settings::termsLinkSpanish},
      {"termsLinkEnglish", &Settings::termsLinkEnglish},
      {"privacyLinkSpanish", &Settings::privacyLinkSpanish},
      {"privacyLinkEnglish", &Settings::privacyLinkEnglish},
      {"webSiteLinkSpanish", &Settings::webSiteLinkSpanish},
      {"webSiteLinkEnglish", &Settings::webSiteLinkEnglish},
      {"storePageLink", &Settings::storePageLink},
      {"appStoreLink", &Settings::appStoreLink},
      {"playStoreLink", &Settings::playStoreLink},
      {"helpDocumentsBase", &Settings::helpDocumentsBase},
  };
  return fields;
}

// Gives null for a name not in the table; the match is exact, including upper and lower case.
const FieldInfo* FindField(std::string_view name) {
  for (const auto& info : Fields()) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The parser's own explanation without the text it last read, which may be part of a secret.
std::string ParseReason(const nlohmann::json::parse_error& error) {
  std::string_view what = error.what();
  auto colon = what.find(": ");
  if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
  auto last_read = what.find("; last read");
  if (last_read != std::string_view::npos) what = what.substr(0, last_read);
  return std::string(what);
}

std::string Position(const std::string& text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void Apply(const FieldInfo& info, const nlohmann::json& value, const std::string& file, Settings& settings,
           std::vector<std::string>& errors) {
  if (const auto* text = std::get_if<TextField>(&info.field)) {
    // The kind is tested before get, which would throw on a mismatch; the loop in ReadFile that
    // calls this has no handler around it.
    if (!value.is_string()) {
      errors.push_back("settings: " + file + ": " + Quoted(info.name) + " must be a text; the previous value is kept");
      return;
    }
    settings.*(*text) = value.get<std::string>();
    return;
  }
  auto list = std::get<ListField>(info.field);
  // Every item is checked before anything is assigned, so a list is replaced whole or not at all:
  // ["a", 1] keeps the old list. An empty array passes and clears it.
  bool all_texts = value.is_array();
  if (all_texts) {
    for (const auto& item : value) all_texts = all_texts && item.is_string();
  }
  if (!all_texts) {
    errors.push_back("settings: " + file + ": " + Quoted(info.name) +
                     " must be a list of texts; the previous value is kept");
    return;
  }
  settings.*list = value.get<std::vector<std::string>>();
}

void ReadFile(const std::filesystem::path& path, Settings& settings, std::vector<std::string>& errors) {
  const std::string file = path.string();
  TextFileRead read = ReadTextFile(path, kMaxSettingsFileBytes);
  // An unreadable file adds one error and leaves the settings untouched, so a failed override
  // still leaves the defaults in force.
  if (!read.content) {
    errors.push_back("settings: cannot read " + file + ": " + read.error);
    return;
  }
  const std::string& text = *read.content;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    errors.push_back("settings: " + file + ": malformed JSON at " + Position(text, error.byte) + " (" +
                     ParseReason(error) + ")");
    return;
  } catch (const nlohmann::json::exception&) {
    errors.push_back("settings: " + file + ": malformed JSON");
    return;
  }
  if (!document.is_object()) {
    errors.push_back("settings: " + file + ": expected a JSON object of settings");
    return;
  }
  for (const auto& [name, value] : document.items()) {
    const FieldInfo* info = FindField(name);
    // Only the key is reported, shortened by Excerpt, and never its value: a misspelt key could be
    // carrying a secret.
    if (info == nullptr) {
      errors.push_back("settings: " + file + ": unknown key " + Quoted(Excerpt(name)) + " is ignored");
      continue;
    }
    Apply(*info, value, file, settings, errors);
  }
}

}  // namespace

SettingsLoadResult LoadSettings(const std::filesystem::path& defaults_file,
                                const std::optional<std::filesystem::path>& override_file) {
  SettingsLoadResult result;
  ReadFile(defaults_file, result.settings, result.errors);
  // Runs even when the defaults could not be read. A key in neither file keeps the initial value
  // from the struct, such as "local" for backend.
  if (override_file) ReadFile(*override_file, result.settings, result.errors);
  return result;
}

std::vector<std::string> DescribeSettings(const Settings& settings) {
  std::vector<std::string> lines;
  for (const auto& info : Fields()) {
    std::string value;
    if (const auto* text = std::get_if<TextField>(&info.field)) {
      const std::string& content = settings.*(*text);
      if (info.secret == Secret::kYes) {
        value = content.empty() ? "(not set)" : "(set, hidden)";
      } else {
        value = content;
      }
    } else {
      const auto& items = settings.*std::get<ListField>(info.field);
      // The separator goes before every item but the first, so "a" and "b" give "a, b" and an
      // empty list gives nothing after the equals sign.
      for (std::size_t i = 0; i < items.size(); ++i) value += (i == 0 ? "" : ", ") + items[i];
    }
    lines.push_back(std::string(info.name) + " = " + value);
  }
  return lines;
}

}  // namespace tri
