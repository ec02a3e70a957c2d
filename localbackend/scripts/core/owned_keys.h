#pragma once

#include <array>
#include <string>
#include <string_view>

#include "localbackend/api_result.h"
#include "localbackend/scripts/core/state_store.h"

namespace tri {

// The values of a player's saved state that decide a grant or a rank. The device keeps its
// balances and sends them with every state save; these it may not decide: the backend writes
// them itself, or lets a save move them only the way honest play does.
enum class OwnedKeyRule {
  // Only the backend writes it; a save's value is dropped.
  BackendOnly,
  // A save may raise it, never lower it (a claim marker, a day's counter: the backend resets
  // them at the day's end). A value that is no whole number from 0 to 2^31 - 1 is dropped.
  RisesOnly,
  // A save may write only the code of the configuration's current code gift.
  CurrentGiftCode,
  // A save may write only a general level from 1 to the configuration's highest level.
  GeneralLevel,
};

struct OwnedKey {
  SavedDocument document;
  std::string_view key;
  OwnedKeyRule rule;
  // A family: the key followed by a decimal number ("DTask0", "DTask10").
  bool family = false;
};

// The one list of the keys the backend owns.
extern const std::array<OwnedKey, 29> kOwnedKeys;

// What the rules compare a saved value with.
struct OwnedKeyLimits {
  std::string giftCode;  // the current code gift's code; empty when there is none
  int maxLevel = 99;
};

// The entry of `key` in `document`, or nullptr when the backend leaves the key to the device.
const OwnedKey* FindOwnedKey(SavedDocument document, std::string_view key);

// Drops from each incoming document the owned values its rule refuses, so that merging what is
// left over the stored documents keeps the backend's values. Returns how many were dropped.
int DropRefusedOwnedValues(std::array<BackendJson, kSavedDocumentCount>& incoming,
                           const std::array<BackendJson, kSavedDocumentCount>& stored, const OwnedKeyLimits& limits);

}  // namespace tri
