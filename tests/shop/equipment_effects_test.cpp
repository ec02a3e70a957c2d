#include "shop/equipment_effects.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "home/tasks.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

// Each effect type where it applies and just beside it: the other context, another attribute,
// another type, an id off its list, and trial 57.
TEST(EquipmentEffects, TheTableOfEffectTypes) {
  constexpr int T = 1, R = 2;  // training, race
  struct Case {
    int code, type, id, kind, buff;
    bool applies;
  };
  const Case cases[] = {
      // Trainings by training type, any attribute and id.
      {1, T, 5, 1, 4, true},
      {1, T, 5, 2, 4, false},
      {1, R, 5, 1, 1, false},
      {2, T, 9, 2, 7, true},
      {2, T, 9, 3, 7, false},
      {3, T, 20, 3, 1, true},
      {3, T, 20, 4, 1, false},
      {4, T, 43, 4, 6, true},
      {4, T, 43, 1, 6, false},
      // Swimming terms.
      {5, R, 1, 2, 1, true},
      {5, R, 57, 4, 1, false},
      {5, R, 1, 2, 2, false},
      {5, T, 1, 1, 1, false},
      {6, R, 33, 1, 1, true},
      {6, R, 7, 1, 1, false},
      {6, R, 33, 4, 1, false},
      {6, R, 33, 1, 2, false},
      {7, R, 47, 1, 1, true},
      {7, R, 6, 1, 1, false},
      {7, R, 47, 2, 1, false},
      {8, R, 25, 4, 1, true},
      {8, R, 57, 4, 1, false},
      {8, R, 25, 1, 1, false},
      // Cycling terms; 9 holds in trial 57 too.
      {9, R, 57, 4, 2, true},
      {9, R, 3, 1, 2, true},
      {9, R, 3, 1, 3, false},
      {10, R, 48, 2, 2, true},
      {10, R, 12, 2, 2, false},
      {10, R, 48, 2, 1, false},
      {11, R, 37, 2, 2, true},
      {11, R, 11, 2, 2, false},
      {11, R, 37, 4, 2, false},
      {12, R, 50, 2, 2, true},
      {12, R, 49, 2, 2, false},
      {13, R, 56, 4, 2, true},
      {13, R, 28, 4, 2, false},
      {13, R, 56, 2, 2, false},
      {14, R, 59, 4, 2, true},
      {14, R, 57, 4, 2, false},
      {14, R, 56, 4, 2, false},
      // Running terms.
      {15, R, 20, 3, 3, true},
      {15, R, 57, 4, 3, false},
      {15, R, 20, 3, 6, false},
      {16, R, 30, 4, 3, true},
      {16, R, 57, 4, 3, false},
      {16, R, 30, 3, 3, false},
      {17, R, 20, 3, 6, true},
      {17, R, 20, 3, 7, false},
      {17, R, 20, 4, 6, false},
      {18, R, 20, 3, 7, true},
      {18, R, 20, 3, 6, false},
      {18, T, 20, 3, 7, false},
      // Trainings by attribute, any type.
      {19, T, 1, 1, 4, true},
      {19, T, 1, 1, 5, false},
      {19, R, 1, 1, 4, false},
      {20, T, 9, 2, 5, true},
      {20, T, 9, 2, 6, false},
      {21, T, 9, 4, 6, true},
      {21, T, 9, 4, 7, false},
      {22, T, 9, 3, 7, true},
      {22, T, 9, 3, 4, false},
      {23, T, 44, 4, 2, true},
      {23, T, 43, 1, 7, true},
      {23, T, 45, 4, 2, false},
      {23, R, 43, 4, 2, false},
      // Every term of a race, whatever its attribute.
      {24, R, 25, 4, 7, true},
      {24, R, 25, 4, 0, true},
      {24, R, 57, 4, 1, false},
      {24, R, 25, 3, 1, false},
      {25, R, 50, 2, 5, true},
      {25, R, 50, 3, 5, false},
      {25, R, 48, 2, 5, false},
      {26, R, 57, 4, 3, true},
      {26, R, 56, 4, 3, false},
      {26, R, 57, 2, 3, false},
      {27, R, 52, 3, 1, true},
      {27, R, 54, 3, 1, false},
      {27, R, 52, 4, 1, false},
      // The timed-trial task's terms (trial 0, type 0) get 5, 9 and 15 only.
      {5, R, 0, 0, 1, true},
      {9, R, 0, 0, 2, true},
      {15, R, 0, 0, 3, true},
      {8, R, 0, 0, 1, false},
      {17, R, 0, 0, 6, false},
      {24, R, 0, 0, 1, false},
      {26, R, 0, 0, 1, false},
      // No code of the table.
      {0, R, 1, 1, 1, false},
      {0, T, 1, 1, 1, false},
      {28, R, 1, 1, 1, false},
      {-1, T, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EffectApplies(c.type, c.id, c.kind, c.code, c.buff), c.applies)
        << "code " << c.code << " context " << c.type << " id " << c.id << " type " << c.kind << " buff " << c.buff;
  }
  EXPECT_FALSE(EffectApplies(R, 1, 1, std::nullopt, 1));
  // Every code's row is its own.
  for (int code = 1; code <= kEffectTypes; ++code) {
    ASSERT_NE(FindEffectType(code), nullptr);
    EXPECT_EQ(FindEffectType(code)->code, code);
  }
}

