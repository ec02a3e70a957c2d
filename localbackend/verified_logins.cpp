/*
 * Remembers passed logins as keyed hashes, in a map for lookup and a list for age. Accepts and
 * Remember compute their hashes before taking mutex_, so the lock covers just the lookup and the
 * update. The map and the list change together under that lock, and each map key views a string
 * inside a list node.
 */
#include "localbackend/verified_logins.h"

#include <openssl/crypto.h>
#include <sys/random.h>

#include "platform/engine/debug_log.h"

namespace tri {
namespace {

constexpr std::size_t kVerifiedLoginKeyBytes = 32;

// Each field with its length before it, so that no two records run together into one text.
void AppendRecordField(std::string& out, std::string_view field) {
  // "ab" and "c" become "2:ab1:c", while "a" and "bc" become "1:a2:bc".
  out += std::to_string(field.size());
  out += ':';
  out += field;
}

}  // namespace

VerifiedLoginCache::VerifiedLoginCache(std::size_t capacity) : capacity_(capacity) {
  if (capacity_ == 0) return;
  key_.assign(kVerifiedLoginKeyBytes, '\0');
  // Without a key nobody could tell a guessed tag from a right one, so no key, no cache: every
  // login then hashes in full, which is only slower.
  if (getrandom(key_.data(), key_.size(), 0) != static_cast<ssize_t>(key_.size())) {
    Log("backend: no random key for the verified logins; every login checks its password in full");
    key_.clear();
    // A zero capacity makes Accepts, Remember and Forget return before they use the empty key.
    capacity_ = 0;
  }
}

Sha256Digest VerifiedLoginCache::RecordPrint(const PasswordHash& stored) const {
  std::string record = "record:";
  AppendRecordField(record, stored.saltHex);
  AppendRecordField(record, stored.hashHex);
  AppendRecordField(record, std::to_string(stored.iterations));
  return HmacSha256(key_, record);
}

Sha256Digest VerifiedLoginCache::PasswordTag(const Sha256Digest& record, std::string_view password) const {
  std::string message = "password:";
  // The digest has a fixed size, so the password can follow it without a length. The differing
  // prefixes keep the two kinds of hash apart under one key.
  message.append(reinterpret_cast<const char*>(record.data()), record.size());
  message += password;
  return HmacSha256(key_, message);
}

bool VerifiedLoginCache::Accepts(std::string_view player_id, const PasswordHash& stored, std::string_view password) {
  if (capacity_ == 0) return false;
  const Sha256Digest record = RecordPrint(stored);
  const Sha256Digest tag = PasswordTag(record, password);
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(player_id);
  if (found == entries_.end()) return false;
  const auto entry = found->second;
  if (entry->record != record) {
    // Made against a record the account no longer holds: it can never match again.
    entries_.erase(found);
    order_.erase(entry);
    return false;
  }
  // Compares in constant time. On a mismatch the entry stays, so a mistyped password does not cost
  // the player the next quick login.
  if (CRYPTO_memcmp(entry->password.data(), tag.data(), tag.size()) != 0) return false;
  // Splicing relinks the node without copying it, so the map's iterator and key stay valid.
  order_.splice(order_.begin(), order_, entry);
  return true;
}

void VerifiedLoginCache::Remember(std::string_view player_id, const PasswordHash& stored, std::string_view password) {
  if (capacity_ == 0) return;
  const Sha256Digest record = RecordPrint(stored);
  const Sha256Digest tag = PasswordTag(record, password);
  std::lock_guard lock(mutex_);
  if (const auto found = entries_.find(player_id); found != entries_.end()) {
    found->second->record = record;
    found->second->password = tag;
    order_.splice(order_.begin(), order_, found->second);
    return;
  }
  if (entries_.size() >= capacity_) {
    // The map entry goes first, as its key views the id inside the node about to be destroyed.
    entries_.erase(order_.back().playerId);
    order_.pop_back();
  }
  order_.push_front(Entry{std::string(player_id), record, tag});
  // The key must view the id stored in the node, since the caller's player_id may not outlive the
  // call.
  entries_.emplace(order_.front().playerId, order_.begin());
}

void VerifiedLoginCache::Forget(std::string_view player_id) {
  if (capacity_ == 0) return;
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(player_id);
  if (found == entries_.end()) return;
  const auto entry = found->second;
  entries_.erase(found);
  order_.erase(entry);
}

std::size_t VerifiedLoginCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace tri
