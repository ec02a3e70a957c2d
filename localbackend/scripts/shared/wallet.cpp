#include "localbackend/scripts/shared/wallet.h"

#include <algorithm>
#include <string>

#include "platform/text/numbers.h"

namespace tri {

ApiResult<std::int64_t> ChangeBalance(BackendJson& document, std::string_view field, std::int64_t amount) {
  std::int64_t balance = 0;
  const auto stored = document.find(field);
  if (stored != document.end()) {
    const std::optional<std::int64_t> parsed =
        stored->is_string() ? TryParseLong(stored->get_ref<const std::string&>()) : std::nullopt;
    if (!parsed) return ApiError::Field(field, "INVALID");
    balance = *parsed;
  }

  std::int64_t changed = 0;
  if (amount >= 0) {
    // kMaxBalance - amount cannot overflow: both are within range and amount is not negative.
    changed = balance >= kMaxBalance - amount ? std::max(balance, kMaxBalance) : balance + amount;
  } else {
    // -balance is safe once balance is known not to be negative.
    if (balance < 0 || amount < -balance) return ApiError::Field(field, "INSUFFICIENT");
    changed = balance + amount;
  }
  document[std::string(field)] = ToText(changed);
  return changed;
}

}  // namespace tri
