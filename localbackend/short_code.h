#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tri {

// A leaderboard short code with its partitions: the base name of the leaderboard, then for
// each partition a point, the partition's name, a point and its value. "EventT.Event.3.Temp.5"
// is the partition Event = 3, Temp = 5 of the leaderboard "EventT"; "Level" has none.
struct PartitionedShortCode {
  std::string base;
  std::vector<std::pair<std::string, std::string>> partitions;

  // Nothing for an empty code, an empty part (two points in a row, a point at either end) or a
  // partition name without a value.
  static std::optional<PartitionedShortCode> Parse(std::string_view code);
  std::string ToString() const;
  const std::string* Find(std::string_view partition_name) const;
};

}  // namespace tri
