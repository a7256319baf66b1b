/*
 * Peels tags off the end of the file one at a time, trying ID3v1, APEv2, Lyrics3v2, Lyrics3v1 and
 * a footed ID3v2 in that order at the current end, and stops when none matches or after eight.
 * Each checker reads only through the supplied ReadAt, checks its tag's marker bytes and returns
 * the tag's whole size. A size that would reach before the file's start is refused, so the result
 * stays between 0 and the file size.
 */
#include "core/trailing_tags.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace ringlark {
namespace {

constexpr std::int64_t kId3v1Size = 128;
constexpr std::int64_t kApeFooterSize = 32;
// Bit 31 of the footer's flags, at byte 20, says that a 32-byte header comes before the items.
constexpr std::uint32_t kApeHasHeader = 0x80000000u;
constexpr std::int64_t kLyrics3v2FooterSize = 15;  // six digits of size, "LYRICS200"
// The farthest that "LYRICSBEGIN" can lie from the end: at most 5100 bytes of lyrics, plus the 11
// bytes of "LYRICSBEGIN" and the 9 of "LYRICSEND".
constexpr std::int64_t kLyrics3v1Largest = 5100 + 11 + 9;
constexpr std::int64_t kId3v2FooterSize = 10;

bool starts_with(const ByteBuffer& bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

std::uint32_t little_endian_u32(const ByteBuffer& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Each gives the size of its tag when one ends at `end`.
std::optional<std::int64_t> id3v1_before(std::int64_t end, const ReadAt& read) {
  // A short or failed read fails starts_with, so it finds no tag.
  if (end < kId3v1Size || !starts_with(read(end - kId3v1Size, 3), "TAG")) return std::nullopt;
  return kId3v1Size;
}

std::optional<std::int64_t> apev2_before(std::int64_t end, const ReadAt& read) {
  if (end < kApeFooterSize) return std::nullopt;
  const ByteBuffer footer = read(end - kApeFooterSize, kApeFooterSize);
  if (footer.size() != kApeFooterSize || !starts_with(footer, "APETAGEX")) return std::nullopt;
  // The size counts the items and the footer; the header, when there is one, comes on top.
  const std::int64_t size = std::int64_t{little_endian_u32(footer, 12)} +
                            ((little_endian_u32(footer, 20) & kApeHasHeader) != 0 ? kApeFooterSize : 0);
  // Example: an item size of 1000 with the header flag gives 1032; anything under 32 or reaching
  // before the file's start is refused.
  if (size < kApeFooterSize || size > end) return std::nullopt;
  return size;
}

std::optional<std::int64_t> lyrics3v2_before(std::int64_t end, const ReadAt& read) {
  if (end < kLyrics3v2FooterSize) return std::nullopt;
  const ByteBuffer footer = read(end - kLyrics3v2FooterSize, kLyrics3v2FooterSize);
  if (footer.size() != kLyrics3v2FooterSize || std::memcmp(footer.data() + 6, "LYRICS200", 9) != 0)
    return std::nullopt;
  std::int64_t body = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    if (footer[i] < '0' || footer[i] > '9') return std::nullopt;
    // The six digits give the body's size in decimal: "000120" makes a tag of 135 bytes with the
    // footer.
    body = body * 10 + (footer[i] - '0');
  }
  const std::int64_t size = body + kLyrics3v2FooterSize;
  // The size is believed only when "LYRICSBEGIN" stands exactly where it says the tag begins.
  if (size > end || !starts_with(read(end - size, 11), "LYRICSBEGIN")) return std::nullopt;
  return size;
}

std::optional<std::int64_t> lyrics3v1_before(std::int64_t end, const ReadAt& read) {
  // At least 20 bytes leave room for both the 11-byte begin marker and the 9-byte end marker.
  if (end < 20 || !starts_with(read(end - 9, 9), "LYRICSEND")) return std::nullopt;
  const std::int64_t from = std::max<std::int64_t>(0, end - kLyrics3v1Largest);
  const ByteBuffer text = read(from, static_cast<std::size_t>(end - from));
  const std::string_view view(reinterpret_cast<const char*>(text.data()), text.size());
  // rfind takes the begin marker nearest the end, so an earlier tag's marker inside the window is
  // passed over.
  const std::size_t begin = view.rfind("LYRICSBEGIN");
  if (begin == std::string_view::npos) return std::nullopt;
  return end - (from + static_cast<std::int64_t>(begin));
}

std::optional<std::int64_t> id3v2_with_footer_before(std::int64_t end, const ReadAt& read) {
  if (end < 2 * kId3v2FooterSize) return std::nullopt;
  const ByteBuffer footer = read(end - kId3v2FooterSize, kId3v2FooterSize);
  if (footer.size() != kId3v2FooterSize || !starts_with(footer, "3DI")) return std::nullopt;
  std::int64_t body = 0;
  for (std::size_t i = 6; i < 10; ++i) {
    if (footer[i] > 0x7F) return std::nullopt;
    // Each of the four size bytes carries seven bits, and a byte with its top bit set is refused;
    // 00 00 02 01 gives 257.
    body = body << 7 | footer[i];
  }
  // The stored size leaves out the 10-byte header and the 10-byte footer, so both are added back.
  const std::int64_t size = body + 2 * kId3v2FooterSize;
  if (size > end || !starts_with(read(end - size, 3), "ID3")) return std::nullopt;
  return size;
}

}  // namespace

std::int64_t end_of_audio(std::int64_t file_size, const ReadAt& read) {
  // A negative file size is taken as an empty file.
  std::int64_t end = std::max<std::int64_t>(file_size, 0);
  // Each pass takes one tag off the end; a file holds a few at most.
  for (int tags = 0; tags < 8; ++tags) {
    // The first checker that matches at this end wins.
    std::optional<std::int64_t> size = id3v1_before(end, read);
    if (!size) size = apev2_before(end, read);
    if (!size) size = lyrics3v2_before(end, read);
    if (!size) size = lyrics3v1_before(end, read);
    if (!size) size = id3v2_with_footer_before(end, read);
    if (!size) break;
    // Moving the end back lets the next pass find the tag just before the one removed.
    end -= *size;
  }
  return end;
}

}  // namespace ringlark
