#include "core/home_ui.h"

namespace tri {

// A trial id without a record gives a fresh record with the defaults (trial type 0), which is
// not added to the catalogue, so callers need not test for none.
std::shared_ptr<TrialManager> TrainingUI::getTrial(int id_trial) {
  for (const std::shared_ptr<TrialManager>& trial : home().catalogues.TrialAData) {
    if (trial != nullptr && trial->idTrial == id_trial) return trial;
  }
  return std::make_shared<TrialManager>();
}

}  // namespace tri
