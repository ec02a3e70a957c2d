#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void SocialUI::ChangeFriendTab(int tab) {
  if (tab < 1 || tab > 3) return;
  home().handover.tabfriendactive = tab;
  NotBuiltYet("ChangeFriendTab(" + std::to_string(tab) + "): the social list");
}

}  // namespace tri
