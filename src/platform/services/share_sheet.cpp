/*
 * Records a share at once and answers it later: the record is stored before the completion is
 * queued, so shares() already holds it when the completion runs.
 */
#include "platform/services/share_sheet.h"

#include <utility>

#include "platform/engine/debug_log.h"

namespace tri {

const char* ShareResultName(ShareResult result) {
  switch (result) {
    case ShareResult::Shared:
      return "Shared";
    case ShareResult::Cancelled:
      return "Cancelled";
  }
  return "Cancelled";
}

void ShareSheet::Share(std::string text, Screenshot screenshot, Completion completion) {
  ShareRecord record;
  record.text = std::move(text);
  if (screenshot == Screenshot::CurrentScreen) {
    // Only the screen's size is kept, no pixels; without a screenshot both sizes stay 0.
    const Screen& screen = queue_.engine().screen();
    record.withScreenshot = true;
    record.screenshotWidth = screen.width;
    record.screenshotHeight = screen.height;
  }
  shares_.push_back(std::move(record));
  Log("Share sheet opened");
  // Copied now, so a SetAnswer call before delivery changes only later shares.
  const ShareResult answer = answer_;
  queue_.Post([answer, completion = std::move(completion)] {
    if (completion) completion(answer, ShareResultName(answer));
  });
}

}  // namespace tri
