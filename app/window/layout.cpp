/*
 * Reads the JSON that says where the screens sit and how panels arrange their children, and then
 * answers lookups by object name. Load() reads the file and hands its text to Parse(), which goes
 * through it section by section. The reading helpers throw a LayoutError at the first bad entry,
 * and Parse() turns that into its error text, so callers get a complete layout or none. Lookups
 * change nothing and have an answer for names the file does not list.
 */
#include "app/window/layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace tri {

namespace {

using Json = nlohmann::json;

// A malformed entry: the message names where it is, and reading stops there.
struct LayoutError {
  std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw LayoutError{where + ": " + what}; }

// Checks the type before reading, since get() on a value of another type would throw the JSON
// library's own exception, which Parse() does not catch.
float ShareOf(const Json& value, const std::string& where, float low, float high) {
  if (!value.is_number()) Fail(where, "must be a number");
  const double number = value.get<double>();
  if (number < low || number > high) Fail(where, fmt::format("must lie between {} and {}", low, high));
  return static_cast<float>(number);
}

// Refusing unknown keys turns a misspelt one, such as "colums", into an error instead of a setting
// that silently does nothing. It also proves the value is an object, which the find() calls that
// follow it depend on.
void ExpectOnly(const Json& object, const std::string& where, std::initializer_list<std::string_view> keys) {
  if (!object.is_object()) Fail(where, "must be an object");
  for (const auto& [key, value] : object.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) Fail(where, fmt::format("unknown key \"{}\"", key));
  }
}

std::string NameOf(const Json& entry, const std::string& where) {
  const auto name = entry.find("name");
  if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
    Fail(where, "needs a \"name\" (an object's name)");
  }
  return name->get<std::string>();
}

FlowRule ReadFlow(const Json& entry, const std::string& where) {
  FlowRule rule;
  if (const auto flow = entry.find("flow"); flow != entry.end()) {
    // A flow that is not a string is read as an empty one, which matches no name and so ends in
    // the same error as an unknown word.
    const std::string text = flow->is_string() ? flow->get<std::string>() : std::string();
    if (text == "column") {
      rule.flow = Flow::Column;
    } else if (text == "row") {
      rule.flow = Flow::Row;
    } else if (text == "grid") {
      rule.flow = Flow::Grid;
    } else if (text == "stack") {
      rule.flow = Flow::Stack;
    } else {
      Fail(where + ": flow", "must be \"column\", \"row\", \"grid\" or \"stack\"");
    }
  }
  if (const auto columns = entry.find("columns"); columns != entry.end()) {
    if (!columns->is_number_integer() || columns->get<int>() < 1 || columns->get<int>() > 32) {
      Fail(where + ": columns", "must be a whole number from 1 to 32");
    }
    // Needs the flow read above. Columns without "flow": "grid" are an error unless a grid is what
    // FlowRule starts with.
    if (rule.flow != Flow::Grid) Fail(where + ": columns", "belongs to a grid");
    rule.columns = columns->get<int>();
  }
  if (const auto captions = entry.find("captions"); captions != entry.end()) {
    if (!captions->is_boolean()) Fail(where + ": captions", "must be true or false");
    rule.captions = captions->get<bool>();
  }
  return rule;
}

// Reads the keys that are present and leaves the others at ScreenPlace's defaults. Unknown keys
// are not noticed here, so callers run ExpectOnly() first.
ScreenPlace ReadPlace(const Json& entry, const std::string& where) {
  ScreenPlace place;
  if (const auto anchors = entry.find("anchors"); anchors != entry.end()) {
    if (!anchors->is_array() || anchors->size() != 4) {
      Fail(where + ": anchors", "must be four shares of the frame: [left, top, right, bottom]");
    }
    const std::string at = where + ": anchors";
    place.left = ShareOf((*anchors)[0], at + "[0]", 0, 1);
    place.top = ShareOf((*anchors)[1], at + "[1]", 0, 1);
    place.right = ShareOf((*anchors)[2], at + "[2]", 0, 1);
    place.bottom = ShareOf((*anchors)[3], at + "[3]", 0, 1);
    // Keeps the place from being empty or inside out: [0, 0, 0.5, 1] is the left half of the
    // frame, while [0.5, 0, 0.5, 1] has no width and is refused.
    if (place.right <= place.left || place.bottom <= place.top) {
      Fail(at, "the right and bottom edges must lie beyond the left and top ones");
    }
  }
  if (const auto margin = entry.find("margin"); margin != entry.end()) {
    place.margin = ShareOf(*margin, where + ": margin", 0, 200);
  }
  if (const auto order = entry.find("order"); order != entry.end()) {
    if (!order->is_number_integer()) Fail(where + ": order", "must be a whole number");
    place.order = order->get<int>();
  }
  if (const auto centred = entry.find("centred"); centred != entry.end()) {
    if (!centred->is_boolean()) Fail(where + ": centred", "must be true or false");
    place.centred = centred->get<bool>();
  }
  place.children = ReadFlow(entry, where);
  return place;
}

