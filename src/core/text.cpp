/*
 * Steps through narrow text one character at a time, in UTF-8 or a double-byte code page, so that
 * searching and splitting match only at character starts; also clamps 1-based byte ranges.
 */
#include "core/text.h"

#include <algorithm>

namespace ringlark {
namespace {

// Lead bytes F0–F4 start four bytes, E0–EF three and C2–DF two; ASCII, stray continuation bytes,
// C0, C1 and F5–FF count as one.
std::size_t utf8_sequence_length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

bool is_utf8_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::size_t next_character(std::string_view text, std::size_t at, TextEncoding encoding) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (encoding == TextEncoding::ansi_double_byte) {
    // A byte at or above 0x80 takes the next byte as its trail, clipped to the text's end.
    return std::min(text.size(), at + (lead >= 0x80 ? 2 : 1));
  }
  const std::size_t end = std::min(text.size(), at + utf8_sequence_length(lead));
  // Starting one past the lead makes even a lone continuation byte advance; the loop stops at the
  // first non-continuation byte, so E2 followed by "." stops at the dot.
  std::size_t next = at + 1;
  while (next < end && is_utf8_continuation(text[next])) ++next;
  return next;
}

MiddleRange middle_range(std::int64_t size, std::int32_t start, std::int32_t count) {
  // Example: size 10, start 4, count 20 gives offset 3 and count 7; a start of 0 or below gives
  // offset 0.
  const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t{start} - 1, 0, size);
  return {offset, std::clamp<std::int64_t>(count, 0, size - offset)};
}

ByteBuffer middle(const ByteBuffer& bytes, std::int32_t start, std::int32_t count) {
  const MiddleRange range = middle_range(static_cast<std::int64_t>(bytes.size()), start, count);
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(range.offset);
  return ByteBuffer(first, first + static_cast<std::ptrdiff_t>(range.count));
}

std::string left(std::string_view text, std::int32_t count) {
  if (count <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::int32_t reverse_find(std::string_view text, std::string_view needle, TextEncoding encoding) {
  if (needle.empty()) return -1;
  std::int32_t found = -1;
  for (std::size_t at = 0; at < text.size(); at = next_character(text, at, encoding)) {
    // Overwriting at every match keeps the last one: "a.b.c" with "." gives 4.
    if (text.substr(at, needle.size()) == needle) found = static_cast<std::int32_t>(at + 1);
  }
  return found;
}

std::vector<std::string> split(std::string_view text, char separator, TextEncoding encoding) {
  std::vector<std::string> components;
  std::size_t component_start = 0;
  for (std::size_t at = 0; at < text.size(); at = next_character(text, at, encoding)) {
    if (text[at] == separator) {
      components.emplace_back(text.substr(component_start, at - component_start));
      component_start = at + 1;
    }
  }
  // After a trailing separator component_start equals the size, so "a,b," gives two components,
  // not three.
  if (component_start < text.size()) components.emplace_back(text.substr(component_start));
  return components;
}

}  // namespace ringlark
