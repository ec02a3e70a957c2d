/*
 * Parses the typed attributes of an event request and keeps the tables that tell which script, job
 * or reset goes by which name. FromJson turns the request's list into values, CheckAttributes
 * holds them against the event's catalogue entry, and a ScriptContext hands them one by one to the
 * handler, which answers with a ScriptResult. A failed read does not stop the handler: the context
 * records the first fault in attribute_error_ and AttributeError reports it. Registrations are
 * refused with a log line and false, leaving the table as it was, whereas DefineLeaderboard
 * overwrites.
 */
#include "localbackend/script_table.h"

#include <algorithm>
#include <type_traits>

#include "localbackend/backend_config.h"
#include "platform/backend/script_data.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/debug_log.h"
#include "protocol/event_catalogue.h"

namespace tri {
namespace {

// KindOf casts the variant's index straight to a kind, so reordering the alternatives of Value
// would mislabel attributes. This stops the build instead.
static_assert(std::is_same_v<std::variant_alternative_t<0, EventAttributes::Value>, std::string> &&
                  std::is_same_v<std::variant_alternative_t<1, EventAttributes::Value>, std::int32_t> &&
                  std::is_same_v<std::variant_alternative_t<2, EventAttributes::Value>, std::int64_t>,
              "a value's index is its AttributeKind");

// The catalogue's kinds are the wire's, in one order, so a kind passes between the two by its
// index.
static_assert(static_cast<int>(events::AttributeKind::Text) == static_cast<int>(wire::ValueKind::Text) &&
                  static_cast<int>(events::AttributeKind::Int) == static_cast<int>(wire::ValueKind::Int) &&
                  static_cast<int>(events::AttributeKind::Long) == static_cast<int>(wire::ValueKind::Long),
              "the catalogue's attribute kinds are not the wire's");

// Relies on the first assertion above: a held std::int32_t has index 1, which is
// AttributeKind::Int.
events::AttributeKind KindOf(const EventAttributes::Value& value) {
  return static_cast<events::AttributeKind>(value.index());
}

// Casting the kind to the wire's enum is sound only because of the second assertion above. Int is
// the one kind whose name takes "an".
std::string WithArticle(events::AttributeKind kind) {
  const std::string_view name = wire::KindName(static_cast<wire::ValueKind>(kind));
  return std::string(kind == events::AttributeKind::Int ? "an " : "a ") + std::string(name);
}

// "attribute Lv is a text, not an int".
std::string WrongKind(std::string_view name, events::AttributeKind given, events::AttributeKind wanted) {
  return "attribute " + std::string(name) + " is " + WithArticle(given) + ", not " + WithArticle(wanted);
}

std::string Missing(std::string_view name) { return "missing attribute " + std::string(name); }

}  // namespace

// --- ScriptResult -------------------------------------------------------------------------------

ScriptResult ScriptResult::Data(BackendJson script_data) { return {true, std::move(script_data)}; }

// The parameter is by value, so the wrapping can move the old document into the new one: the
// string "closed" becomes {"error": "closed"}, while an object passes through untouched.
ScriptResult ScriptResult::Error(BackendJson errors) {
  if (!errors.is_object()) errors = BackendJson{{"error", std::move(errors)}};
  return {false, std::move(errors)};
}

// Builds the object itself, so Error does not wrap it a second time.
ScriptResult ScriptResult::Message(std::string_view message) { return Error(BackendJson{{"error", message}}); }

// --- EventAttributes ----------------------------------------------------------------------------

std::optional<EventAttributes> EventAttributes::FromJson(const BackendJson& list, std::string& error) {
  EventAttributes attributes;
  // A null list counts as an event without attributes, which is a success with an empty set and
  // not a fault.
  if (list.is_null()) return attributes;
  if (!list.is_array()) {
    error = "attributes are not a list";
    return std::nullopt;
  }
  // The first bad entry ends the parse, and the attributes read before it are dropped with the
  // local object.
  for (const BackendJson& entry : list) {
    if (!entry.is_object()) {
      error = "an attribute is not an object";
      return std::nullopt;
    }
    auto name = entry.find("name");
    auto type = entry.find("type");
    auto value = entry.find("value");
    // The comparison with end() has to come first, since the iterator may only be dereferenced
    // once the key is known to exist. An empty name is treated like a missing one.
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
    // An unknown type name gives an empty optional, which equals none of the kinds below and so
    // ends in the "is not a valid" error.
    const std::optional<wire::ValueKind> known = wire::KindByName(kind);
    Value parsed;
    // Declared type and JSON value must agree: type "text" with the value 5 is refused, not
    // converted.
    if (known == wire::ValueKind::Text && value->is_string()) {
      parsed = value->get<std::string>();
    } else if (known == wire::ValueKind::Int && IntOf(*value)) {
      // The braces make the compiler reject a narrowing conversion, and the exact type selects the
      // variant alternative that KindOf later reads back.
      parsed = std::int32_t{*IntOf(*value)};
    } else if (known == wire::ValueKind::Long && LongOf(*value)) {
      parsed = std::int64_t{*LongOf(*value)};
    } else {
      error = "attribute " + attribute_name + " is not a valid " + kind;
      return std::nullopt;
    }
    // A repeated name overwrites the value in place, so names stay unique and keep their first
    // position: Lv=1, Ver=2, Lv=3 ends as Lv=3, Ver=2.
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

// The pointer leads into attributes_, so it is good only while this object lives and its list is
// unchanged.
const EventAttributes::Value* EventAttributes::Find(std::string_view name) const {
  for (const Attribute& attribute : attributes_) {
    if (attribute.name == name) return &attribute.value;
  }
  return nullptr;
}

// Walks the catalogue entry and not the sent list, so with several faults the one reported is the
// first in catalogue order.
std::optional<std::string> CheckAttributes(const events::EventSpec& spec, const EventAttributes& attributes) {
  for (const events::AttributeSpec& wanted : spec.attributes) {
    const EventAttributes::Value* value = attributes.Find(wanted.name);
    if (value == nullptr) {
      if (wanted.presence == events::Presence::Required) return Missing(wanted.name);
      continue;
    }
    const events::AttributeKind given = KindOf(*value);
    // Widening goes one way: an int passes where a long is wanted, but a long is refused for an
    // int even if its number is small.
    const bool widens = given == events::AttributeKind::Int && wanted.kind == events::AttributeKind::Long;
    if (given != wanted.kind && !widens) return WrongKind(wanted.name, given, wanted.kind);
  }
  return std::nullopt;
}

// --- ScriptContext ------------------------------------------------------------------------------

ScriptContext::ScriptContext(std::string player_id, std::string event_key, const EventAttributes& attributes,
                             ServerApi& server, const ScriptTable& scripts)
    : player_id_(std::move(player_id)),
      event_key_(std::move(event_key)),
      attributes_(attributes),
      server_(server),
      scripts_(scripts) {}

// Later faults are dropped, so the client is told of the first one, which may have caused the
// others.
void ScriptContext::Note(std::string message) {
  if (!attribute_error_) attribute_error_ = std::move(message);
}

// Shared body of the six readers. `required` only decides whether an absent attribute is noted; a
// wrong kind is noted either way.
template <typename T>
std::optional<T> ScriptContext::Read(std::string_view name, bool required) {
  const EventAttributes::Value* value = attributes_.Find(name);
  if (value == nullptr) {
    if (required) Note(Missing(name));
    return std::nullopt;
  }
  if (const T* exact = std::get_if<T>(value)) return *exact;
  // Decided at compile time, because the std::string version could not compile a return of an int.
  if constexpr (std::is_same_v<T, std::int64_t>) {
    if (const auto* narrow = std::get_if<std::int32_t>(value)) return *narrow;
  }
  static constexpr events::AttributeKind kWanted = std::is_same_v<T, std::string>    ? events::AttributeKind::Text
                                                   : std::is_same_v<T, std::int32_t> ? events::AttributeKind::Int
                                                                                     : events::AttributeKind::Long;
  Note(WrongKind(name, KindOf(*value), kWanted));
  return std::nullopt;
}

std::optional<std::string> ScriptContext::Text(std::string_view name) { return Read<std::string>(name, true); }
std::optional<std::int32_t> ScriptContext::Int(std::string_view name) { return Read<std::int32_t>(name, true); }
std::optional<std::int64_t> ScriptContext::Long(std::string_view name) { return Read<std::int64_t>(name, true); }
std::optional<std::string> ScriptContext::OptionalText(std::string_view name) { return Read<std::string>(name, false); }
std::optional<std::int32_t> ScriptContext::OptionalInt(std::string_view name) {
  return Read<std::int32_t>(name, false);
}
std::optional<std::int64_t> ScriptContext::OptionalLong(std::string_view name) {
  return Read<std::int64_t>(name, false);
}

// The fallback text appears when a handler calls this although no reader has noted a fault.
ScriptResult ScriptContext::AttributeError() const {
  return ScriptResult::Message(attribute_error_.value_or("invalid attributes"));
}

// --- ScriptTable --------------------------------------------------------------------------------

bool ScriptTable::Register(const events::EventSpec& spec, ScriptHandler handler) {
  // The entry keeps a pointer to the spec, not a copy, so the spec must outlive the table.
  return Add(std::string(spec.key), ScriptEntry{std::move(handler), &spec});
}

bool ScriptTable::Register(std::string key, ScriptHandler handler) {
  // The lookup has to precede the next line, which moves the key away.
  const events::EventSpec* spec = events::Find(key);
  return Add(std::move(key), ScriptEntry{std::move(handler), spec});
}

bool ScriptTable::Add(std::string key, ScriptEntry entry) {
  if (key.empty() || !entry.handler) {
    Log("Backend scripts: refused a registration without a key or a handler");
    return false;
  }
  // The first registration stays in force. The key is moved into the map only after this check and
  // its log line have used it.
  if (handlers_.contains(key)) {
    Log("Backend scripts: event " + key + " has a handler already; the second one is ignored");
    return false;
  }
  handlers_.emplace(std::move(key), std::move(entry));
  return true;
}

// Null for an unknown key. Later registrations leave the pointer valid, since a std::map does not
// move its elements.
const ScriptEntry* ScriptTable::Find(std::string_view key) const {
  auto it = handlers_.find(key);
  return it == handlers_.end() ? nullptr : &it->second;
}

// The views point at the map's own keys and come in sorted order, not in order of registration.
std::vector<std::string_view> ScriptTable::keys() const {
  std::vector<std::string_view> all;
  all.reserve(handlers_.size());
  for (const auto& [key, entry] : handlers_) all.push_back(key);
  return all;
}

const BackendConfig& ScriptTable::KeepConfig(const BackendConfig& config) {
  // Compares addresses, not contents: passing the table's own copy back returns it, while an equal
  // configuration stored elsewhere is copied in as another one.
  const auto kept = std::ranges::find(configs_, &config, &std::shared_ptr<const BackendConfig>::get);
  if (kept != configs_.end()) return **kept;
  // The vector holds shared pointers, so its growth moves the pointers but not the configurations,
  // and references given out earlier stay good.
  return *configs_.emplace_back(std::make_shared<const BackendConfig>(config));
}

const BackendConfig& ScriptTable::KeepConfig(BackendConfig&& config) {
  return *configs_.emplace_back(std::make_shared<const BackendConfig>(std::move(config)));
}

bool ScriptTable::AddDayEndJob(std::string name, DayEndJob job) {
  if (name.empty() || !job) {
    Log("Backend scripts: refused a day-end job without a name or a body");
    return false;
  }
  // Names must be unique because the record of the days a job has run for is kept under its name.
  for (const NamedDayEndJob& existing : day_end_jobs_) {
    if (existing.name == name) {
      Log("Backend scripts: a day-end job named " + name + " exists already; the second one is ignored");
      return false;
    }
  }
  day_end_jobs_.push_back({std::move(name), std::move(job)});
  return true;
}

bool ScriptTable::AddDayEndReset(std::string name, PlayerValuesReset reset) {
  return AddReset(day_end_resets_, std::move(name), std::move(reset));
}

bool ScriptTable::AddSeasonEndReset(std::string name, PlayerValuesReset reset) {
  return AddReset(season_end_resets_, std::move(name), std::move(reset));
}

// `resets` is one of the two member lists and receives the new entry; the name is checked against
// both.
bool ScriptTable::AddReset(std::vector<NamedPlayerValuesReset>& resets, std::string name, PlayerValuesReset reset) {
  if (name.empty() || !reset) {
    Log("Backend scripts: refused a day-end reset without a name or a body");
    return false;
  }
  for (const auto* kind : {&day_end_resets_, &season_end_resets_}) {
    for (const NamedPlayerValuesReset& existing : *kind) {
      if (existing.name == name) {
        Log("Backend scripts: a day-end reset named " + name + " exists already; the second one is ignored");
        return false;
      }
    }
  }
  resets.push_back({std::move(name), std::move(reset)});
  return true;
}

void ScriptTable::DefineLeaderboard(std::string short_code, std::string sort_field, LeaderboardOrder order) {
  for (LeaderboardDefinition& existing : leaderboards_) {
    // Redefining keeps the board's position in the list and replaces its sort field and order
    // together.
    if (existing.shortCode == short_code) {
      existing.sortField = std::move(sort_field);
      existing.order = order;
      return;
    }
  }
  leaderboards_.push_back({std::move(short_code), std::move(sort_field), order});
}

}  // namespace tri
