#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void HomeUI::LoadExits(bool resume) { NotBuiltYet(resume ? "LoadExits(true)" : "LoadExits(false)"); }

}  // namespace tri
