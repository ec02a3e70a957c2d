/*
 * Tests the object tree: order and moves of children, deferred and immediate destruction, copying,
 * and component lookup. A parent owns its children, so tests follow objects that may be freed
 * through weak alive tokens or through FreedMark, which records its name when its object dies.
 * Destroy only marks a subtree and expires its tokens; the memory goes when the scene's
 * RemoveDestroyed runs. Instantiate builds a new subtree by cloning components, leaving out
 * destroyed children and event handlers.
 */
#include "platform/engine/game_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/engine/widgets.h"

namespace tri {
namespace {

// Joins the names without a separator, so with one-letter names the string reads as the child
// order.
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
  // Each move starts from the result of the one before. The index is the final position, counted
  // with the moved child taken out: in "dabc", removing d leaves "abc", and inserting it at 2
  // gives "abdc".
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
  // Three moves that would make a cycle: under its own descendant, under itself, and the root
  // under its child. Each leaves the tree as it was and logs one line, hence the count of three
  // below.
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
  // Held weakly, because a shared pointer kept here would stop the tokens from ever expiring.
  const std::weak_ptr<void> panel_token = panel.aliveToken();
  const std::weak_ptr<void> child_token = child.aliveToken();

  panel.Destroy();
  EXPECT_TRUE(panel.destroyed());
  EXPECT_TRUE(child.destroyed());
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(panel_token.expired());
  EXPECT_TRUE(child_token.expired());  // an ancestor's destruction ends the child's routines too
  // Both top-level objects are still in the tree, so references to the panel remain valid until
  // RemoveDestroyed, although Find already passes over it.
  EXPECT_EQ(scene.root().childCount(), 2u);
  EXPECT_EQ(scene.Find("Child"), nullptr);

  scene.RemoveDestroyed();
  EXPECT_EQ(ChildNames(scene.root()), "Other");
  EXPECT_EQ(scene.FindIncludingInactive("Child"), nullptr);
}

TEST(GameObjectDestroy, ImmediateRemovesTheSubtreeNow) {
  Scene scene("s");
  GameObject& panel = scene.Add("Panel");
  // Only the token is kept: a reference to the child would dangle after DestroyImmediate, while a
  // weak pointer can still be asked whether it expired.
  const std::weak_ptr<void> token = panel.AddChild("Child").aliveToken();
  panel.DestroyImmediate();
  EXPECT_EQ(scene.root().childCount(), 0u);
  EXPECT_TRUE(token.expired());
}

TEST(GameObjectDestroy, RemovesADestroyedChildAndItsDestroyedParentOnce) {
  Scene scene("s");
  GameObject& panel = scene.Add("Panel");
  // The child is marked on its own and again lies under a marked parent, so a removal that handled
  // each marked object separately would reach the child after its parent had freed it.
  panel.AddChild("Child").Destroy();
  panel.Destroy();
  scene.RemoveDestroyed();
  EXPECT_EQ(scene.root().childCount(), 0u);
  scene.RemoveDestroyed();  // nothing left to do
}

// Notes its object's name in a list when it is freed with the object.
class FreedMark final : public Component {
 public:
  // Stores a pointer to the caller's list, so the list must outlive every object that carries a
  // mark.
  FreedMark(std::vector<std::string>& freed, std::string name) : freed_(&freed), name_(std::move(name)) {}
  ~FreedMark() override { freed_->push_back(name_); }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<FreedMark>(*freed_, name_); }

 private:
  std::vector<std::string>* freed_;
  std::string name_;
};

// Adds a child whose mark bears the child's own name, so the freed list can be compared with
// object names.
GameObject& AddMarked(GameObject& parent, const std::string& name, std::vector<std::string>& freed) {
  GameObject& object = parent.AddChild(name);
  object.AddComponent<FreedMark>(freed, name);
  return object;
}

TEST(GameObjectDestroy, FreesExactlyTheDestroyedSiblingsAndTheRestKeepTheirOrder) {
  std::vector<std::string> freed;  // outlives the scene, whose end frees the rest
  Scene scene("s");
  GameObject& list = scene.Add("List");
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) AddMarked(list, name, freed);
  // Indices 2 and 5 are C and F, so C1 sits under an object about to be destroyed and F1 and F2
  // under one that stays.
  AddMarked(list.child(2), "C1", freed);
  AddMarked(list.child(5), "F1", freed);
  AddMarked(list.child(5), "F2", freed);
  // Destroyed siblings keep their places until the scene removes them, so the indices stay fixed
  // during the loop and child 5 is still F on the line after it. A, C, D and H are marked, and C1
  // goes with C.
  for (std::size_t index : {0u, 2u, 3u, 7u}) list.child(index).Destroy();  // the first, a run, the last
  list.child(5).FindChild("F1")->Destroy();                                // under a survivor

  scene.RemoveDestroyed();
  EXPECT_EQ(ChildNames(list), "BEFG");
  EXPECT_EQ(ChildNames(list.child(2)), "F2");
  // Each survivor must report its new place; an index remembered from before the removal would be
  // too high, such as 1 for B, which is now first.
  for (std::size_t i = 0; i < list.childCount(); ++i) EXPECT_EQ(list.child(i).siblingIndex(), i);
  // Sorted because the order of freeing is not part of the check, while the names and their number
  // are: a missed or doubled free would still show.
  std::sort(freed.begin(), freed.end());
  EXPECT_EQ(freed, (std::vector<std::string>{"A", "C", "C1", "D", "F1", "H"}));
  EXPECT_EQ(scene.FindIncludingInactive("C1"), nullptr);
  EXPECT_EQ(scene.Find("F2"), &list.child(2).child(0));

  // The list stays usable: a new row goes last, and a reorder sees the closed ranks.
  AddMarked(list, "I", freed);
  list.child(4).SetAsFirstSibling();
  EXPECT_EQ(ChildNames(list), "IBEFG");
  EXPECT_EQ(list.child(3).siblingIndex(), 3u);
}

