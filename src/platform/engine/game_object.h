#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tri {

class GameObject;
class Scene;

// A behaviour attached to a game object: the widgets, and whatever a screen hangs on an object.
class Component {
 public:
  virtual ~Component() = default;
  GameObject& gameObject() const { return *owner_; }
  // False for a component that was made but never added to an object (a fresh Clone()).
  bool attached() const { return owner_ != nullptr; }
  // A copy of this component for a copied object. Run-time handlers are not copied.
  virtual std::unique_ptr<Component> Clone() const = 0;

 private:
  friend class GameObject;
  // A copied component belongs to no object until it is added to one, so the link to the
  // owner is never copied (this keeps the components' own copy constructors simple).
  struct OwnerLink {
    GameObject* object = nullptr;
    OwnerLink() = default;
    OwnerLink(const OwnerLink&) {}
    OwnerLink& operator=(const OwnerLink&) { return *this; }
    operator GameObject*() const { return object; }
  };
  OwnerLink owner_;
};

struct Vec2 {
  float x = 0;
  float y = 0;
  bool operator==(const Vec2&) const = default;
};

// A node of the scene: a name, an active flag, an ordered list of children owned by it,
// a local position and scale, and components.
class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name);

  // The object's own flag, and whether it and every ancestor are active. The second is kept up
  // to date as flags change and objects move, so asking costs nothing.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // The scene whose tree holds the object; nullptr for an object outside every scene.
  Scene* scene() const { return scene_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject& child(std::size_t index) const { return *children_.at(index); }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  // Creates a new child at the end of the children (or, with AsFirst, at the front).
  GameObject& AddChild(std::string name);
  GameObject& AddChildFirst(std::string name);
  // Moves this object under another parent, at the end of its children. Refused (and logged)
  // for an object without a parent, which no other object owns, and for a move under itself
  // or one of its own descendants.
  void SetParent(GameObject& new_parent);
  // Position among the parent's children; setting it reorders them (0 is the first).
  std::size_t siblingIndex() const { return sibling_index_; }
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // A descendant by path ("Panel/Button"), inactive ones included; each segment names a direct
  // child, and when several children carry a segment's name the first under which the rest of
  // the path exists wins. nullptr when absent, and for an empty path or an empty segment
  // ("A//B"). Here and in every lookup below, objects marked for destruction are not found.
  GameObject* FindChild(std::string_view path) const;
  // The first descendant with this name, depth first; inactive ones only when asked (without
  // them, the subtree under an inactive object is not searched either, as nothing in it is
  // active in the hierarchy). The object itself is not a candidate.
  GameObject* FindDescendant(std::string_view name, bool include_inactive) const;
  // "Root/Panel/Button": the names from the scene's root down to this object. The scene's own
  // invisible root is not part of it (its own path is empty).
  std::string Path() const;

  Vec2 localPosition;
  Vec2 localScale{1, 1};

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks the object and its subtree for destruction at the end of the frame: it is
  // deactivated and the routines and hooks of every object in the subtree stop at once; it
  // leaves its parent when the scene next removes destroyed objects (the engine does so at the
  // end of each frame). This is the safe way to remove an object from inside one of its own
  // handlers.
  void Destroy();
  bool destroyed() const { return destroyed_; }
  // Removes the object (and its subtree) from its parent now. The object is gone after the call,
  // so it must not be called from a handler that belongs to the object's own subtree (use
  // Destroy there). An object without a parent cannot be freed by itself: it is only marked
  // as by Destroy.
  void DestroyImmediate();

  // A deep copy of this object, its components and children, as a new last child of `parent`.
  // Components are copied through Clone (run-time handlers are not); objects already marked
  // for destruction are left out. A copied ScrollView whose content lay inside the copied
  // subtree points at the copy of that content; otherwise at its own descendant named
  // "Content", if any.
  GameObject& Instantiate(GameObject& parent) const;

  // Routines and update hooks owned by the object watch this token; it expires when the
  // object (or an ancestor) is destroyed or marked for destruction.
  std::weak_ptr<void> aliveToken() const { return alive_; }

  // Counts every time an object that owns routines stopped being active in the hierarchy, was
  // marked for destruction or was freed. The engine compares it between frames to learn in
  // O(1) whether any routine may have lost its owner.
  static std::uint64_t deactivations() { return deactivation_count_; }
  // Makes the object count in deactivations(); the engine calls it for a routine's owner.
  void WatchActivity() const { watched_ = true; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  // Takes a child in at `index` (clamped to the end) and links its subtree to this tree.
  GameObject& Adopt(std::unique_ptr<GameObject> child, std::size_t index);
  std::unique_ptr<GameObject> Detach();
  // Moves every destroyed child, unlinked from the scene, to `out`, and closes the gaps in one
  // pass, the others keeping their order.
  void TakeOutDestroyedChildren(std::vector<std::unique_ptr<GameObject>>& out);
  void NumberChildren(std::size_t from);
  void MarkDestroyed();
  void RefreshActivity(bool whole);
  void LinkTo(Scene* scene);
  std::unique_ptr<GameObject> CopyTree(std::vector<std::pair<const GameObject*, GameObject*>>& copies) const;

  std::string name_;
  bool active_ = true;
  bool active_in_hierarchy_ = true;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::size_t sibling_index_ = 0;
  std::size_t name_slot_ = 0;  // where the scene's index lists it under its name
  mutable bool watched_ = false;
  // Read by the engine for every routine it wakes, hence inline.
  static inline std::uint64_t deactivation_count_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// One loaded scene: an invisible root object whose children are the scene's top objects.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  // The root points back at its scene, so a scene stays where it was made.
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& name() const { return name_; }
  GameObject& root() { return *root_; }
  const GameObject& root() const { return *root_; }

  // Adds a top-level object.
  GameObject& Add(std::string name) { return root_->AddChild(std::move(name)); }

  // An active object by name anywhere in the scene, or by path when the name holds '/':
  // the first segment is found by name, the rest are its descendants ("StartPanel/Button").
  // When several objects carry a segment's name, the first (depth first) under which the rest
  // of the path exists wins (for Find, the rest of the path must be active as well). A leading
  // '/' anchors the path at the scene's top level.
  GameObject* Find(std::string_view name_or_path) const;
  // The same, inactive objects included (OpenPanel needs it).
  GameObject* FindIncludingInactive(std::string_view name_or_path) const;

  // Removes the objects marked with Destroy(); the engine calls it at the end of each frame.
  // Its work grows with what was marked since the last call, not with the scene.
  void RemoveDestroyed();

 private:
  friend class Engine;
  friend class GameObject;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // Every object of the tree under each name, in no particular order.
  using NameIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;

  // Expires the tokens of every object at once, the root's included, for a scene that is being
  // replaced.
  void ExpireAll();
  GameObject* FindPath(std::string_view name_or_path, bool include_inactive) const;
  // The first object of this name, depth first, that `accept` takes.
  template <typename Accept>
  GameObject* FirstNamed(std::string_view name, const Accept& accept) const;
  void Index(GameObject& object);
  void Unindex(GameObject& object);

  std::string name_;
  NameIndex names_;
  std::vector<GameObject*> doomed_;  // marked for destruction since the last RemoveDestroyed
  // Reused by RemoveDestroyed so that a frame does not allocate.
  std::vector<GameObject*> freeing_;
  std::vector<std::unique_ptr<GameObject>> removed_;
  std::unique_ptr<GameObject> root_;
};

}  // namespace tri
