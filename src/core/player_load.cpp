#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void HomeUI::LoadData(bool newacc) { NotBuiltYet(newacc ? "LoadData(true)" : "LoadData(false)"); }

}  // namespace tri
