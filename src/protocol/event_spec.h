#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string_view>

// How an event the game sends to the backend's scripts is described: its key, the subsystem
// that sends it, the attributes it carries in send order and how long the game waits for the
// reply. The entries themselves are in events/<subsystem>.h, joined in event_catalogue.h.
namespace tri::events {

// The game's subsystems, in their order; an event belongs to the one whose code sends it.
enum class Subsystem { Core, Home, Training, Shop, Competitions, Rankings, Social };

// The kinds of value an attribute carries, in the order of the wire format's value kinds, so a
// kind passes between the two by its index.
enum class AttributeKind { Text, Int, Long };

enum class Presence { Required, Optional };

struct AttributeSpec {
  std::string_view name;
  AttributeKind kind;
  Presence presence = Presence::Required;
};

struct EventSpec {
  std::string_view key;
  Subsystem subsystem;
  // The attributes in the order the game sets them.
  std::span<const AttributeSpec> attributes;
  // How long the game waits for the reply; none waits as long as the client's default.
  std::optional<std::chrono::milliseconds> timeout;

  // The entry of an attribute by its name, or null.
  constexpr const AttributeSpec* Attribute(std::string_view name) const {
    for (const AttributeSpec& attribute : attributes) {
      if (attribute.name == name) return &attribute;
    }
    return nullptr;
  }
};

}  // namespace tri::events