TEST(EquipmentEffects, StrengthGrowsByHalfTheLevelOneStrengthEachLevel) {
  EXPECT_EQ(EffectStrength(2.5f, 4), 6.25f);
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(EffectStrength(2.0f, level), 1.0f + static_cast<float>(level)) << level;
  }
  // Single precision: 0.1 at level 3 is the float product, not the double 0.2.
  EXPECT_EQ(EffectStrength(0.1f, 3), 0.1f * 2.0f);
}

class EquipmentBonus : public HomeFixture {
 protected:
  static std::shared_ptr<EquipManager> Item(int id, std::array<std::pair<int, float>, 3> effects) {
    auto item = std::make_shared<EquipManager>();
    item->idEquip = id;
    item->typereward1 = effects[0].first;
    item->pointreward1 = effects[0].second;
    item->typereward2 = effects[1].first;
    item->pointreward2 = effects[1].second;
    item->typereward3 = effects[2].first;
    item->pointreward3 = effects[2].second;
    return item;
  }
  static ScriptData Worn(nlohmann::ordered_json record) { return ScriptData(std::move(record)); }
};

TEST_F(EquipmentBonus, SumsEveryWornEffectThatApplies) {
  HomeUI& home = StartHome();
  home.catalogues.EquipAData = {Item(3, {{{9, 2.5f}, {5, 1.0f}, {0, 7.0f}}}),
                                Item(4, {{{9, 1.0f}, {24, 0.5f}, {1, 3.0f}}}),
                                Item(3, {{{15, 100.0f}, {0, 0}, {0, 0}}})};  // a later twin: unseen
  // Before the first load nothing is worn.
  EXPECT_EQ(home.CheckEquips(2, 57, 4, 2), 0.0f);

  home.caches.LEquipData = {Worn({{"IDEquip", 3}, {"Level", 3}, {"Use", 1}}),
                            Worn({{"IDEquip", 4}, {"Level", 1}, {"Use", 2}}),
                            Worn({{"IDEquip", 99}, {"Level", 5}, {"Use", 3}})};  // not in the catalogue
  // Cycling in trial 57: 2.5 at level 3 and 1 at level 1, both pieces count.
  EXPECT_FLOAT_EQ(home.CheckEquips(2, 57, 4, 2), 5.0f + 1.0f);
  // Cycling in another combined race adds effect 24 as well.
  EXPECT_FLOAT_EQ(home.CheckEquips(2, 25, 4, 2), 6.5f);
  EXPECT_FLOAT_EQ(home.CheckEquips(2, 25, 4, 7), 0.5f);
  EXPECT_FLOAT_EQ(home.CheckEquips(2, 25, 4, 1), 2.0f + 0.5f);
  // The swimming-training effect in a swimming training.
  EXPECT_FLOAT_EQ(home.CheckEquips(1, 5, 1, 1), 3.0f);
  EXPECT_EQ(home.CheckEquips(1, 5, 2, 1), 0.0f);

  // A worn record without its id or its level adds nothing; the others still count.
  home.caches.LEquipData = {Worn({{"Level", 5}}), Worn({{"IDEquip", 3}}), Worn({{"IDEquip", 3}, {"Level", "3"}}),
                            Worn({{"IDEquip", 4}, {"Level", 2}})};
  EXPECT_FLOAT_EQ(home.CheckEquips(2, 57, 4, 2), 1.5f);
}

