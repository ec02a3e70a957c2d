#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void ShopUI::ChangeEquip() { NotBuiltYet("ChangeEquip"); }
void ShopUI::RefreshEquipmentSlots() { NotBuiltYet("EquipmentScroll.OnItemCountChangeRequested"); }

}  // namespace tri
