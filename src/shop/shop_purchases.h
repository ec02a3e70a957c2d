#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/home_state.h"
#include "platform/backend/script_data.h"
#include "platform/prefs/prefs_store.h"

namespace tri {

class BackendEvent;
class HomeUI;

// The purchase counter the shop keeps under a product id: the product's typed key in the store
// (the three growing products and the daily video counters); 0 for any other id.
int PurchaseCounter(const PrefsStore& prefs, std::string_view product);

// The player values a shop purchase reports ("Dll" of "SeeCandy3"), written as the state save
// writes its documents.
std::string PurchaseSnapshot(const HomeUI& home);

// What a trade moved on the device before the backend answered, so that a refusal can give it
// back: the balance and the amount taken from it (negative for an amount credited to it), the
// spending recorded, a purchase counter raised and a daily task it completed.
struct TradeUndo {
  MaybeText PlayerRecord::*balance = nullptr;
  std::int64_t taken = 0;
  std::int64_t spent = 0;
  int spendingCode = 0;
  std::string counter;
  bool dailyTask = false;
};

// Sends a trade's event. An error reply undoes the trade once (never below 0, never past
// 2^31 − 1), tells the player "BuyFailed", saves the state and calls `after`; a reply without
// error calls `on_success` with its data, then `after`.
void SendTrade(HomeUI& home, const BackendEvent& event, TradeUndo undo,
               std::function<void(const ScriptData& data)> on_success, std::function<void()> after);

// Gives back what `undo` names (the part of a refused trade the device had done).
void UndoTrade(HomeUI& home, const TradeUndo& undo);

}  // namespace tri
