#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/debug_log.h"
#include "platform/engine/widgets.h"

namespace tri {
namespace {

// Whether a lookup may hand out `object`. An object marked for destruction never is, even
// while it waits for the end of the frame: its routines and hooks have already stopped, and
// a panel opened by name must be the live one, not the one on its way out.
bool Findable(const GameObject& object, bool include_inactive) {
  return !object.destroyed() && (include_inactive || object.activeSelf());
}

// Calls `visit` on every descendant of `from`, depth first, until it returns true. Inactive
// objects (and what lies under them) are skipped unless `include_inactive`.
template <typename Visit>
GameObject* FirstDescendant(const GameObject& from, bool include_inactive, const Visit& visit) {
  for (const auto& child : from.children()) {
    if (!Findable(*child, include_inactive)) continue;
    if (visit(*child)) return child.get();
    if (GameObject* found = FirstDescendant(*child, include_inactive, visit)) return found;
  }
  return nullptr;
}

// The object at the end of `path` below `from`, each segment naming a direct child. Every
// child that carries a segment's name is tried in order, so that a path reaches the second of
// two rows of one name when only that one has the rest of the path (or is the active one).
GameObject* WalkPath(const GameObject& from, std::string_view path, bool include_inactive) {
  const std::size_t slash = path.find('/');
  const std::string_view segment = path.substr(0, slash);
  if (segment.empty()) return nullptr;
  for (const auto& child : from.children()) {
    if (child->name() != segment || !Findable(*child, include_inactive)) continue;
    if (slash == std::string_view::npos) return child.get();
    if (GameObject* found = WalkPath(*child, path.substr(slash + 1), include_inactive)) return found;
  }
  return nullptr;
}

bool IsSelfOrAncestor(const GameObject& candidate, const GameObject* of) {
  for (const GameObject* o = of; o != nullptr; o = o->parent()) {
    if (o == &candidate) return true;
  }
  return false;
}

std::size_t Depth(const GameObject& object) {
  std::size_t depth = 0;
  for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) ++depth;
  return depth;
}

// Whether `a` comes before `b` in a depth-first walk of the tree that holds both: an ancestor
// before its descendants, otherwise the order of the children where their lines part.
bool ComesFirst(const GameObject& a, const GameObject& b) {
  const GameObject* x = &a;
  const GameObject* y = &b;
  std::size_t dx = Depth(a);
  std::size_t dy = Depth(b);
  while (dx > dy) {
    x = x->parent();
    --dx;
  }
  while (dy > dx) {
    y = y->parent();
    --dy;
  }
  if (x == y) return &a == x;  // one is the other's ancestor (or they are the same object)
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  return x->siblingIndex() < y->siblingIndex();
}

// Calls `visit` on the object and every descendant.
template <typename Visit>
void ForSubtree(GameObject& top, const Visit& visit) {
  visit(top);
  for (const auto& child : top.children()) ForSubtree(*child, visit);
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// An object freed without Destroy (DestroyImmediate, a scene that goes) takes its token with
// it; counting that lets the engine notice routines it leaves without an owner.
GameObject::~GameObject() {
  if (watched_) ++deactivation_count_;
}

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  Scene* scene = scene_;
  if (scene != nullptr) scene->Unindex(*this);
  name_ = std::move(name);
  if (scene != nullptr) scene->Index(*this);
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshActivity(false);
}

// Works out the hierarchy flag again for the object and whatever lies under it. With `whole`
// false it stops at subtrees whose flag did not change, which is enough inside one consistent
// tree; a subtree that joins another tree is walked whole.
void GameObject::RefreshActivity(bool whole) {
  const bool now = active_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
  if (now == active_in_hierarchy_ && !whole) return;
  if (active_in_hierarchy_ && !now && watched_) ++deactivation_count_;
  active_in_hierarchy_ = now;
  for (auto& child : children_) child->RefreshActivity(whole);
}

void GameObject::LinkTo(Scene* scene) {
  if (scene_ == scene) return;
  ForSubtree(*this, [scene](GameObject& o) {
    if (o.scene_ != nullptr) o.scene_->Unindex(o);
    o.scene_ = scene;
    if (scene != nullptr) scene->Index(o);
  });
}

void GameObject::NumberChildren(std::size_t from) {
  for (std::size_t i = from; i < children_.size(); ++i) children_[i]->sibling_index_ = i;
}

GameObject& GameObject::Adopt(std::unique_ptr<GameObject> child, std::size_t index) {
  index = std::min(index, children_.size());
  GameObject& ref = *child;
  ref.parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  NumberChildren(index);
  ref.LinkTo(scene_);
  ref.RefreshActivity(true);
  return ref;
}

GameObject& GameObject::AddChild(std::string name) {
  return Adopt(std::make_unique<GameObject>(std::move(name)), children_.size());
}

GameObject& GameObject::AddChildFirst(std::string name) {
  return Adopt(std::make_unique<GameObject>(std::move(name)), 0);
}

void GameObject::SetParent(GameObject& new_parent) {
  if (parent_ == nullptr) {
    Log("GameObject: '" + name_ + "' has no parent that owns it and cannot be moved");
    return;
  }
  if (IsSelfOrAncestor(*this, &new_parent)) {
    Log("GameObject: '" + name_ + "' cannot be moved under itself or one of its descendants");
    return;
  }
  new_parent.Adopt(Detach(), new_parent.children_.size());
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  const std::size_t from = sibling_index_;
  const std::size_t to = std::min(index, siblings.size() - 1);
  if (from < to) {
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else if (to < from) {
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
  parent_->NumberChildren(std::min(from, to));
}

void GameObject::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size() - 1);
}

GameObject* GameObject::FindChild(std::string_view path) const { return WalkPath(*this, path, true); }

GameObject* GameObject::FindDescendant(std::string_view name, bool include_inactive) const {
  return FirstDescendant(*this, include_inactive, [name](const GameObject& o) { return o.name() == name; });
}

std::string GameObject::Path() const {
  // The scene's invisible root is not part of any path.
  std::vector<const GameObject*> chain;
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o->scene_ != nullptr && o == o->scene_->root_.get()) break;
    chain.push_back(o);
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name_;
  }
  return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_.object = this;
  components_.push_back(std::move(component));
}

