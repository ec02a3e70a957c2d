#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/home_ui.h"
#include "core/static_data/static_data_loader.h"
#include "rankings/pick_list.h"
#include "rankings/ranking_menu.h"
#include "support/home_fixture.h"

namespace tri::test {

// The home scene of a loaded player "Ana" of Spain, with the shipped catalogues and texts, on
// the rankings tab.
class PickFixture : public HomeFixture {
 protected:
  PickFixture() { EXPECT_TRUE(texts.Load(SourceDir() / "data" / "lang" / "texts.tsv")); }

  // The player on game day `day` of season `season`, the server clock at `now`.
  HomeUI& Loaded(UtcTime now = Date(2027, 1, 10, 12), int day = 10, std::string season = "25") {
    HomeUI& home = StartHome();
    LoadPlayer(home, now);
    home.player.lvUI = "p-ana";
    home.player.lvFlag = "ES";
    home.config.TDTemp = season;
    home.config.IsDay = day;
    GameObject holder("StaticData");
    AddStaticDataLoaders(holder, ReadStaticDocuments(SourceDir() / "data" / "gamedata"));
    for (const auto& component : holder.components()) {
      EXPECT_TRUE(dynamic_cast<const StaticDataLoader&>(*component).LoadInto(home.catalogues));
    }
    home.ShowPlayerName("Ana");
    return home;
  }

  HomeUI& home() { return *HomeUI::instance; }
  std::string T(std::string_view key) { return home().Traductor(key); }
  ListScroll& Picks() { return *home().rankings.pickList; }
  PreListScroll& Menu() { return *home().rankings.menuScroll; }

  // The pick list of kind `kind` with the viewed season `help_temp`.
  std::vector<ListTrialManager> Rows(int kind, std::string help_temp = "0") {
    home().handover.HelpTemp = std::move(help_temp);
    return Picks().BuildRows(kind);
  }
  static std::vector<std::string> Titles(const std::vector<ListTrialManager>& rows) {
    std::vector<std::string> titles;
    for (const ListTrialManager& row : rows) titles.push_back(row.titulo);
    return titles;
  }

  // The row view the list shows for index `i`, found by its path.
  GameObject* PickRowObject(int i) { return Find("TListRow[" + std::to_string(i) + "]"); }
  GameObject* MenuRowObject(int i) { return Find("PListRow[" + std::to_string(i) + "]"); }
  static const Image* ImageAt(GameObject* row, const char* path) {
    GameObject* object = row != nullptr ? row->FindChild(path) : nullptr;
    return object != nullptr ? object->GetComponent<Image>() : nullptr;
  }
  static bool ShownAt(GameObject* row, const char* path) {
    GameObject* object = row != nullptr ? row->FindChild(path) : nullptr;
    return object != nullptr && object->activeSelf();
  }
  static std::string TextAt(GameObject* row, const char* path) {
    GameObject* object = row != nullptr ? row->FindChild(path) : nullptr;
    const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text : "<none>";
  }
};

}  // namespace tri::test
