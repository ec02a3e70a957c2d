#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void SocialUI::ChangeFriendTab(int tab) {
  if (tab < 1 || tab > 3) return;
  home().handover.tabfriendactive = tab;
  social.friendScroll->ShowTab(tab);
}

void SocialUI::RequestFriend() { NotBuiltYet("RequestFriend(" + social.OPID + ")"); }
void SocialUI::DeleteFriend() { NotBuiltYet("DeleteFriend(" + social.OPID + ")"); }

}  // namespace tri