std::unique_ptr<GameObject> GameObject::Detach() {
  GameObject* parent = parent_;
  auto& siblings = parent->children_;
  const std::size_t index = sibling_index_;
  std::unique_ptr<GameObject> self = std::move(siblings[index]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(index));
  parent->NumberChildren(index);
  parent_ = nullptr;
  sibling_index_ = 0;
  LinkTo(nullptr);
  return self;
}

void GameObject::TakeOutDestroyedChildren(std::vector<std::unique_ptr<GameObject>>& out) {
  std::size_t kept = 0;
  std::size_t first_gap = children_.size();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->destroyed_) {
      first_gap = std::min(first_gap, i);
      GameObject& child = *children_[i];
      child.parent_ = nullptr;
      child.sibling_index_ = 0;
      child.LinkTo(nullptr);
      out.push_back(std::move(children_[i]));
    } else {
      if (kept != i) children_[kept] = std::move(children_[i]);
      ++kept;
    }
  }
  children_.resize(kept);
  NumberChildren(first_gap);
}

void GameObject::MarkDestroyed() {
  if (watched_ && !destroyed_) ++deactivation_count_;
  destroyed_ = true;
  alive_.reset();
  for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::Destroy() {
  if (destroyed_ && !active_) return;
  const bool was_marked = destroyed_;
  SetActive(false);
  MarkDestroyed();
  if (scene_ != nullptr && !was_marked) scene_->doomed_.push_back(this);
}

void GameObject::DestroyImmediate() {
  if (parent_ == nullptr) {
    Destroy();
    return;
  }
  // Detach first so that nothing in the subtree's destructors finds it in the tree.
  std::unique_ptr<GameObject> self = Detach();
  self.reset();
}

std::unique_ptr<GameObject> GameObject::CopyTree(std::vector<std::pair<const GameObject*, GameObject*>>& copies) const {
  auto copy = std::make_unique<GameObject>(name_);
  copy->active_ = active_;
  copy->localPosition = localPosition;
  copy->localScale = localScale;
  for (const auto& component : components_) copy->Attach(component->Clone());
  copies.emplace_back(this, copy.get());
  for (const auto& child : children_) {
    if (child->destroyed_) continue;
    auto child_copy = child->CopyTree(copies);
    child_copy->parent_ = copy.get();
    child_copy->sibling_index_ = copy->children_.size();
    copy->children_.push_back(std::move(child_copy));
  }
  return copy;
}

GameObject& GameObject::Instantiate(GameObject& parent) const {
  // The copy is built apart and attached at the end, so copying an object into its own
  // subtree neither recurses into the copy nor disturbs the children being walked.
  std::vector<std::pair<const GameObject*, GameObject*>> copies;
  std::unique_ptr<GameObject> copy = CopyTree(copies);

  for (const auto& [original, made] : copies) {
    for (std::size_t i = 0; i < made->components_.size(); ++i) {
      auto* view = dynamic_cast<ScrollView*>(made->components_[i].get());
      if (view == nullptr) continue;
      const auto* source = static_cast<const ScrollView*>(original->components_[i].get());
      auto mapped =
          std::find_if(copies.begin(), copies.end(), [&](const auto& pair) { return pair.first == source->content; });
      view->content = mapped != copies.end() ? mapped->second : made->FindDescendant("Content", true);
    }
  }
  return parent.Adopt(std::move(copy), parent.children_.size());
}

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>(name_)) {
  root_->scene_ = this;
}

