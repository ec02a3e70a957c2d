#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "localbackend/password_hash.h"
#include "localbackend/sha256.h"

namespace tri {

// The logins whose password passed the full hash check, so that a returning player's next login
// costs two keyed fast hashes and not the stored record's rounds. For each account it keeps a
// fingerprint of the stored record the password matched (salt, hash and rounds) and a keyed hash
// of that password, both under a random key made with the cache and never written anywhere. A
// login is accepted here only with the same password against the same unchanged record; anything
// else (no entry, a record changed since, another password) is left to the full check, so a wrong
// password always costs the full hash and the cache never speeds up guessing.
//
// At most `capacity` accounts, the least recently used going first; 0 keeps none. Safe to share
// between the threads of one process; it lives only as long as the process.
class VerifiedLoginCache {
 public:
  explicit VerifiedLoginCache(std::size_t capacity);
  VerifiedLoginCache(const VerifiedLoginCache&) = delete;
  VerifiedLoginCache& operator=(const VerifiedLoginCache&) = delete;

  // Whether `password` is the one that passed the full check for `player_id` against `stored`.
  // An entry made against another record is dropped.
  bool Accepts(std::string_view player_id, const PasswordHash& stored, std::string_view password);
  // After the full check of `password` against `stored` passed for `player_id`.
  void Remember(std::string_view player_id, const PasswordHash& stored, std::string_view password);
  // The account's password changed or the account went: its entry goes with it.
  void Forget(std::string_view player_id);

  std::size_t capacity() const { return capacity_; }
  std::size_t size() const;

 private:
  struct Entry {
    std::string playerId;
    Sha256Digest record;
    Sha256Digest password;
  };
  Sha256Digest RecordPrint(const PasswordHash& stored) const;
  Sha256Digest PasswordTag(const Sha256Digest& record, std::string_view password) const;

  std::size_t capacity_;
  std::string key_;
  mutable std::mutex mutex_;
  std::list<Entry> order_;  // the most recently used first
  // Keys view the ids held in order_'s entries, whose nodes never move.
  std::unordered_map<std::string_view, std::list<Entry>::iterator> entries_;
};

}  // namespace tri
