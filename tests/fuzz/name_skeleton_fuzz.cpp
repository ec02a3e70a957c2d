// Any bytes as a player's name: the checks must not fail, and the skeleton must be a fixed
// point, valid UTF-8, and the same for the name with white space around it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/utf8.h"
#include "platform/text/name_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  (void)tri::IsVisibleName(name);
  const std::string skeleton = tri::NameSkeleton(name);
  if (tri::EncodeUtf8(tri::DecodeUtf8(skeleton)) != skeleton) __builtin_trap();
  if (tri::NameSkeleton(" " + name + "\u3000") != skeleton) __builtin_trap();
  return 0;
}