// The tree goes before the index (it is declared last); destructors do not unlink objects.
Scene::~Scene() = default;

void Scene::Index(GameObject& object) {
  if (&object == root_.get()) return;
  auto it = names_.find(std::string_view(object.name_));
  if (it == names_.end()) it = names_.emplace(object.name_, std::vector<GameObject*>()).first;
  object.name_slot_ = it->second.size();
  it->second.push_back(&object);
  if (object.destroyed_ && !(object.parent_ != nullptr && object.parent_->destroyed_)) doomed_.push_back(&object);
}

void Scene::Unindex(GameObject& object) {
  if (&object == root_.get()) return;
  auto it = names_.find(std::string_view(object.name_));
  if (it != names_.end()) {
    // The list has no order, so the last entry fills the gap.
    std::vector<GameObject*>& named = it->second;
    GameObject* last = named.back();
    named[object.name_slot_] = last;
    last->name_slot_ = object.name_slot_;
    named.pop_back();
    if (named.empty()) names_.erase(it);
  }
  if (object.destroyed_) std::erase(doomed_, &object);
}

template <typename Accept>
GameObject* Scene::FirstNamed(std::string_view name, const Accept& accept) const {
  auto it = names_.find(name);
  if (it == names_.end()) return nullptr;
  GameObject* best = nullptr;
  for (GameObject* candidate : it->second) {
    if (best != nullptr && !ComesFirst(*candidate, *best)) continue;
    if (accept(*candidate)) best = candidate;
  }
  return best;
}

GameObject* Scene::FindPath(std::string_view name_or_path, bool include_inactive) const {
  if (name_or_path.empty()) return nullptr;
  auto usable = [include_inactive](GameObject* o) {
    return o != nullptr && !o->destroyed() && (include_inactive || o->activeInHierarchy()) ? o : nullptr;
  };
  if (name_or_path.front() == '/') return usable(WalkPath(*root_, name_or_path.substr(1), include_inactive));

  const std::size_t slash = name_or_path.find('/');
  const std::string_view first = name_or_path.substr(0, slash);
  if (slash == std::string_view::npos) {
    return FirstNamed(first, [&](GameObject& o) { return usable(&o) != nullptr; });
  }
  const std::string_view rest = name_or_path.substr(slash + 1);
  GameObject* result = nullptr;
  FirstNamed(first, [&](GameObject& o) {
    if (usable(&o) == nullptr) return false;
    // Asked only of candidates ahead of the best one so far, so a hit replaces it.
    GameObject* end = usable(WalkPath(o, rest, include_inactive));
    if (end != nullptr) result = end;
    return end != nullptr;
  });
  return result;
}

GameObject* Scene::Find(std::string_view name_or_path) const { return FindPath(name_or_path, false); }

GameObject* Scene::FindIncludingInactive(std::string_view name_or_path) const { return FindPath(name_or_path, true); }

void Scene::RemoveDestroyed() {
  if (doomed_.empty()) return;
  // Only the tops of destroyed subtrees are freed; what lies under one goes with it. All are
  // picked before any is freed, as freeing a top frees the entries listed under it.
  freeing_.clear();
  for (GameObject* object : doomed_) {
    if (object->parent_ != nullptr && !object->parent_->destroyed_) freeing_.push_back(object);
  }
  doomed_.clear();
  // Each parent that lost children closes the gaps in one pass over its list, so that freeing
  // many siblings costs what freeing one does times their count, not times the list's length.
  // Nothing is freed before every list is whole again: a top picked above may lie inside a
  // subtree that another top takes with it.
  for (GameObject* object : freeing_) {
    if (object->parent_ != nullptr) object->parent_->TakeOutDestroyedChildren(removed_);
  }
  freeing_.clear();
  removed_.clear();
}

void Scene::ExpireAll() {
  // The root too: a routine or hook may be owned by the scene's root, and it must end with
  // the scene like any other.
  root_->MarkDestroyed();
}

}  // namespace tri