// Calls read for each entry of a list section, with a text that tells where the entry is; a
// section that is absent counts as empty. Entries that are not objects are passed on as well, and
// it is up to read to refuse them.
template <typename Read>
void ForEachEntry(const Json& doc, std::string_view section, const std::string& file, Read read) {
  const auto found = doc.find(section);
  if (found == doc.end()) return;
  if (!found->is_array()) Fail(fmt::format("{}: {}", file, section), "must be a list of entries");
  for (std::size_t i = 0; i < found->size(); ++i) {
    const Json& entry = (*found)[i];
    // The name is added when there is one, so that a message can be traced without counting
    // entries: layout.json: screens[2] "Shop". A bad or missing name leaves just the index.
    std::string where = fmt::format("{}: {}[{}]", file, section, i);
    if (entry.is_object()) {
      if (const auto name = entry.find("name"); name != entry.end() && name->is_string()) {
        where += fmt::format(" \"{}\"", name->get<std::string>());
      }
    }
    read(entry, where);
  }
}

}  // namespace

std::optional<WindowLayout> WindowLayout::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.string(), error);
}

std::optional<WindowLayout> WindowLayout::Parse(std::string_view json, const std::string& file, std::string& error) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value and
  // is reported by the check below.
  const Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    error = file + ": not valid JSON";
    return std::nullopt;
  }
  WindowLayout layout;
  try {
    ExpectOnly(doc, file, {"frame", "sheet", "unlisted", "screens", "popups", "panels", "labels"});
    if (const auto frame = doc.find("frame"); frame != doc.end()) {
      ExpectOnly(*frame, file + ": frame", {"aspect"});
      if (frame->contains("aspect"))
        layout.frame_aspect_ = ShareOf((*frame)["aspect"], file + ": frame: aspect", 0.3f, 3);
    }
    if (const auto sheet = doc.find("sheet"); sheet != doc.end()) {
      const std::string where = file + ": sheet";
      ExpectOnly(*sheet, where, {"width", "maxHeight", "backdrop"});
      if (sheet->contains("width")) layout.sheet_width_ = ShareOf((*sheet)["width"], where + ": width", 0.2f, 1);
      if (sheet->contains("maxHeight")) {
        layout.sheet_max_height_ = ShareOf((*sheet)["maxHeight"], where + ": maxHeight", 0.2f, 1);
      }
      if (sheet->contains("backdrop"))
        layout.backdrop_alpha_ = ShareOf((*sheet)["backdrop"], where + ": backdrop", 0, 1);
    }
    if (const auto unlisted = doc.find("unlisted"); unlisted != doc.end()) {
      const std::string where = file + ": unlisted";
      ExpectOnly(*unlisted, where, {"popup", "anchors", "margin", "order", "centred", "flow", "columns", "captions"});
      if (unlisted->contains("popup")) {
        if (!(*unlisted)["popup"].is_boolean()) Fail(where + ": popup", "must be true or false");
        layout.unlisted_popup_ = (*unlisted)["popup"].get<bool>();
      }
      layout.unlisted_place_ = ReadPlace(*unlisted, where);
    }
    // Screens are read before popups, because the popups check below looks for names already
    // placed as screens.
    ForEachEntry(doc, "screens", file, [&layout](const Json& entry, const std::string& where) {
      ExpectOnly(entry, where, {"name", "anchors", "margin", "order", "centred", "flow", "columns", "captions"});
      // Only listed screens must have anchors; the "unlisted" section may leave them out and keep
      // the defaults.
      if (!entry.contains("anchors")) Fail(where, "needs \"anchors\"");
      std::string name = NameOf(entry, where);
      // emplace() does not replace an existing entry, so a repeated name shows up as a failed
      // insertion and is refused rather than ignored.
      if (!layout.screens_.emplace(name, ReadPlace(entry, where)).second) Fail(where, "names a screen a second time");
    });
    if (const auto popups = doc.find("popups"); popups != doc.end()) {
      if (!popups->is_array()) Fail(file + ": popups", "must be a list of names");
      for (std::size_t i = 0; i < popups->size(); ++i) {
        const Json& name = (*popups)[i];
        const std::string where = fmt::format("{}: popups[{}]", file, i);
        if (!name.is_string() || name.get<std::string>().empty()) Fail(where, "must be an object's name");
        // A root is either a placed screen or a popup. If both were allowed, Place() and IsPopup()
        // would give conflicting answers for it.
        if (layout.screens_.contains(name.get<std::string>())) {
          Fail(where + fmt::format(" \"{}\"", name.get<std::string>()), "is placed as a screen too");
        }
        layout.popups_.push_back(name.get<std::string>());
      }
    }
    ForEachEntry(doc, "panels", file, [&layout](const Json& entry, const std::string& where) {
      ExpectOnly(entry, where, {"name", "flow", "columns", "captions"});
      std::string name = NameOf(entry, where);
      if (!layout.panels_.emplace(name, ReadFlow(entry, where)).second) Fail(where, "names a panel a second time");
    });
    if (const auto labels = doc.find("labels"); labels != doc.end()) {
      if (!labels->is_object()) Fail(file + ": labels", "must map button names to text keys");
      for (const auto& [name, key] : labels->items()) {
        const std::string where = fmt::format("{}: labels \"{}\"", file, name);
        if (!key.is_string() || key.get<std::string>().empty()) Fail(where, "must name a key of the texts table");
        // A lone * has an empty suffix, which LabelKey() could never pick, as it accepts only
        // suffixes longer than zero.
        if (name == "*") Fail(where, "a pattern needs the end of a name after the *");
        layout.labels_.emplace(name, key.get<std::string>());
      }
    }
  } catch (const LayoutError& e) {
    error = e.message;
    return std::nullopt;
  }
  return layout;
}

