#pragma once

namespace tri {

// What the shop, market, equipment and avatar screens keep on the state holder (as
// `HomeUI::shop`): their caches, flags, hand-over values and screen pointers.
struct ShopState {};

}  // namespace tri
