#pragma once

#include <cstddef>

namespace tri {

// How many pieces of equipment a player may keep, worn and stored together: the game refuses a
// claim of new pieces once they fill it, and so does the backend, whatever the device showed.
// The storage improvement is at this position of the improvement levels list.
inline constexpr std::size_t kEquipmentStorageImprovement = 22;

constexpr int EquipmentStorageCapacity(int storage_level, bool supporter) {
  return 20 + 4 * storage_level + (supporter ? 4 : 0);
}

}  // namespace tri
