#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace tri {

class PrefsFileWriter;

// The device key-value store: typed values (string, int, long, double, bool) under
// case-sensitive keys, kept in memory and written to the data folder by Save().
//
// A numeric key is one number whatever width wrote it: a value stored as int reads back through
// GetLong and a long through GetInt (a long outside the int range reads as the default). Reads
// name a default returned for an absent key or a value of another kind.
class PrefsStore {
 public:
  // Opens the store kept in `file`. A missing file is an empty store; a damaged or unreadable
  // one is logged and also gives an empty store (the damaged file is kept aside, not lost; an
  // unreadable one stays in place and this store never saves over it).
  explicit PrefsStore(std::filesystem::path file);
  // An in-memory store that Save() does not persist (for tests that need no file).
  PrefsStore();
  ~PrefsStore();
  PrefsStore(PrefsStore&&) noexcept;
  PrefsStore& operator=(PrefsStore&&) noexcept;

  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0) const;
  double GetDouble(std::string_view key, double fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, std::int32_t value);
  void SetLong(std::string_view key, std::int64_t value);
  void SetDouble(std::string_view key, double value);
  void SetBool(std::string_view key, bool value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  std::size_t size() const { return values_.size(); }

  // Writes the store atomically: a crash or kill during the save leaves the previously saved
  // state whole. The first save of a store writes every key; later ones only the keys set or
  // deleted since the last successful save, on the connection the first one opened. Returns
  // false (and logs) when the write failed, or when the file could not be read at opening and
  // is therefore kept as it is; memory is unchanged, and the next save writes the same changes.
  bool Save();

  using Value = std::variant<std::string, std::int32_t, std::int64_t, double, bool>;
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 private:
  void Changed(std::string_view key);

  std::filesystem::path file_;
  bool file_unread_ = false;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;  // set or deleted since the last save
  bool saved_once_ = false;                     // the file holds all of values_ but changed_
  std::unique_ptr<PrefsFileWriter> writer_;
};

}  // namespace tri
