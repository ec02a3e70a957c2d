#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/debug_log.h"
#include "platform/engine/widgets.h"

namespace tri {
namespace {

// Every Destroy() anywhere bumps this count, so a scene can tell in O(1) whether it has
// anything to remove and an idle frame does not walk the tree.
std::uint64_t g_destroy_marks = 0;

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

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

Scene* GameObject::scene() const {
  const GameObject* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return top->scene_;
}

GameObject& GameObject::AddChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name));
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

GameObject& GameObject::AddChildFirst(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name));
  child->parent_ = this;
  children_.insert(children_.begin(), std::move(child));
  return *children_.front();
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
  std::unique_ptr<GameObject> self = Detach();
  self->parent_ = &new_parent;
  new_parent.children_.push_back(std::move(self));
}

std::size_t GameObject::siblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return i;
  }
  return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  const std::size_t from = siblingIndex();
  const std::size_t to = std::min(index, siblings.size() - 1);
  if (from < to) {
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else if (to < from) {
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
}

void GameObject::SetAsLastSibling() {
  if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size() - 1);
}

GameObject* GameObject::FindChild(std::string_view path) const { return WalkPath(*this, path, true); }

GameObject* GameObject::FindDescendant(std::string_view name, bool include_inactive) const {
  return FirstDescendant(*this, include_inactive, [name](const GameObject& o) { return o.name() == name; });
}

std::string GameObject::Path() const {
  // The scene's invisible root is the top object that carries the scene pointer.
  std::vector<const GameObject*> chain;
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o->parent_ == nullptr && o->scene_ != nullptr) break;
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
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::MarkDestroyed() {
  destroyed_ = true;
  alive_.reset();
  for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::Destroy() {
  if (destroyed_ && !active_) return;
  active_ = false;
  MarkDestroyed();
  ++g_destroy_marks;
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

void GameObject::CollectDestroyed(std::vector<GameObject*>& out) {
  for (auto& child : children_) {
    if (child->destroyed_) {
      out.push_back(child.get());
    } else {
      child->CollectDestroyed(out);
    }
  }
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
      auto mapped = std::find_if(copies.begin(), copies.end(),
                                 [&](const auto& pair) { return pair.first == source->content; });
      view->content = mapped != copies.end() ? mapped->second : made->FindDescendant("Content", true);
    }
  }

  copy->parent_ = &parent;
  parent.children_.push_back(std::move(copy));
  return *parent.children_.back();
}

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>(name_)) {
  root_->scene_ = this;
  seen_destroy_marks_ = g_destroy_marks;
}

Scene::~Scene() = default;

GameObject* Scene::FindPath(std::string_view name_or_path, bool include_inactive) const {
  if (name_or_path.empty()) return nullptr;
  auto usable = [include_inactive](GameObject* o) {
    return o != nullptr && (include_inactive || o->activeInHierarchy()) ? o : nullptr;
  };
  if (name_or_path.front() == '/') return usable(WalkPath(*root_, name_or_path.substr(1), include_inactive));

  const std::size_t slash = name_or_path.find('/');
  const std::string_view first = name_or_path.substr(0, slash);
  if (slash == std::string_view::npos) return usable(root_->FindDescendant(first, include_inactive));

  const std::string_view rest = name_or_path.substr(slash + 1);
  GameObject* result = nullptr;
  FirstDescendant(*root_, include_inactive, [&](const GameObject& o) {
    if (o.name() != first) return false;
    result = usable(WalkPath(o, rest, include_inactive));
    return result != nullptr;
  });
  return result;
}

GameObject* Scene::Find(std::string_view name_or_path) const { return FindPath(name_or_path, false); }

GameObject* Scene::FindIncludingInactive(std::string_view name_or_path) const {
  return FindPath(name_or_path, true);
}

void Scene::RemoveDestroyed() {
  if (seen_destroy_marks_ == g_destroy_marks) return;
  seen_destroy_marks_ = g_destroy_marks;
  doomed_.clear();
  root_->CollectDestroyed(doomed_);
  // Each collected object is the top of a destroyed subtree, so none of them lies inside
  // another and each can be freed on its own.
  for (GameObject* object : doomed_) object->Detach().reset();
  doomed_.clear();
}

void Scene::ExpireAll() {
  // The root too: a routine or hook may be owned by the scene's root, and it must end with
  // the scene like any other.
  root_->MarkDestroyed();
}

}  // namespace tri
