#pragma once

#include <cstddef>

namespace tri {

// The longest chat message, in code points: the game sends none longer and the backend refuses
// one that is.
inline constexpr std::size_t kMaxChatMessageLength = 512;

}  // namespace tri
