#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/home_state.h"
#include "platform/static_data/document_reader.h"

namespace tri {

// Fills `record` from the children of `element`, in document order: a name given twice keeps
// the later value; a name the table does not know is ignored.
template <typename Record, std::size_t N>
bool FillRecord(DocumentReader& reader, const FieldTable<Record, N>& table, Record& record, pugi::xml_node element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (!reader.Apply(table, record, child)) return false;
  }
  return true;
}

// One record per element named `element_name`, at any depth, in document order, appended to
// `list`. `numbered(record, n)` runs after the n-th record's children (n from 1) were read.
template <typename Record, std::size_t N, typename Numbered>
bool ReadRecords(const pugi::xml_node document, std::string_view element_name, DocumentReader& reader,
                 const FieldTable<Record, N>& table, RecordList<Record>& list, Numbered&& numbered) {
  std::int32_t count = 0;
  return ForEachElementNamed(document, element_name, [&](pugi::xml_node element) {
    auto record = std::make_shared<Record>();
    if (!FillRecord(reader, table, *record, element)) return false;
    numbered(*record, ++count);
    list.push_back(std::move(record));
    return true;
  });
}

template <typename Record, std::size_t N>
bool ReadRecords(const pugi::xml_node document, std::string_view element_name, DocumentReader& reader,
                 const FieldTable<Record, N>& table, RecordList<Record>& list) {
  return ReadRecords(document, element_name, reader, table, list, [](Record&, std::int32_t) {});
}

// The by-position array over the list's records, each told its position.
template <typename Record>
void BuildArray(const RecordList<Record>& list, RecordList<Record>& array) {
  array = list;
  for (std::size_t i = 0; i < array.size(); ++i) array[i]->apos = static_cast<std::int32_t>(i);
}

// Orders a list by one integer field, smaller first. Records with equal keys keep their document
// order: the lists and the roster that walk a day's club events rely on it.
template <typename Record>
void SortByKey(RecordList<Record>& list, std::int32_t Record::*key) {
  std::stable_sort(list.begin(), list.end(), [key](const auto& a, const auto& b) { return (*a).*key < (*b).*key; });
}

}  // namespace tri
