#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;
class GameObject;

// The record codes of trial times, as the rankings, the records panel and the history show them.
enum class RecordKind { MMP, MMT, RM, RN };

// The icon of a record code: the Romance languages have icons with their own initials.
std::string RecordKindIcon(std::string_view language, RecordKind kind);
// The translation key of a record code's label.
const char* RecordKindKey(RecordKind kind);

// A time of a record list, seconds as decimal text; no value for an empty or unreadable text.
std::optional<double> RecordSeconds(std::string_view text);

// The two modes of the records panel, as `ComType` holds them.
inline constexpr const char* kRecordsMode = "1";
inline constexpr const char* kVersusMode = "2";

// One row of the records panel: a trial with its records (records mode) or with the player's and
// the other player's times in `RNTime` and `RMTime` (versus mode). Empty texts mean no time.
struct OneStatusManager {
  int id = 0;  // the trial's index in TrialAData
  int idTrial = 0;
  std::string RNName, RMName;
  std::string RNTime, RMTime;
  std::string MMTTime, MMPTime;
};

struct MyItemViewsHolderOS final : RowView {
  void CollectViews() override;
  Text *TrialText = nullptr, *RNName = nullptr, *RMName = nullptr, *RNTime = nullptr, *RMTime = nullptr;
  Text *MMTTime = nullptr, *MMPTime = nullptr, *MMT = nullptr, *MMP = nullptr, *RecAvgText = nullptr;
};
using MyParamsOS = ListParams<OneStatusManager>;

// The table of the records panel, one row per trial of the catalogue, in the mode `ComType` names
// at the moment it is built (one frame after the refresh).
class OneStatusScroll final : public LinearListScreen<OneStatusManager, MyItemViewsHolderOS> {
 public:
  OneStatusScroll(HomeUI& home, RecycledListView& view);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderOS& row, OneStatusManager& model) override;

 private:
  void BuildRecordRows();
  void BuildVersusRows();
  void DrawRecords(MyItemViewsHolderOS& row, const OneStatusManager& model);
  void DrawVersus(MyItemViewsHolderOS& row, const OneStatusManager& model);
  std::string TimeOrDash(const std::string& seconds) const;

  HomeUI& home_;
};

// Builds the records panel (hidden, under `root`) with its table, header, flags, close and jump
// buttons, and the records button on the rankings panel.
void BuildRecordsPanel(GameObject& root, HomeUI& home);

}  // namespace tri
