#pragma once

namespace tri {

// What the mail, friends and chat screens keep on the state holder (as `HomeUI::social`):
// their caches, flags, hand-over values and screen pointers.
struct SocialState {};

}  // namespace tri
