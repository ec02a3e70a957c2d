#include "platform/engine/game_object.h"

#include <gtest/gtest.h>

#include "platform/engine/debug_log.h"
#include "platform/engine/widgets.h"

namespace tri {
namespace {

std::string ChildNames(const GameObject& parent) {
  std::string names;
  for (const auto& child : parent.children()) names += child->name();
  return names;
}

TEST(GameObjectTree, ChildrenKeepTheirOrderAndCanBeReordered) {
  GameObject root("root");
  root.AddChild("b");
  root.AddChild("c");
  GameObject& a = root.AddChildFirst("a");
  GameObject& d = root.AddChild("d");
  EXPECT_EQ(ChildNames(root), "abcd");
  EXPECT_EQ(d.siblingIndex(), 3u);
  EXPECT_EQ(&root.child(0), &a);
  EXPECT_EQ(a.parent(), &root);

  struct Move {
    const char* name;
    std::size_t index;
    const char* after;
  };
  const Move moves[] = {
      {"d", 0, "dabc"},
      {"d", 2, "abdc"},
      {"a", 99, "bdca"},  // past the end: last
      {"c", 1, "bcda"},
  };
  for (const Move& m : moves) {
    root.FindChild(m.name)->SetSiblingIndex(m.index);
    EXPECT_EQ(ChildNames(root), m.after) << m.name << " to " << m.index;
  }
  root.FindChild("b")->SetAsLastSibling();
  EXPECT_EQ(ChildNames(root), "cdab");
  root.FindChild("b")->SetAsFirstSibling();
  EXPECT_EQ(ChildNames(root), "bcda");
}

TEST(GameObjectTree, SetParentMovesTheSubtreeAndRefusesCycles) {
  GameObject root("root");
  GameObject& left = root.AddChild("left");
  GameObject& right = root.AddChild("right");
  GameObject& leaf = left.AddChild("leaf");
  leaf.AddChild("deep");

  leaf.SetParent(right);
  EXPECT_EQ(leaf.parent(), &right);
  EXPECT_EQ(left.childCount(), 0u);
  EXPECT_NE(right.FindChild("leaf/deep"), nullptr);

  ScopedLogCapture log;
  right.SetParent(*right.FindChild("leaf/deep"));
  right.SetParent(right);
  root.SetParent(left);
  EXPECT_EQ(right.parent(), &root);
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(GameObjectDestroy, IsDeferredUntilTheSceneRemovesItButStopsTheObjectAtOnce) {
  Scene scene("s");
  GameObject& panel = scene.Add("Panel");
  GameObject& child = panel.AddChild("Child");
  scene.Add("Other");
  const std::weak_ptr<void> panel_token = panel.aliveToken();
  const std::weak_ptr<void> child_token = child.aliveToken();

  panel.Destroy();
  EXPECT_TRUE(panel.destroyed());
  EXPECT_TRUE(child.destroyed());
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(panel_token.expired());
  EXPECT_TRUE(child_token.expired());  // an ancestor's destruction ends the child's routines too
  EXPECT_EQ(scene.root().childCount(), 2u);
  EXPECT_EQ(scene.Find("Child"), nullptr);

  scene.RemoveDestroyed();
  EXPECT_EQ(ChildNames(scene.root()), "Other");
  EXPECT_EQ(scene.FindIncludingInactive("Child"), nullptr);
}

TEST(GameObjectDestroy, ImmediateRemovesTheSubtreeNow) {
  Scene scene("s");
  GameObject& panel = scene.Add("Panel");
  const std::weak_ptr<void> token = panel.AddChild("Child").aliveToken();
  panel.DestroyImmediate();
  EXPECT_EQ(scene.root().childCount(), 0u);
  EXPECT_TRUE(token.expired());
}

TEST(GameObjectDestroy, RemovesADestroyedChildAndItsDestroyedParentOnce) {
  Scene scene("s");
  GameObject& panel = scene.Add("Panel");
  panel.AddChild("Child").Destroy();
  panel.Destroy();
  scene.RemoveDestroyed();
  EXPECT_EQ(scene.root().childCount(), 0u);
  scene.RemoveDestroyed();  // nothing left to do
}

// A component of the game's own, to check that Instantiate copies through Clone.
class Counter final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Counter>(*this); }
  int count = 0;
};

TEST(GameObjectInstantiate, CopiesTheSubtreeAndComponentsButNotHandlers) {
  GameObject root("root");
  GameObject& row = root.AddChild("Row");
  row.localPosition = {3, 4};
  row.localScale = {2, 2};
  row.AddComponent<Counter>().count = 5;
  auto& button = row.AddChild("Buy").AddComponent<Button>();
  button.interactable = false;
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  GameObject& hidden = row.AddChild("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Text>("secret").color = Color{1, 0, 0, 0.5f};
  row.AddChild("Gone").Destroy();

  GameObject& copy = row.Instantiate(root);
  EXPECT_EQ(copy.parent(), &root);
  EXPECT_EQ(copy.siblingIndex(), 1u);
  EXPECT_EQ(copy.name(), "Row");
  EXPECT_EQ(copy.localPosition, (Vec2{3, 4}));
  EXPECT_EQ(copy.localScale, (Vec2{2, 2}));
  ASSERT_NE(copy.GetComponent<Counter>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Counter>()->count, 5);
  EXPECT_EQ(&copy.GetComponent<Counter>()->gameObject(), &copy);
  EXPECT_EQ(ChildNames(copy), "BuyHidden");

  auto* copied_button = copy.FindChild("Buy")->GetComponent<Button>();
  ASSERT_NE(copied_button, nullptr);
  EXPECT_FALSE(copied_button->interactable);
  EXPECT_EQ(copied_button->onClick.Count(), 0u);
  EXPECT_NE(copied_button, &button);

  GameObject& copied_hidden = *copy.FindChild("Hidden");
  EXPECT_FALSE(copied_hidden.activeSelf());
  EXPECT_EQ(copied_hidden.GetComponent<Text>()->text, "secret");
  EXPECT_EQ(copied_hidden.GetComponent<Text>()->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_NE(copy.aliveToken().lock(), row.aliveToken().lock());
}

TEST(GameObjectInstantiate, CopyIntoItsOwnSubtreeCopiesOnlyWhatWasThere) {
  GameObject root("root");
  GameObject& item = root.AddChild("Item");
  item.AddChild("Part");
  GameObject& copy = item.Instantiate(item);
  EXPECT_EQ(ChildNames(item), "PartItem");
  EXPECT_EQ(ChildNames(copy), "Part");
}

TEST(GameObjectInstantiate, ACopiedScrollViewFindsItsOwnContent) {
  GameObject root("root");
  GameObject& list = root.AddChild("List");
  GameObject& content = list.AddChild("Viewport").AddChild("Content");
  list.AddComponent<ScrollView>().content = &content;
  GameObject& bare = root.AddChild("Bare");
  bare.AddChild("Content");
  bare.AddComponent<ScrollView>();  // its content was never set

  GameObject& list_copy = list.Instantiate(root);
  EXPECT_EQ(list_copy.GetComponent<ScrollView>()->content, list_copy.FindChild("Viewport/Content"));
  GameObject& bare_copy = bare.Instantiate(root);
  EXPECT_EQ(bare_copy.GetComponent<ScrollView>()->content, bare_copy.FindChild("Content"));
}

TEST(GameObjectComponents, GetComponentFindsByTypeAndAFreshCloneIsUnattached) {
  GameObject object("o");
  auto& text = object.AddComponent<Text>("hello");
  object.AddComponent<Image>("Avatars/3");
  EXPECT_EQ(object.GetComponent<Text>(), &text);
  EXPECT_EQ(object.GetComponent<Image>()->sprite, "Avatars/3");
  EXPECT_EQ(object.GetComponent<Button>(), nullptr);
  EXPECT_TRUE(text.attached());
  EXPECT_FALSE(text.Clone()->attached());
}

}  // namespace
}  // namespace tri
