/*
 * Reads typed values out of a JSON document, giving no value or an empty list where the content
 * does not fit. The getters look the key up with Find and check the value's kind before
 * converting, because the JSON library throws on a conversion from the wrong kind. Single integers
 * and integer lists share WholeNumber, so the same range and fraction rules apply to both.
 */
#include "platform/backend/script_data.h"

#include <cmath>
#include <limits>

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// A whole number that fits `Int`, from any of the three number kinds JSON values come in. A
// double counts only when it has no fraction, so 3.0 reads as 3 and 3.5 reads as nothing.
template <typename Int>
std::optional<Int> WholeNumber(const Json& value) {
  // Unsigned values must be tested first, because is_number_integer is true for them as well. Read
  // as signed, 2^63 would turn negative and pass the range check for a 64-bit result. For int,
  // 3000000000 exceeds 2147483647 and gives no value.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
    return static_cast<Int>(u);
  }
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max()) return std::nullopt;
    return static_cast<Int>(n);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // NaN and the infinities are refused here, and the range is checked before the cast, since
    // casting a double that does not fit the integer type is undefined.
    if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
    // The upper bound is exclusive: max()+1 is exactly representable as a double, max() may not be.
    constexpr double lower = static_cast<double>(std::numeric_limits<Int>::min());
    // For int this is 2147483648.0, so 2147483647.0 is accepted and 2147483648.0 is not.
    constexpr double upper = -lower;
    if (d < lower || d >= upper) return std::nullopt;
    return static_cast<Int>(d);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> IntOf(const Json& value) { return WholeNumber<int>(value); }

std::optional<std::int64_t> LongOf(const Json& value) { return WholeNumber<std::int64_t>(value); }

ScriptData::ScriptData() : doc_(Json::object()) {}

// Any kind of JSON value is accepted; one that is not an object behaves as a document without
// keys.
ScriptData::ScriptData(Json doc) : doc_(std::move(doc)) {}

bool ScriptData::empty() const { return !doc_.is_object() || doc_.empty(); }

// A key holding null counts as present, although the typed getters give no value for it.
bool ScriptData::Has(std::string_view key) const { return Find(key) != nullptr; }

// The result points into doc_, so it is valid only while the document stays unchanged.
const Json* ScriptData::Find(std::string_view key) const {
  if (!doc_.is_object()) return nullptr;
  auto it = doc_.find(std::string(key));
  return it == doc_.end() ? nullptr : &*it;
}

std::optional<std::string> ScriptData::GetString(std::string_view key) const {
  const Json* value = Find(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<int> ScriptData::GetInt(std::string_view key) const {
  const Json* value = Find(key);
  if (value == nullptr) return std::nullopt;
  return IntOf(*value);
}

std::optional<std::int64_t> ScriptData::GetLong(std::string_view key) const {
  const Json* value = Find(key);
  if (value == nullptr) return std::nullopt;
  return LongOf(*value);
}

std::optional<double> ScriptData::GetNumber(std::string_view key) const {
  const Json* value = Find(key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  // Integers are converted too; beyond 2^53 the result may be rounded.
  return value->get<double>();
}

std::optional<bool> ScriptData::GetBool(std::string_view key) const {
  const Json* value = Find(key);
  if (value == nullptr || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<ScriptData> ScriptData::GetObject(std::string_view key) const {
  const Json* value = Find(key);
  if (value == nullptr || !value->is_object()) return std::nullopt;
  // The nested object is copied, so the result does not depend on this document's lifetime.
  return ScriptData(*value);
}

std::vector<ScriptData> ScriptData::GetObjectList(std::string_view key) const {
  std::vector<ScriptData> list;
  const Json* value = Find(key);
  if (value == nullptr || !value->is_array()) return list;
  for (const Json& element : *value) {
    // Elements of another kind are skipped, so positions in the result may differ from those in
    // the array.
    if (element.is_object()) list.emplace_back(element);
  }
  return list;
}

std::vector<std::string> ScriptData::GetStringList(std::string_view key) const {
  std::vector<std::string> list;
  const Json* value = Find(key);
  if (value == nullptr || !value->is_array()) return list;
  for (const Json& element : *value) {
    if (element.is_string()) list.push_back(element.get<std::string>());
  }
  return list;
}

std::vector<int> ScriptData::GetIntList(std::string_view key) const {
  std::vector<int> list;
  const Json* value = Find(key);
  if (value == nullptr || !value->is_array()) return list;
  for (const Json& element : *value) {
    if (auto n = IntOf(element)) list.push_back(*n);
  }
  return list;
}

std::string ScriptData::JSON() const {
  // A reply may carry text that is not valid UTF-8; the log gets a replacement character
  // rather than an exception.
  return doc_.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tri
