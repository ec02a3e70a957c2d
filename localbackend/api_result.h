#pragma once

#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

namespace tri {

using BackendJson = nlohmann::ordered_json;

// The errors document of a refused request, as the client receives it under "error". It is
// always an object: {"USERNAME": "TAKEN"}, {"error": "unknown event Foo"}.
struct ApiError {
  BackendJson errors;

  static ApiError Field(std::string_view field, std::string_view code) { return {BackendJson{{field, code}}}; }
  static ApiError Message(std::string_view message) { return {BackendJson{{"error", message}}}; }
};

// A value or the errors document that says why there is none.
template <typename T>
class ApiResult {
 public:
  ApiResult(T value) : state_(std::move(value)) {}
  ApiResult(ApiError error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const { return std::get<0>(state_); }
  T& value() { return std::get<0>(state_); }
  const T* operator->() const { return &value(); }
  const BackendJson& errors() const { return std::get<1>(state_).errors; }
  ApiError error() const { return std::get<1>(state_); }

 private:
  std::variant<T, ApiError> state_;
};

class SqlDatabase;

// {"error": "storage failure: <what the database reported>"}, for a request the database failed.
ApiError StorageError(const SqlDatabase& db);

struct Done {};
using ApiStatus = ApiResult<Done>;

}  // namespace tri
