#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/home_ui.h"
#include "platform/text/numbers.h"
#include "protocol/events/rankings.h"
#include "rankings/ranking_lists.h"
#include "support/home_fixture.h"
#include "support/observing_backend.h"

namespace tri::test {

// The home scene with a loaded player "Ana" of Spain, whose ranking lists the tests refresh.
class RankFixture : public HomeFixture {
 protected:
  using Json = nlohmann::ordered_json;

  RankFixture() {
    for (const char* key :
         {"Niveles", "Fans", "PTemp", "PHis", "HGlob", "HNac", "TGlob", "TNac", "Eventos", "Actives", "Sub18"}) {
      texts.Set(key, "English", std::string("T-") + key);
    }
    texts.Set("Niveles", "Spanish", "T-Niveles");
    settings.privilegedRoleCode = "Happy";
  }

  HomeUI& Loaded() { return Loaded(backend); }
  HomeUI& Loaded(BackendClient& client) {
    HomeUI& home = StartHome(client);
    LoadPlayer(home, Date(2026, 3, 10, 12));
    home.player.lvUI = "p-ana";
    home.player.lvFlag = "ES";
    home.config.TDTemp = "20";
    home.ShowPlayerName("Ana");
    return home;
  }

  RankScroll& Tab() { return *home().rankings.timeList; }
  RankScroll& Popup() { return *home().rankings.eventList; }
  HomeUI& home() { return *HomeUI::instance; }

  // Opens kind `kind` on the tab's list, as a menu row would.
  void OpenKind(int kind) {
    home().rankings.TrialListCall = false;
    home().CreateListByType(kind);
  }

  // "Actives" entries from (name, rank, value) triples.
  static Json Entries(const std::vector<std::tuple<std::string, int, std::int64_t>>& rows,
                      const char* value_key = "Total") {
    Json list = Json::array();
    for (const auto& [name, rank, value] : rows) {
      list.push_back(Json{{"Rank", rank}, {"displayName", name}, {"Flag", "FR"}, {value_key, value}});
    }
    return list;
  }
  // n players "P1".. "Pn" at positions 1 to n, with `own_at` renamed "Ana".
  static Json Field(int n, int own_at = 0, const char* value_key = "Total") {
    std::vector<std::tuple<std::string, int, std::int64_t>> rows;
    for (int i = 1; i <= n; ++i) rows.emplace_back(i == own_at ? "Ana" : "P" + ToText(i), i, 1000 - i);
    return Entries(rows, value_key);
  }

  std::string OwnText(RankScroll& list, Text* OwnRankRow::*field) {
    Text* text = list.ownRow().*field;
    return text != nullptr ? text->text : "<none>";
  }
  std::string OwnFlag(RankScroll& list) { return list.ownRow().RankFlagImage->sprite; }
  bool BlockShown() { return home().progression.RankBlockPanel->activeSelf(); }
};

}  // namespace tri::test
