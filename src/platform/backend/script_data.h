#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tri {

// The whole number a JSON value holds, when it fits: an integer, or a double without fraction
// (3.0 gives 3, 3.5 and "3" give no value). Shared by every reader of reply documents.
std::optional<int> IntOf(const nlohmann::ordered_json& value);
std::optional<std::int64_t> LongOf(const nlohmann::ordered_json& value);

// A document of a backend reply (its script data, its errors, a pushed message's data),
// read key by key. A key that is absent, or whose value is of another kind, reads as "no value";
// nothing here throws.
class ScriptData {
 public:
  ScriptData();  // an empty document
  explicit ScriptData(nlohmann::ordered_json doc);

  bool empty() const;
  bool Has(std::string_view key) const;

  std::optional<std::string> GetString(std::string_view key) const;
  // A number that fits a 32-bit int (a whole-valued double counts); otherwise no value.
  std::optional<int> GetInt(std::string_view key) const;
  std::optional<std::int64_t> GetLong(std::string_view key) const;
  std::optional<double> GetNumber(std::string_view key) const;
  std::optional<bool> GetBool(std::string_view key) const;
  std::optional<ScriptData> GetObject(std::string_view key) const;
  // Lists: the elements of the right kind, in order; an absent key gives an empty list.
  std::vector<ScriptData> GetObjectList(std::string_view key) const;
  std::vector<std::string> GetStringList(std::string_view key) const;
  std::vector<int> GetIntList(std::string_view key) const;

  // The document as compact JSON text, for the debug log.
  std::string JSON() const;
  const nlohmann::ordered_json& json() const { return doc_; }

 private:
  const nlohmann::ordered_json* Find(std::string_view key) const;
  nlohmann::ordered_json doc_;
};

}  // namespace tri
