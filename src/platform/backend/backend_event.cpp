#include "platform/backend/backend_client.h"

#include <type_traits>

namespace tri {

static_assert(std::is_same_v<std::variant_alternative_t<0, BackendEvent::Value>, std::string> &&
                  std::is_same_v<std::variant_alternative_t<1, BackendEvent::Value>, std::int32_t> &&
                  std::is_same_v<std::variant_alternative_t<2, BackendEvent::Value>, std::int64_t>,
              "a value's index is its wire::ValueKind");

// Setting a name a second time replaces its value where it stands, so a request never carries
// two values under one name and the order of first setting is kept.
void BackendEvent::Set(std::string name, Value value) {
  for (auto& attribute : attributes_) {
    if (attribute.name == name) {
      attribute.value = std::move(value);
      return;
    }
  }
  attributes_.push_back({std::move(name), std::move(value)});
}

BackendEvent& BackendEvent::SetString(std::string_view name, std::string value) {
  Set(std::string(name), Value(std::in_place_index<0>, std::move(value)));
  return *this;
}

BackendEvent& BackendEvent::SetInt(std::string_view name, std::int32_t value) {
  Set(std::string(name), Value(std::in_place_index<1>, value));
  return *this;
}

BackendEvent& BackendEvent::SetLong(std::string_view name, std::int64_t value) {
  Set(std::string(name), Value(std::in_place_index<2>, value));
  return *this;
}

BackendEvent& BackendEvent::SetTimeout(std::chrono::milliseconds timeout) {
  timeout_ = timeout;
  return *this;
}

void BackendEvent::Send(BackendClient& client, std::function<void(const BackendReply&)> on_reply) const {
  client.SendEvent(*this, std::move(on_reply));
}

}  // namespace tri
