#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pugixml.hpp>

namespace tri {

// The value kinds of the static documents. Numbers are read with invariant rules (digits, a
// point as the decimal mark) and may carry a sign and white space around them; a flag is set
// only by the exact content "1".
enum class ValueKind {
  Text,              // the content unchanged, white space included
  Integer,           // a 32-bit signed decimal integer
  Decimal,           // a floating-point number, single or double precision as the field is
  Flag,              // true exactly when the content is "1"
  IntegerAsDecimal,  // an integer kept in a floating-point field
};

std::optional<std::int32_t> ReadInteger(std::string_view content);
std::optional<float> ReadSingle(std::string_view content);
std::optional<double> ReadDouble(std::string_view content);

// The concatenated text of everything inside an element (its character data and that of every
// element below it), as the documents' values are written.
std::string ElementContent(pugi::xml_node element);

// Calls `visit` with every node below `root` (not `root` itself), in document order, until
// `visit` returns false. Returns false when a visit did. The walk needs no stack, so a deeply
// nested document cannot exhaust it.
template <typename Visit>
bool WalkBelow(pugi::xml_node root, Visit&& visit) {
  pugi::xml_node node = root.first_child();
  while (node) {
    if (!visit(node)) return false;
    if (pugi::xml_node first = node.first_child()) {
      node = first;
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
  return true;
}

// Calls `visit` with every element named `name` below `root`, at any depth, in document order,
// until `visit` returns false. Returns false when a visit did.
template <typename Visit>
bool ForEachElementNamed(pugi::xml_node root, std::string_view name, Visit&& visit) {
  return WalkBelow(root, [&](pugi::xml_node node) {
    return node.type() != pugi::node_element || name != node.name() || visit(node);
  });
}

// As ForEachElementNamed, without looking inside the elements it visits: for records that hold
// no record of their own name, it spares the walk through every field of every record.
template <typename Visit>
bool ForEachOutermostElementNamed(pugi::xml_node root, std::string_view name, Visit&& visit) {
  pugi::xml_node node = root.first_child();
  while (node) {
    const bool match = node.type() == pugi::node_element && name == node.name();
    if (match && !visit(node)) return false;
    if (pugi::xml_node first = node.first_child(); first && !match) {
      node = first;
      continue;
    }
    while (node != root && !node.next_sibling()) node = node.parent();
    if (node == root) break;
    node = node.next_sibling();
  }
  return true;
}

// The elements named `names[i]` below `root`, at any depth, in document order, for each i:
// one walk over the document for all the names.
template <std::size_t N>
std::array<std::vector<pugi::xml_node>, N> CollectElementsNamed(pugi::xml_node root,
                                                                const std::array<std::string_view, N>& names) {
  std::array<std::vector<pugi::xml_node>, N> found;
  WalkBelow(root, [&](pugi::xml_node node) {
    if (node.type() != pugi::node_element) return true;
    const std::string_view name = node.name();
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == name) found[i].push_back(node);
    }
    return true;
  });
  return found;
}

// One element name of a record's format, the kind of its value and the field it fills.
template <typename Record>
struct FieldSpec {
  std::string_view element;
  ValueKind kind;
  std::variant<std::string Record::*, std::int32_t Record::*, float Record::*, double Record::*, bool Record::*> field;
};

template <typename Record, std::size_t N>
using FieldTable = std::array<FieldSpec<Record>, N>;

inline constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Reads one document: parses it, and reports where a value could not be read. The first such
// value stops the loader; its message names the document, the element, the line and the content.
class DocumentReader {
 public:
  DocumentReader(std::string_view document_name, std::string_view text) : document_name_(document_name), text_(text) {}

  // False (with the reason in error()) for a document that is not well-formed.
  bool Parse(pugi::xml_document& document);

  // Stores the value of `child` in `record` when its name is one of `table`'s, and ignores it
  // otherwise. False when the content does not read as the element's kind.
  template <typename Record, std::size_t N>
  bool Apply(const FieldTable<Record, N>& table, Record& record, pugi::xml_node child) {
    if (child.type() != pugi::node_element) return true;
    const std::string_view name = child.name();
    for (const auto& spec : table) {
      if (spec.element == name) return Store(spec, record, child);
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  template <typename Record>
  bool Store(const FieldSpec<Record>& spec, Record& record, pugi::xml_node child);
  bool Refuse(pugi::xml_node child, const std::string& content, std::string_view kind_name);

  std::string_view document_name_;
  std::string_view text_;
  std::string error_;
};

template <typename Record>
bool DocumentReader::Store(const FieldSpec<Record>& spec, Record& record, pugi::xml_node child) {
  std::string content = ElementContent(child);
  switch (spec.kind) {
    case ValueKind::Text:
      record.*std::get<std::string Record::*>(spec.field) = std::move(content);
      return true;
    case ValueKind::Flag:
      record.*std::get<bool Record::*>(spec.field) = content == "1";
      return true;
    case ValueKind::Integer: {
      const auto value = ReadInteger(content);
      if (!value) return Refuse(child, content, "an integer");
      record.*std::get<std::int32_t Record::*>(spec.field) = *value;
      return true;
    }
    case ValueKind::IntegerAsDecimal: {
      const auto value = ReadInteger(content);
      if (!value) return Refuse(child, content, "an integer");
      record.*std::get<float Record::*>(spec.field) = static_cast<float>(*value);
      return true;
    }
    case ValueKind::Decimal:
      if (auto* single = std::get_if<float Record::*>(&spec.field)) {
        const auto value = ReadSingle(content);
        if (!value) return Refuse(child, content, "a decimal number");
        record.** single = *value;
      } else {
        const auto value = ReadDouble(content);
        if (!value) return Refuse(child, content, "a decimal number");
        record.*std::get<double Record::*>(spec.field) = *value;
      }
      return true;
  }
  return true;
}

}  // namespace tri
