#pragma once

// Where a song's audio ends: before the tags that files carry at their end, in any order and
// number: ID3v1 (128 bytes from "TAG"), APEv2 (with or without its header), Lyrics3 (v1 and v2)
// and an ID3v2 tag with a footer. libmpg123 reads past some of them as if they were frames, so
// that a last frame cut short in the file would reach into them.
//
// `read(offset, count)` gives the file's bytes there, fewer at its end or none when it cannot.
// Any bytes give an answer between 0 and `file_size`; a tag's size is believed only where the tag
// fits in what lies before it.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/byte_buffer.h"

namespace ringlark {

using ReadAt = std::function<ByteBuffer(std::int64_t offset, std::size_t count)>;

std::int64_t end_of_audio(std::int64_t file_size, const ReadAt& read);

}  // namespace ringlark
