/*
 * Checks end_of_audio, which finds where a file's audio ends by stepping back from the end past
 * trailing ID3v1, APEv2, Lyrics3 and footer-carrying ID3v2 tags. Helpers build each tag byte by
 * byte, and audio_end_of serves a string through the reader callback that end_of_audio takes. Each
 * case appends tags to 1000 bytes of 0xFF, so 1000 means every tag was passed over, and a larger
 * value shows bytes kept as audio.
 */
#include "core/trailing_tags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ringlark {
namespace {

std::string id3v1() { return "TAG" + std::string(125, 'x'); }

// APEv2: items, then the footer; the header in front when `with_header`. The size in both counts
// the items and the footer.
std::string apev2(std::size_t items, bool with_header, std::uint32_t told_size = 0) {
  // A nonzero told_size lets a case claim a size that the bytes do not hold.
  const std::uint32_t size = told_size != 0 ? told_size : static_cast<std::uint32_t>(items + 32);
  const auto frame = [&](std::uint32_t flags) {
    std::string bytes = "APETAGEX";
    // Version 2000, size, item count 1 and flags follow the 8-byte preamble as four little-endian
    // bytes each; 8 zero bytes close the 32-byte frame.
    for (const std::uint32_t value : {2000u, size, 1u, flags}) {
      for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
    }
    return bytes + std::string(8, '\0');
  };
  const std::uint32_t has_header = with_header ? 0x80000000u : 0;
  // The header sets both the has-header bit and 0x20000000, which marks it as the header; the
  // footer carries only the has-header bit.
  return (with_header ? frame(has_header | 0x20000000u) : "") + std::string(items, 'a') + frame(has_header);
}

std::string lyrics3v2(const std::string& body) {
  const std::string all = "LYRICSBEGIN" + body;
  char size[7];
  // Six decimal digits count LYRICSBEGIN and the body, but not this field or LYRICS200.
  std::snprintf(size, sizeof size, "%06zu", all.size());
  return all + size + "LYRICS200";
}

std::string id3v2_appended(std::size_t body) {
  // The body's size in synchsafe digits, seven bits each.
  const std::string size{0, 0, static_cast<char>(body >> 7), static_cast<char>(body & 0x7F)};
  // Version 4 with flag byte 0x10, the footer-present flag; the footer repeats the header with 3DI
  // in place of ID3, so the tag can be found from its end.
  return std::string("ID3\x04\x00\x10", 6) + size + std::string(body, 'i') +
         std::string("3DI\x04\x00\x10", 6) + size;
}

std::int64_t audio_end_of(const std::string& file) {
  return end_of_audio(static_cast<std::int64_t>(file.size()), [&](std::int64_t offset, std::size_t count) {
    // Offsets outside the file are clamped, and substr returns fewer than count bytes near the
    // end, so reads past either edge come back short instead of throwing.
    const auto from =
        static_cast<std::size_t>(std::clamp<std::int64_t>(offset, 0, static_cast<std::int64_t>(file.size())));
    const std::string part = file.substr(from, count);
    return ByteBuffer(part.begin(), part.end());
  });
}

TEST(TrailingTags, TheAudioEndsBeforeEveryTagBehindIt) {
  const std::string audio(1000, '\xFF');
  struct Case {
    const char* what;
    std::string tags;
    std::int64_t audio_end;
  };
  // In the last three cases the sizes or digits do not describe a whole tag: 42 bytes of APEv2
  // that claim 5000, and 28-byte Lyrics3v2 strings, stay in the audio, giving 1042 and 1028.
  const Case cases[] = {
      {"no tag", "", 1000},
      {"ID3v1", id3v1(), 1000},
      {"APEv2 with its header", apev2(500, true), 1000},
      {"APEv2 without", apev2(500, false), 1000},
      {"APEv2 and ID3v1", apev2(200, true) + id3v1(), 1000},
      {"Lyrics3v2 and ID3v1", lyrics3v2("IND00003100") + id3v1(), 1000},
      {"Lyrics3v1", "LYRICSBEGINsome words LYRICSEND", 1000},
      {"an ID3v2 tag with a footer", id3v2_appended(300), 1000},
      {"all of them", id3v2_appended(30) + lyrics3v2("x") + apev2(10, true) + id3v1(), 1000},
      {"an APEv2 size larger than the file", apev2(10, false, 5000), 1042},
      {"Lyrics3v2 whose size does not reach its start", "LYRICSBEGINab000001LYRICS200", 1028},
      {"a footer's digits that are not digits", "LYRICSBEGINab00x013LYRICS200", 1028},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(audio_end_of(audio + c.tags), c.audio_end) << c.what;
  }
  // An empty file and a file that is only a tag both end their audio at 0.
  EXPECT_EQ(audio_end_of(""), 0);
  EXPECT_EQ(audio_end_of(id3v1()), 0) << "nothing but a tag";
}

}  // namespace
}  // namespace ringlark
