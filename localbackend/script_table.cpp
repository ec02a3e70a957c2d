#include "localbackend/script_table.h"

#include <type_traits>

#include "platform/backend/script_data.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

const char* KindName(const EventAttributes::Value& value) {
  static constexpr const char* kNames[] = {"text", "int", "long"};
  return kNames[value.index()];
}

}  // namespace

// --- ScriptResult -------------------------------------------------------------------------------

ScriptResult ScriptResult::Data(BackendJson script_data) { return {true, std::move(script_data)}; }

ScriptResult ScriptResult::Error(BackendJson errors) {
  if (!errors.is_object()) errors = BackendJson{{"error", std::move(errors)}};
  return {false, std::move(errors)};
}

ScriptResult ScriptResult::Message(std::string_view message) { return Error(BackendJson{{"error", message}}); }

// --- EventAttributes ----------------------------------------------------------------------------

std::optional<EventAttributes> EventAttributes::FromJson(const BackendJson& list, std::string& error) {
  EventAttributes attributes;
  if (list.is_null()) return attributes;
  if (!list.is_array()) {
    error = "attributes are not a list";
    return std::nullopt;
  }
  for (const BackendJson& entry : list) {
    if (!entry.is_object()) {
      error = "an attribute is not an object";
      return std::nullopt;
    }
    auto name = entry.find("name");
    auto type = entry.find("type");
    auto value = entry.find("value");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      error = "an attribute has no name";
      return std::nullopt;
    }
    const std::string& attribute_name = name->get_ref<const std::string&>();
    if (type == entry.end() || !type->is_string() || value == entry.end()) {
      error = "attribute " + attribute_name + " has no type or no value";
      return std::nullopt;
    }
    const std::string& kind = type->get_ref<const std::string&>();
    Value parsed;
    if (kind == "text" && value->is_string()) {
      parsed = value->get<std::string>();
    } else if (kind == "int" && IntOf(*value)) {
      parsed = std::int32_t{*IntOf(*value)};
    } else if (kind == "long" && LongOf(*value)) {
      parsed = std::int64_t{*LongOf(*value)};
    } else {
      error = "attribute " + attribute_name + " is not a valid " + kind;
      return std::nullopt;
    }
    bool replaced = false;
    for (Attribute& existing : attributes.attributes_) {
      if (existing.name == attribute_name) {
        existing.value = std::move(parsed);
        replaced = true;
        break;
      }
    }
    if (!replaced) attributes.attributes_.push_back({attribute_name, std::move(parsed)});
  }
  return attributes;
}

const EventAttributes::Value* EventAttributes::Find(std::string_view name) const {
  for (const Attribute& attribute : attributes_) {
    if (attribute.name == name) return &attribute.value;
  }
  return nullptr;
}

// --- ScriptContext ------------------------------------------------------------------------------

ScriptContext::ScriptContext(std::string player_id, std::string event_key, const EventAttributes& attributes,
                             ServerApi& server)
    : player_id_(std::move(player_id)), event_key_(std::move(event_key)), attributes_(attributes), server_(server) {}

void ScriptContext::Note(std::string message) {
  if (!attribute_error_) attribute_error_ = std::move(message);
}

template <typename T>
std::optional<T> ScriptContext::Read(std::string_view name, bool required) {
  const EventAttributes::Value* value = attributes_.Find(name);
  if (value == nullptr) {
    if (required) Note("missing attribute " + std::string(name));
    return std::nullopt;
  }
  if (const T* exact = std::get_if<T>(value)) return *exact;
  if constexpr (std::is_same_v<T, std::int64_t>) {
    if (const auto* narrow = std::get_if<std::int32_t>(value)) return *narrow;
  }
  static constexpr const char* kWanted = std::is_same_v<T, std::string>    ? "text"
                                         : std::is_same_v<T, std::int32_t> ? "int"
                                                                           : "long";
  const char* given = KindName(*value);
  const char* article = given[0] == 'i' ? "an " : "a ";
  Note("attribute " + std::string(name) + " is " + article + given + ", not " +
       (kWanted[0] == 'i' ? "an " : "a ") + kWanted);
  return std::nullopt;
}

std::optional<std::string> ScriptContext::Text(std::string_view name) { return Read<std::string>(name, true); }
std::optional<std::int32_t> ScriptContext::Int(std::string_view name) { return Read<std::int32_t>(name, true); }
std::optional<std::int64_t> ScriptContext::Long(std::string_view name) { return Read<std::int64_t>(name, true); }
std::optional<std::string> ScriptContext::OptionalText(std::string_view name) {
  return Read<std::string>(name, false);
}
std::optional<std::int32_t> ScriptContext::OptionalInt(std::string_view name) {
  return Read<std::int32_t>(name, false);
}
std::optional<std::int64_t> ScriptContext::OptionalLong(std::string_view name) {
  return Read<std::int64_t>(name, false);
}

ScriptResult ScriptContext::AttributeError() const {
  return ScriptResult::Message(attribute_error_.value_or("invalid attributes"));
}

// --- ScriptTable --------------------------------------------------------------------------------

bool ScriptTable::Register(std::string key, ScriptHandler handler) {
  if (key.empty() || !handler) {
    Log("Backend scripts: refused a registration without a key or a handler");
    return false;
  }
  if (handlers_.contains(key)) {
    Log("Backend scripts: event " + key + " has a handler already; the second one is ignored");
    return false;
  }
  handlers_.emplace(std::move(key), std::move(handler));
  return true;
}

const ScriptHandler* ScriptTable::Find(std::string_view key) const {
  auto it = handlers_.find(key);
  return it == handlers_.end() ? nullptr : &it->second;
}

void ScriptTable::DefineLeaderboard(std::string short_code, std::string sort_field, LeaderboardOrder order) {
  for (LeaderboardDefinition& existing : leaderboards_) {
    if (existing.shortCode == short_code) {
      existing.sortField = std::move(sort_field);
      existing.order = order;
      return;
    }
  }
  leaderboards_.push_back({std::move(short_code), std::move(sort_field), order});
}

}  // namespace tri