TEST_F(EquipmentBonus, SeekEquipFindsTheFirstItemOrAnEmptyOne) {
  HomeUI& home = StartHome();
  home.catalogues.EquipAData = {Item(3, {{{9, 2.5f}, {0, 0}, {0, 0}}}), Item(3, {{{5, 1.0f}, {0, 0}, {0, 0}}})};
  EXPECT_EQ(home.SeekEquip(3), home.catalogues.EquipAData[0]);
  for (const std::optional<int> id : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{8}}) {
    const std::shared_ptr<EquipManager> none = home.SeekEquip(id);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->idEquip, 0);
    EXPECT_EQ(none->typereward1 + none->typereward2 + none->typereward3, 0);
  }
}

// A race term takes the bonus whole; the timed-trial task's target (trial 0, type 0) gets the
// swimming, cycling and running effects that hold in every race, and no other.
TEST_F(EquipmentBonus, RaceTermsAndTheTaskTargetTakeTheWholeBonus) {
  HomeUI& home = StartHome();
  home.catalogues.EquipAData = {Item(1, {{{5, 2.99f}, {9, 0.9f}, {15, 1.5f}}}),
                                Item(2, {{{17, 4.0f}, {18, 4.0f}, {24, 4.0f}}}),
                                Item(3, {{{8, 4.0f}, {16, 4.0f}, {26, 4.0f}}})};
  std::array<int, 8> bare{};
  for (int index = 0; index < 8; ++index) bare[static_cast<std::size_t>(index)] = home.ValFormula(index, 0, 0);
  const int league = home.ValFormula(11, 0, 0), pro_series = home.ValFormula(21, 0, 0);
  home.caches.LEquipData = {Worn({{"IDEquip", 1}, {"Level", 1}}), Worn({{"IDEquip", 2}, {"Level", 1}}),
                            Worn({{"IDEquip", 3}, {"Level", 1}})};
  const std::array<int, 8> added{0, 2, 0, 1, 0, 0, 0, 0};
  for (int index = 0; index < 8; ++index) {
    const auto i = static_cast<std::size_t>(index);
    EXPECT_EQ(home.ValFormula(index, 0, 0) - bare[i], added[i]) << index;
  }
  // The league and Pro Series sets get nothing.
  EXPECT_EQ(home.ValFormula(11, 0, 0), league);
  EXPECT_EQ(home.ValFormula(21, 0, 0), pro_series);
  // A combined trial's cycling term: 0.9 adds nothing, 24 adds 4.
  home.caches.LEquipData = {Worn({{"IDEquip", 1}, {"Level", 1}}), Worn({{"IDEquip", 2}, {"Level", 1}})};
  EXPECT_EQ(home.ValFormula(2, 25, 4) - bare[2], 4);

  // The target time reads its terms through the same function.
  home.caches.LEquipData = {Worn({{"IDEquip", 1}, {"Level", 5}})};  // 8.97, 2.7, 4.5
  TrialTimeRecord record;
  record.legs[0].mediatime = 3000;
  record.legs[0].factor = 10;
  record.legs[0].datafor = {1, 2, 3, 0, 0};
  record.legs[0].porcfor = {3, 2, 1, 0, 0};
  const double with = calctime(record, 50, [&](int index) { return home.ValFormula(index, 0, 0); });
  const double expected = calctime(record, 50, [&](int index) {
    const int bonus[] = {0, 8, 2, 4};
    return bare[static_cast<std::size_t>(index)] + (index <= 3 ? bonus[index] : 0);
  });
  EXPECT_EQ(with, expected);
  EXPECT_LT(with, calctime(record, 50, [&](int index) { return bare[static_cast<std::size_t>(index)]; }));
}

}  // namespace
}  // namespace tri::test
