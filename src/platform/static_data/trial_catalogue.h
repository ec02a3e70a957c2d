#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tri {

// The ids of the trials a trial catalogue ships ("idTrial" of every "Trial" element), in
// document order, for a reader that needs no more of the records than which trials exist.
struct TrialIdsRead {
  std::vector<int> ids;
  std::string error;  // empty when the document was read
  bool ok() const { return error.empty(); }
};

// A document that is not well-formed, or an id that is no whole number, is an error naming the
// document; a trial without an id is left out.
TrialIdsRead ReadTrialIds(std::string_view document_name, std::string_view text);

}  // namespace tri