TEST(GameObjectDestroy, AnObjectAddedUnderADestroyedOneIsFreedWithItOnce) {
  std::vector<std::string> freed;  // outlives the scene, whose end frees the rest
  Scene scene("s");
  GameObject& panel = AddMarked(scene.root(), "Panel", freed);
  panel.Destroy();
  // Added after the destruction, so neither it nor its child is marked by it; the child is
  // then destroyed on its own and lies in a subtree that goes anyway.
  GameObject& late = AddMarked(panel, "Late", freed);
  AddMarked(late, "LateChild", freed).Destroy();
  AddMarked(scene.root(), "Other", freed);

  scene.RemoveDestroyed();
  EXPECT_EQ(ChildNames(scene.root()), "Other");
  std::sort(freed.begin(), freed.end());
  // Each name appears exactly once, LateChild included, although it is both marked itself and part
  // of a subtree being freed.
  EXPECT_EQ(freed, (std::vector<std::string>{"Late", "LateChild", "Panel"}));
}

// A component of the game's own, to check that Instantiate copies through Clone.
class Counter final : public Component {
 public:
  // Uses the copy constructor, so a field added to this class is carried into copies without a
  // change here.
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
  // Destroyed but still in the tree when the copy is made, so the copy must skip it; that is why
  // its children read "BuyHidden" further down.
  row.AddChild("Gone").Destroy();

  GameObject& copy = row.Instantiate(root);
  EXPECT_EQ(copy.parent(), &root);
  EXPECT_EQ(copy.siblingIndex(), 1u);
  EXPECT_EQ(copy.name(), "Row");
  EXPECT_EQ(copy.localPosition, (Vec2{3, 4}));
  EXPECT_EQ(copy.localScale, (Vec2{2, 2}));
  ASSERT_NE(copy.GetComponent<Counter>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Counter>()->count, 5);
  // Clone copies the whole component, so the copy must be tied to its new object; a leftover link
  // would lead back to the original row.
  EXPECT_EQ(&copy.GetComponent<Counter>()->gameObject(), &copy);
  EXPECT_EQ(ChildNames(copy), "BuyHidden");

  auto* copied_button = copy.FindChild("Buy")->GetComponent<Button>();
  ASSERT_NE(copied_button, nullptr);
  EXPECT_FALSE(copied_button->interactable);
  // The handler above captures state of the original's surroundings, so a copied button starts
  // with none and the caller has to add its own.
  EXPECT_EQ(copied_button->onClick.Count(), 0u);
  EXPECT_NE(copied_button, &button);

  GameObject& copied_hidden = *copy.FindChild("Hidden");
  EXPECT_FALSE(copied_hidden.activeSelf());
  EXPECT_EQ(copied_hidden.GetComponent<Text>()->text, "secret");
  EXPECT_EQ(copied_hidden.GetComponent<Text>()->color, (Color{1, 0, 0, 0.5f}));
  // Different tokens let work tied to one of the two objects end without ending that of the other.
  EXPECT_NE(copy.aliveToken().lock(), row.aliveToken().lock());
}

TEST(GameObjectInstantiate, CopyIntoItsOwnSubtreeCopiesOnlyWhatWasThere) {
  GameObject root("root");
  GameObject& item = root.AddChild("Item");
  item.AddChild("Part");
  // The copy becomes a child of the very object being copied. If it were visited as one of the
  // children to copy, the copying would feed on itself; here the copy holds Part alone.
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
  // The content is a pointer into the tree. Copied as it is, it would make the new view scroll the
  // original's list, so it has to lead to the matching object inside the copy.
  EXPECT_EQ(list_copy.GetComponent<ScrollView>()->content, list_copy.FindChild("Viewport/Content"));
  GameObject& bare_copy = bare.Instantiate(root);
  // With no content set on the original, the copy still ends up with its own child named
  // "Content".
  EXPECT_EQ(bare_copy.GetComponent<ScrollView>()->content, bare_copy.FindChild("Content"));
}

TEST(GameObjectComponents, GetComponentFindsByTypeAndAFreshCloneIsUnattached) {
  GameObject object("o");
  auto& text = object.AddComponent<Text>("hello");
  object.AddComponent<Image>("Kesu/Avatars/3");
  // Compares addresses: the reference from the first AddComponent must still be good after a
  // second component was added.
  EXPECT_EQ(object.GetComponent<Text>(), &text);
  EXPECT_EQ(object.GetComponent<Image>()->sprite, "Kesu/Avatars/3");
  EXPECT_EQ(object.GetComponent<Button>(), nullptr);
  EXPECT_TRUE(text.attached());
  EXPECT_FALSE(text.Clone()->attached());
}

}  // namespace
}  // namespace tri
