#include "core/home_ui.h"

namespace tri {

void SocialUI::ChangeFriendTab(int tab) {
  if (tab < 1 || tab > 3) return;
  home().handover.tabfriendactive = tab;
  social.friendScroll->ShowTab(tab);
}

}  // namespace tri
