/*
 * Splits a dotted code into a base and name-value pairs, joins them back in the same order, and
 * looks values up by name.
 */
#include "localbackend/short_code.h"

namespace tri {

std::optional<PartitionedShortCode> PartitionedShortCode::Parse(std::string_view code) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t point = code.find('.', start);
    parts.push_back(code.substr(start, point == std::string_view::npos ? std::string_view::npos : point - start));
    if (point == std::string_view::npos) break;
    start = point + 1;
  }
  // A base plus whole pairs makes an odd count: "EventT.Event" has two parts and is refused.
  if (parts.size() % 2 == 0) return std::nullopt;
  for (std::string_view part : parts) {
    if (part.empty()) return std::nullopt;
  }
  PartitionedShortCode parsed;
  parsed.base = std::string(parts[0]);
  for (std::size_t i = 1; i < parts.size(); i += 2) {
    parsed.partitions.emplace_back(std::string(parts[i]), std::string(parts[i + 1]));
  }
  return parsed;
}

std::string PartitionedShortCode::ToString() const {
  std::string code = base;
  for (const auto& [name, value] : partitions) {
    code += '.';
    code += name;
    code += '.';
    code += value;
  }
  return code;
}

// The first match wins when a name repeats. The pointer refers into partitions, so changing that
// vector can invalidate it.
const std::string* PartitionedShortCode::Find(std::string_view partition_name) const {
  for (const auto& [name, value] : partitions) {
    if (name == partition_name) return &value;
  }
  return nullptr;
}

}  // namespace tri
