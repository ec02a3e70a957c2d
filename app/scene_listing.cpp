/*
 * Prints a scene's object tree as text by walking it from the root's children down. WriteSubtree
 * picks the objects to visit, WriteObject gathers the descriptions of one object's components into
 * a line, and DescribeWidget finds the widget type by trying casts in turn. Texts pass through
 * QuoteForListing on the way, so a line break inside a text cannot split its line.
 */
#include "app/scene_listing.h"

#include <fmt/format.h>

#include <vector>

#include "platform/engine/utf8.h"
#include "platform/engine/widgets.h"
#include "platform/lists/recycled_list_view.h"

namespace tri {

namespace {

std::string Decimal(float value) { return fmt::format("{:.2f}", value); }

const char* Interactability(bool interactable) { return interactable ? "" : " (not interactable)"; }

std::string DescribeInputField(const InputField& field) {
  std::string line = "InputField ";
  // The placeholder shows only while the field is empty; with neither text nor placeholder the
  // line reads InputField "".
  if (field.text().empty() && !field.placeholder.empty()) {
    line += "placeholder " + QuoteForListing(field.placeholder);
  } else {
    line += QuoteForListing(field.text());
  }
  if (field.readOnly) line += " (read-only)";
  line += Interactability(field.interactable);
  return line;
}

std::string DescribeScrollView(const ScrollView& view) {
  std::string line = "ScrollView " + Decimal(view.normalizedPosition);
  // A negative index stands for no row and is left out; row 0 is printed.
  if (view.lastScrolledIndex >= 0) line += fmt::format(" row {}", view.lastScrolledIndex);
  return line;
}

// One description per widget other than the button, which is shown as a mark instead: a
// button usually shares its object with the image or text that draws it.
std::string DescribeWidget(const Component& component) {
  if (const auto* text = dynamic_cast<const Text*>(&component)) return "Text " + QuoteForListing(text->text);
  if (const auto* image = dynamic_cast<const Image*>(&component)) {
    return image->sprite.empty() ? std::string("Image (none)") : "Image " + QuoteForListing(image->sprite);
  }
  if (const auto* slider = dynamic_cast<const Slider*>(&component)) {
    return "Slider " + Decimal(slider->value()) + Interactability(slider->interactable);
  }
  if (const auto* field = dynamic_cast<const InputField*>(&component)) return DescribeInputField(*field);
  if (const auto* toggle = dynamic_cast<const Toggle*>(&component)) {
    return std::string("Toggle ") + (toggle->isOn() ? "on" : "off") + Interactability(toggle->interactable);
  }
  if (const auto* view = dynamic_cast<const ScrollView*>(&component)) return DescribeScrollView(*view);
  // A recycled list: which of its rows are in sight (only those have row objects to list).
  if (const auto* list = dynamic_cast<const RecycledListView*>(&component)) {
    // An empty list has no first or last row to name, so it gets its own wording.
    if (list->itemCount() == 0) return "List empty";
    return fmt::format("List rows {}-{} of {}", list->firstVisible(), list->lastVisible(), list->itemCount());
  }
  // An empty description tells WriteObject to leave this component out of the line.
  return {};
}

void WriteObject(const GameObject& object, std::ostream& out) {
  std::vector<std::string> parts;
  const Button* button = nullptr;
  for (const auto& component : object.components()) {
    if (const auto* b = dynamic_cast<const Button*>(component.get())) {
      // The mark is held back until the loop ends so that it comes last, wherever the button sits
      // among the components. With several buttons on one object, the last one decides the mark.
      button = b;
      continue;
    }
    std::string description = DescribeWidget(*component);
    if (!description.empty()) parts.push_back(std::move(description));
  }
  if (button != nullptr) parts.push_back(button->interactable ? "[button]" : "[button, not interactable]");
  // Objects that only group others print no line, yet WriteSubtree still descends into their
  // children.
  if (parts.empty()) return;

  out << ScenePath(object);
  for (const auto& part : parts) out << "  " << part;
  out << '\n';
}

void WriteSubtree(const GameObject& object, std::ostream& out) {
  for (const auto& child : object.children()) {
    // Skipping an object skips its whole subtree, so an active child below an inactive parent is
    // not listed.
    if (!child->activeSelf() || child->destroyed() || PlacedOffScreen(*child)) continue;
    WriteObject(*child, out);
    WriteSubtree(*child, out);
  }
}

}  // namespace

std::string ScenePath(const GameObject& object) { return object.Path(); }

std::string QuoteForListing(std::string_view text) {
  std::string quoted = "\"";
  // Quotes and backslashes are escaped here, everything a terminal would act on by the shared
  // escaper; the pieces between them are whole UTF-8 sequences.
  std::size_t start = 0;
  // The index runs one past the end so that the last piece is flushed too; the size test comes
  // first on each use, which keeps text[i] in range. For a"b, i = 1 writes a and then \", start
  // becomes 2, and i = 3 writes b before the closing quote.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '"' && text[i] != '\\') continue;
    quoted += EscapeForTerminal(text.substr(start, i - start));
    if (i < text.size()) {
      quoted += '\\';
      quoted += text[i];
    }
    start = i + 1;
  }
  quoted += '"';
  return quoted;
}

void WriteSceneListing(const Scene& scene, std::ostream& out) {
  out << "scene " << scene.name() << '\n';
  // The root itself gets no line, since the walk begins with its children.
  WriteSubtree(scene.root(), out);
}

}  // namespace tri
