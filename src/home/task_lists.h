#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "home/tasks.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// --- The task list: other tasks (tab 1) and daily tasks (tab 3) -----------------------------------

// One row of the task list. For an other-task slot: the kind, its target, the trial and target
// time of kind 11 and the slot; for a daily row: its id 0 (the chest) to 10.
struct TasksManager {
  std::string IdTasks;
  std::string NameTasks;
  int counter = 0;
  int max = 0;
  double time = 0;
  int idtrial = 0;
  int index = 0;
  int tasktype = 0;  // 1 other task, 2 daily task
};

inline constexpr int kOtherTaskRow = 1;
inline constexpr int kDailyTaskRow = 2;

// What the rows of both lists show: a title, two prizes, a count and a claim button on a
// coloured background.
struct PrizeRowViews : RowView {
  void CollectViews() override;
  Text* TitleText = nullptr;
  Image* BackgroundImage = nullptr;
  Text* Prize1Text = nullptr;
  Image* Prize1Image = nullptr;
  Text* Prize2Text = nullptr;
  Image* Prize2Image = nullptr;
  Text* CountText = nullptr;
  Button* ClaimButton = nullptr;
};

struct MyItemViewsHolderTasks final : PrizeRowViews {
  void CollectViews() override;
  Text* SubTitleText = nullptr;
};

class TasksScroll final : public LinearListScreen<TasksManager, MyItemViewsHolderTasks> {
 public:
  TasksScroll(HomeUI& home, RecycledListView& view);

  // The claim-all button: every done daily task and the open chest at once, their prizes merged
  // by type into one prize panel.
  void ClaimAllTask();
  // The claim button of a row: a daily task, the chest or a complete other-task slot.
  void ClaimTask(const TasksManager& row);

  // The prizes the last claim-all gathered, one pair per type.
  std::vector<PrizePair> itemsL;

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderTasks& row, TasksManager& model) override;
  void ConnectRow(MyItemViewsHolderTasks& row) override;

 private:
  void BuildOtherTaskRows();
  void BuildDailyRows();
  void ShowOtherTaskRow(MyItemViewsHolderTasks& row, const TasksManager& model);
  void ShowDailyRow(MyItemViewsHolderTasks& row, const TasksManager& model);
  void ClaimDaily(const TasksManager& row);
  void ClaimOtherTask(const TasksManager& row);
  // Grants the pairs and shows them in the reward grid of the level panel, five rows at most.
  void GivePrize(const std::vector<PrizePair>& pairs);
  // Draws the trial of kind 11 among those the player may race, and its target time.
  TrialTarget DrawTrialTarget();

  HomeUI& home_;
};

// --- The achievements list (tab 2, on "LogrosPanel") ------------------------------------------------

struct LogrosManager {
  std::string IdLogros;
  std::string NameLogros;
  int counter = 0;
  std::int64_t max = 0;  // the current target
  int time = 0;          // the level claimed so far
  int idtrial = 0;
  int index = 0;
};

struct MyItemViewsHolderLogros final : PrizeRowViews {
  void CollectViews() override;
  GameObject* LvImg = nullptr;
  Text* LevelText = nullptr;
  GameObject* ResetButton = nullptr;
};

class LogrosScroll final : public LinearListScreen<LogrosManager, MyItemViewsHolderLogros> {
 public:
  LogrosScroll(HomeUI& home, RecycledListView& view);

  // The claim button of a row: one level of the achievement, paid on the level panel.
  void ClaimTask(const LogrosManager& row);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderLogros& row, LogrosManager& model) override;
  void ConnectRow(MyItemViewsHolderLogros& row) override;

 private:
  HomeUI& home_;
};

// --- The screen -------------------------------------------------------------------------------------

// The task screen: a component of `MainTaskPanel` that builds and owns its tabs, its content
// panels, the claim-all and reset buttons and its two lists. The badges are objects of the panel,
// reached by name.
class TaskScreen final : public Component {
 public:
  TaskScreen() = default;
  // A copied panel gets a screen without widgets or lists: they belong to the objects of the
  // original panel.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TaskScreen>(); }

  TasksScroll* tasks() const { return tasks_.get(); }
  LogrosScroll* logros() const { return logros_.get(); }

  // Shows or hides the whole screen.
  void SetOpen(bool open);
  // Marks tab 1..3 as the chosen one; any other number only resets the tabs' looks.
  void MarkTab(int tab);
  // Shows the content of tab `menu` (1 other tasks, 2 achievements, 3 daily tasks) and lists it
  // again: the claim-all button on the daily tasks when `claim_all`, the reset button on the other
  // tasks when `can_reset`. Any other number hides every content.
  void ShowContent(int menu, bool claim_all, bool can_reset);

 private:
  friend TaskScreen& BuildTaskScreen(GameObject& parent, HomeUI& home);
  std::array<Image*, 3> tabs_{};
  GameObject* content_ = nullptr;  // the task list's panel
  GameObject* logrosPanel_ = nullptr;
  GameObject* claimAll_ = nullptr;
  GameObject* reset_ = nullptr;
  std::unique_ptr<TasksScroll> tasks_;
  std::unique_ptr<LogrosScroll> logros_;
};

// Builds the task screen, hidden, under `parent`, and the task button on the home panel.
TaskScreen& BuildTaskScreen(GameObject& parent, HomeUI& home);

}  // namespace tri
