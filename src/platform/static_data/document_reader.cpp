#include "platform/static_data/document_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/text/numbers.h"
#include "platform/text/text_file.h"

namespace tri {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The number's own text: white space around it removed, and a leading '+' dropped when a digit
// or the decimal point follows it (so "+-1" stays unreadable).
std::string_view NumberText(std::string_view content) {
  while (!content.empty() && IsSpace(content.front())) content.remove_prefix(1);
  while (!content.empty() && IsSpace(content.back())) content.remove_suffix(1);
  if (content.size() > 1 && content.front() == '+' &&
      (std::isdigit(static_cast<unsigned char>(content[1])) || content[1] == '.')) {
    content.remove_prefix(1);
  }
  return content;
}

template <typename T>
std::optional<T> ReadFloating(std::string_view content) {
  const std::string_view text = NumberText(content);
  if (text.empty()) return std::nullopt;
  T value{};
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::general);
  // Too large for the field's precision, infinities and NaN are not numbers of a document.
  if (ec != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> ReadInteger(std::string_view content) { return TryParseInt(NumberText(content)); }
std::optional<float> ReadSingle(std::string_view content) { return ReadFloating<float>(content); }
std::optional<double> ReadDouble(std::string_view content) { return ReadFloating<double>(content); }

std::string ElementContent(pugi::xml_node element) {
  pugi::xml_node node = element.first_child();
  // Nearly every value is one run of character data.
  if (node && !node.next_sibling() && node.type() == pugi::node_pcdata) return node.value();
  std::string content;
  WalkBelow(element, [&content](pugi::xml_node inner) {
    if (inner.type() == pugi::node_pcdata || inner.type() == pugi::node_cdata) content += inner.value();
    return true;
  });
  return content;
}

bool DocumentReader::Parse(pugi::xml_document& document) {
  // A value of blanks alone is kept as written; the white space between elements, which no
  // value holds, is dropped, which halves the nodes every loader walks.
  const pugi::xml_parse_result result = document.load_buffer(text_.data(), text_.size(), kParseOptions);
  if (result) return true;
  const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
  const auto line = 1 + std::count(text_.begin(), text_.begin() + std::min(offset, text_.size()), '\n');
  error_ = std::string(document_name_) + ": not well-formed XML at line " + std::to_string(line) + ": " +
           result.description();
  return false;
}

bool DocumentReader::Refuse(pugi::xml_node child, const std::string& content, std::string_view kind_name) {
  const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(child.offset_debug(), 0));
  const auto line = 1 + std::count(text_.begin(), text_.begin() + std::min(offset, text_.size()), '\n');
  error_ = std::string(document_name_) + ": line " + std::to_string(line) + ": element \"" + child.name() +
           "\" holds \"" + Excerpt(content) + "\", which is not " + std::string(kind_name);
  return false;
}

}  // namespace tri