// The reference points into the layout, so it is valid only as long as the layout is.
const ScreenPlace& WindowLayout::Place(std::string_view root) const {
  const auto found = screens_.find(root);
  return found != screens_.end() ? found->second : unlisted_place_;
}

bool WindowLayout::IsPopup(std::string_view root) const {
  if (std::find(popups_.begin(), popups_.end(), root) != popups_.end()) return true;
  // With unlisted_popup_ set, every root that is not placed as a screen is a popup, even when the
  // popups list does not mention it.
  return unlisted_popup_ && !screens_.contains(root);
}

// Cuts a closing index off a name: "Row[12]" becomes "Row". A name without '[' or not ending in
// ']' comes back unchanged. The result is a view into the argument, so it must not outlive that
// text.
std::string_view WithoutRowIndex(std::string_view name) {
  const std::size_t open = name.rfind('[');
  if (open == std::string_view::npos || !name.ends_with(']')) return name;
  return name.substr(0, open);
}

// Tries the most specific rule first: a screen's own flow, then the panel's exact name, then the
// name without its row index. A rule for "Row" thus serves "Row[0]" and "Row[1]", and an entry for
// "Row[1]" overrides it for that row. Null means that no rule applies.
const FlowRule* WindowLayout::Panel(std::string_view name) const {
  if (const auto screen = screens_.find(name); screen != screens_.end()) return &screen->second.children;
  auto found = panels_.find(name);
  if (found == panels_.end()) found = panels_.find(WithoutRowIndex(name));
  return found != panels_.end() ? &found->second : nullptr;
}

// An exact name beats any pattern, and among patterns the longest matching suffix wins, whatever
// their order. With "*Button" and "*BuyButton", the name "ShopBuyButton" takes the second, as 9
// characters beat 6. No match gives an empty view, which cannot be mistaken for a key because
// Parse() refuses empty ones.
std::string_view WindowLayout::LabelKey(std::string_view name) const {
  if (const auto found = labels_.find(name); found != labels_.end()) return found->second;
  std::string_view best;
  std::size_t best_length = 0;
  for (const auto& [pattern, key] : labels_) {
    if (!pattern.starts_with('*')) continue;
    const std::string_view suffix = std::string_view(pattern).substr(1);
    if (suffix.size() > best_length && name.ends_with(suffix)) {
      best = key;
      best_length = suffix.size();
    }
  }
  return best;
}

std::vector<std::string> WindowLayout::labelKeys() const {
  std::vector<std::string> keys;
  for (const auto& [name, key] : labels_) keys.push_back(key);
  // Several buttons may share a text key. Sorting puts equal keys side by side, which std::unique
  // needs in order to remove all the repeats.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace tri
