#include "platform/prefs/prefs_store.h"

#include <limits>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/prefs/prefs_file.h"

namespace tri {

namespace {

template <typename T>
const T* Find(const std::map<std::string, PrefsStore::Value, std::less<>>& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Stores the value; false when the key held that very value already.
template <typename T>
bool Put(std::map<std::string, PrefsStore::Value, std::less<>>& values, std::string_view key, T value) {
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
    return true;
  }
  if (const T* held = std::get_if<T>(&it->second); held != nullptr && *held == value) return false;
  it->second = std::move(value);
  return true;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
  PrefsFileContent content = LoadPrefsFile(file_);
  values_ = std::move(content.values);
  file_unread_ = content.unread;
}

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

void PrefsStore::Changed(std::string_view key) {
  // Before the first save everything is written anyway.
  if (saved_once_ && changed_.find(key) == changed_.end()) changed_.emplace(key);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find<std::string>(values_, key);
  return value != nullptr ? *value : std::string(fallback);
}

// Both integer widths answer both readers: writers of one key disagree about its width, and the
// number is what matters. A long that does not fit an int is not that int, so it reads as the
// default rather than as a truncated number.
std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  if (const auto* value = Find<std::int32_t>(values_, key)) return *value;
  if (const auto* wide = Find<std::int64_t>(values_, key)) {
    if (*wide >= std::numeric_limits<std::int32_t>::min() && *wide <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(*wide);
    }
  }
  return fallback;
}

std::int64_t PrefsStore::GetLong(std::string_view key, std::int64_t fallback) const {
  if (const auto* value = Find<std::int64_t>(values_, key)) return *value;
  if (const auto* narrow = Find<std::int32_t>(values_, key)) return *narrow;
  return fallback;
}

double PrefsStore::GetDouble(std::string_view key, double fallback) const {
  const auto* value = Find<double>(values_, key);
  return value != nullptr ? *value : fallback;
}

bool PrefsStore::GetBool(std::string_view key, bool fallback) const {
  const auto* value = Find<bool>(values_, key);
  return value != nullptr ? *value : fallback;
}

void PrefsStore::SetString(std::string_view key, std::string value) {
  if (Put(values_, key, std::move(value))) Changed(key);
}
void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
  if (Put(values_, key, value)) Changed(key);
}
void PrefsStore::SetLong(std::string_view key, std::int64_t value) {
  if (Put(values_, key, value)) Changed(key);
}
void PrefsStore::SetDouble(std::string_view key, double value) {
  if (Put(values_, key, value)) Changed(key);
}
void PrefsStore::SetBool(std::string_view key, bool value) {
  if (Put(values_, key, value)) Changed(key);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  Changed(key);
  values_.erase(it);
}

void PrefsStore::DeleteAll() {
  for (const auto& [key, value] : values_) Changed(key);
  values_.clear();
}

bool PrefsStore::Save() {
  if (file_.empty()) return true;
  // The file may still hold the last saved state, which this store never read: writing the
  // store over it would lose that state for good.
  if (file_unread_) {
    Log("prefs: not saving the store to " + file_.string() +
        ": the file could not be read when the store was opened, and its saved state is kept");
    return false;
  }
  if (!writer_) writer_ = std::make_unique<PrefsFileWriter>(file_);
  // The first save writes everything, so the file matches memory from then on whatever it
  // held; later saves write what changed since.
  const bool saved = saved_once_ ? writer_->SaveKeys(values_, changed_) : writer_->SaveAll(values_);
  if (!saved) return false;
  saved_once_ = true;
  changed_.clear();
  return true;
}

}  // namespace tri
