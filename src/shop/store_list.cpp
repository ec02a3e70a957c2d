#include "shop/store_list.h"

#include <string>

#include "core/not_built_yet.h"

// Stand-ins: each logs that a run reached a list that is not built yet.

namespace tri {

void OneTiendaScroll::Refresh(int tab) { NotBuiltYet("openstore(" + std::to_string(tab) + "): the shop list"); }

}  // namespace tri
