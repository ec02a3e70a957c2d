/*
 * Checks a list that has a creator function make each model on first access, and how it shifts and
 * drops them. The models are ints, so a value tells which index it was made for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/lists/lazy_model_list.h"

namespace tri::test {
namespace {

TEST(LazyModelList, MakesAModelOnFirstAccessAndKeepsItUntilCleared) {
  int calls = 0;
  LazyModelList<int> list(
      [&](int index) {
        ++calls;
        return std::make_shared<int>(index * 10);
      },
      3);
  EXPECT_FALSE(list.IsMade(1));
  EXPECT_EQ(*list.Get(1), 10);
  EXPECT_EQ(*list.Get(1), 10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(list.Get(3), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);

  // Clear takes the length to 0 too, so SetCount must come before index 1 can give a model again.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  list.SetCount(2);
  EXPECT_FALSE(list.IsMade(1));
  EXPECT_EQ(*list.Get(1), 10);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(list.madeByCreator(), 2u);
}

TEST(LazyModelList, SetsRemovesAndResizes) {
  LazyModelList<int> list([](int index) { return std::make_shared<int>(index); }, 4);
  auto own = std::make_shared<int>(99);
  list.SetItem(2, own);
  EXPECT_EQ(list.Get(2), own.get());
  list.SetItem(9, own);  // outside: ignored
  list.Get(3);
  // Models move without being made again: the one at 2 goes to 1, and the one made for 3 goes to
  // 2, still holding 3.
  list.RemoveAt(0);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Peek(1), own.get());
  EXPECT_EQ(*list.Peek(2), 3);
  list.SetCount(1);
  EXPECT_EQ(list.Peek(1), nullptr);
  list.SetCount(-5);
  EXPECT_EQ(list.Count(), 0);
  // A creator that gives nothing is asked again next time.
  int asked = 0;
  LazyModelList<int> empty(
      [&](int) {
        ++asked;
        return nullptr;
      },
      1);
  EXPECT_EQ(empty.Get(0), nullptr);
  EXPECT_EQ(empty.Get(0), nullptr);
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace tri::test
