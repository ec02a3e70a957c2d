#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void SocialUI::ClaimAllMails() { NotBuiltYet("ClaimAllMails"); }

}  // namespace tri
