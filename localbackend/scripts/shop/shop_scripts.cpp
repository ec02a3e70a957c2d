#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/shop/avatar_scripts.h"
#include "localbackend/scripts/shop/equipment_scripts.h"
#include "localbackend/scripts/shop/logo_scripts.h"
#include "localbackend/scripts/shop/market_scripts.h"
#include "localbackend/scripts/shop/purchase_scripts.h"

namespace tri {

// The event scripts of shop, exchange market, equipment and cosmetics. Each event family of this
// folder has a file of its own with one registration function for its handlers, leaderboards and
// day-end jobs; this function calls them in turn.
void RegisterShopScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterEquipmentScripts(scripts, config);
  RegisterAvatarScripts(scripts, config);
  RegisterLogoScripts(scripts, config);
  RegisterPurchaseScripts(scripts, config);
  RegisterMarketScripts(scripts, config);
}

}  // namespace tri
