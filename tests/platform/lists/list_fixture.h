#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"
#include "tests/platform/engine/engine_fixture.h"

namespace tri::test {

// A row record of the kind the game's lists hold: plain fields, one per widget.
struct SampleRecord {
  int id = 0;
  std::string name;
  bool record = false;  // shows the record icon
};

struct SampleRow final : RowView {
  void CollectViews() override {
    name = Find<Text>("Name");
    recordIcon = FindObject("Icons/RecordIcon");
    button = Find<Button>("Button");
  }
  Text* name = nullptr;
  GameObject* recordIcon = nullptr;
  Button* button = nullptr;
};

// The list's object: a ScrollView with its content and an inactive row template.
inline GameObject& BuildListObject(Scene& scene, const std::string& name = "SampleList") {
  GameObject& list = scene.Add(name);
  auto& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  GameObject& row = list.AddChild("SampleRow");
  row.SetActive(false);
  row.AddChild("Name").AddComponent<Text>();
  row.AddChild("Icons").AddChild("RecordIcon").AddComponent<Image>("Icons/Record");
  row.AddChild("Button").AddComponent<Button>();
  return list;
}

// A linear list screen whose fetch makes `rows` records (every third one a record holder) and
// which counts the models it makes, by index.
class SampleScroll final : public LinearListScreen<SampleRecord, SampleRow> {
 public:
  SampleScroll(Engine& engine, GameObject& list, FetchTiming timing,
               ScrollAfterRefresh scroll = ScrollAfterRefresh::FirstRow)
      : LinearListScreen(engine, list.AddComponent<RecycledListView>(), timing, scroll) {
    Parameters.ItemPrefab = list.FindChild("SampleRow");
  }

  std::shared_ptr<SampleRecord> CreateNewModel(int index) override {
    ++made[index];
    return LinearListScreen::CreateNewModel(index);
  }

  int rows = 200;
  std::string prefix = "Player";
  std::map<int, int> made;
  std::vector<int> clicked;
  int fetches = 0;
  // When set, the fetch keeps its completion here instead of calling it (a reply not come yet).
  bool hold = false;
  std::function<void()> held;

 protected:
  void FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) override {
    ++fetches;
    results.clear();
    for (int i = 0; i < rows; ++i) {
      results.push_back(std::make_shared<SampleRecord>(SampleRecord{i, prefix + std::to_string(i), i % 3 == 0}));
    }
    totalitems = rows;
    if (hold) {
      held = std::move(onDone);
    } else {
      onDone();
    }
  }
  void UpdateViewsHolder(SampleRow& row, SampleRecord& model) override {
    row.name->text = model.name;
    row.recordIcon->SetActive(model.record);
  }
  void ConnectRow(SampleRow& row) override {
    row.button->onClick.Add([this, &row] { clicked.push_back(row.ItemIndex); });
  }
};

}  // namespace tri::test
