#include "localbackend/scripts/core/owned_keys.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/text/numbers.h"
#include "protocol/document_keys.h"

namespace tri {

const std::array<OwnedKey, 29> kOwnedKeys{{
    // The one-time gifts: the newbie gift and the code gift of the season.
    {kSavedPlayerValues, doc_keys::ClaimNoob, OwnedKeyRule::RisesOnly},
    {kSavedPlayerValues, doc_keys::ClaimM, OwnedKeyRule::CurrentGiftCode},
    // The share reward, kept by its own store and handed to the load under this key.
    {kSavedPlayerValues, doc_keys::ClaimShare, OwnedKeyRule::BackendOnly},
    // The daily tasks (0 open, 1 done, 2 claimed) and the achievements' levels.
    {kSavedPlayerValues, "DTask", OwnedKeyRule::RisesOnly, true},
    {kSavedTimers, "lvlLogro", OwnedKeyRule::RisesOnly, true},
    // The day's rewarded videos: the counter the backend counts and those the game counts.
    {kSavedPlayerValues, doc_keys::TodayVideo, OwnedKeyRule::RisesOnly},
    {kSavedPlayerValues, doc_keys::TodayVideo1, OwnedKeyRule::RisesOnly},
    {kSavedPlayerValues, doc_keys::TodayVideo2, OwnedKeyRule::RisesOnly},
    {kSavedPlayerValues, doc_keys::TodayVideo3, OwnedKeyRule::RisesOnly},
    // The supporter period, which only the backend's grants move.
    {kSavedPlayerValues, doc_keys::Supporter, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::SupporterX, OwnedKeyRule::BackendOnly},
    // The tutorial's missions live in their own store; a copy in a save would only mislead.
    {kSavedPlayerValues, doc_keys::Tutorial, OwnedKeyRule::BackendOnly},
    // What the rankings read: the fans the backend posts, the level within the curve's range.
    {kSavedPlayerValues, doc_keys::playerFans, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::playerNivel, OwnedKeyRule::GeneralLevel},
    // The avatar's parts and the flag have handlers of their own that check them, and the
    // ranking flags decide which parts are offered.
    {kSavedPlayerValues, doc_keys::Avatar, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::CAvatar, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::AccAvatar, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::FAvatar, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::FacAvatar, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::PAvatar, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::BAvatar, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::FRank1, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::FRank2, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::FRank3, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::playerFlag, OwnedKeyRule::BackendOnly},
    // The event entries' counters: the backend counts the tries and relaxed entries it accepts.
    {kSavedPlayerValues, doc_keys::TryEvent, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::TryEventC, OwnedKeyRule::BackendOnly},
    {kSavedPlayerValues, doc_keys::RelaxCounter, OwnedKeyRule::BackendOnly},
    // The statistics' count of event entries, raised by each accepted entry.
    {kSavedCompletions, doc_keys::EventC, OwnedKeyRule::BackendOnly},
}};

namespace {

bool IsFamilyMember(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
  for (const char c : key.substr(prefix.size())) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A saved value as a whole number, whether the game wrote it as a number or as a text.
std::optional<std::int64_t> WholeNumber(const BackendJson& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) return TryParseLong(value.get_ref<const std::string&>());
  return std::nullopt;
}

bool Accepts(const OwnedKey& owned, const BackendJson& incoming, const BackendJson* stored,
             const OwnedKeyLimits& limits) {
  switch (owned.rule) {
    case OwnedKeyRule::BackendOnly:
      return false;
    case OwnedKeyRule::RisesOnly: {
      const std::optional<std::int64_t> next = WholeNumber(incoming);
      if (!next || *next < 0 || *next > std::numeric_limits<std::int32_t>::max()) return false;
      const std::optional<std::int64_t> before = stored != nullptr ? WholeNumber(*stored) : std::nullopt;
      return !before || *next >= *before;
    }
    case OwnedKeyRule::CurrentGiftCode:
      return !limits.giftCode.empty() && incoming.is_string() &&
             incoming.get_ref<const std::string&>() == limits.giftCode;
    case OwnedKeyRule::GeneralLevel: {
      const std::optional<std::int64_t> level = WholeNumber(incoming);
      return level && *level >= 1 && *level <= limits.maxLevel;
    }
  }
  return false;
}

}  // namespace

const OwnedKey* FindOwnedKey(SavedDocument document, std::string_view key) {
  for (const OwnedKey& owned : kOwnedKeys) {
    if (owned.document != document) continue;
    if (owned.family ? IsFamilyMember(key, owned.key) : key == owned.key) return &owned;
  }
  return nullptr;
}

int DropRefusedOwnedValues(std::array<BackendJson, kSavedDocumentCount>& incoming,
                           const std::array<BackendJson, kSavedDocumentCount>& stored, const OwnedKeyLimits& limits) {
  int dropped = 0;
  for (std::size_t i = 0; i < kSavedDocumentCount; ++i) {
    const auto document = static_cast<SavedDocument>(i);
    std::vector<std::string> refused;
    for (const auto& [key, value] : incoming[i].items()) {
      const OwnedKey* owned = FindOwnedKey(document, key);
      if (owned == nullptr) continue;
      const auto before = stored[i].find(key);
      if (!Accepts(*owned, value, before != stored[i].end() ? &*before : nullptr, limits)) refused.push_back(key);
    }
    for (const std::string& key : refused) incoming[i].erase(key);
    dropped += static_cast<int>(refused.size());
  }
  return dropped;
}

}  // namespace tri
