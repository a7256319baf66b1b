#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/byte_buffer.h"
#include "core/song_frames.h"

struct mpg123_handle_struct;

namespace ringlark {

class ByteSource;
// Where each frame of a scanned stream begins, in the form that libmpg123 takes it (decoder.cpp).
struct FrameIndex;

// An MPEG audio stream decoded by libmpg123 to the mix format (pcm_format.h), whatever its own
// rate and channel count. Every libmpg123 error becomes a value here: a failed open is nullptr,
// a failed seek false, a failed read a short read. Used by one thread at a time.
class Decoder {
 public:
  // A file is read this many bytes at a time: a few reads a second while it plays, few enough in
  // a scan.
  static constexpr std::size_t file_buffer_bytes = 64 * 1024;

  // nullptr when `source` is null or holds no MPEG audio. The source is read without the tags at
  // its end (byte_source.h). Quick: it reads only up to the first frame of sound, and the tags'
  // footers.
  static std::unique_ptr<Decoder> open(std::unique_ptr<ByteSource> source);
  // nullptr when `path` (UTF-8) is not a readable regular file holding MPEG audio. Quick: it
  // reads only up to the first frame of sound.
  static std::unique_ptr<Decoder> open_file(const std::string& path);
  // The same for bytes in memory; the decoder keeps its own copy.
  static std::unique_ptr<Decoder> open_bytes(ByteBuffer bytes);

  ~Decoder();
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Reads the whole stream once, before any read(): the length becomes exact and the frames
  // known. Through a large buffer, so a long file costs about as much as reading it; a stream
  // that libmpg123 finds joined from several is read once more, for its frames' headers. False
  // when the stream cannot be read through; the decoder is then at its start as before.
  bool scan();

  // Exact (length_exact()) after scan() or when the stream's Info frame gave the encoder's counts;
  // otherwise libmpg123's estimate from the file's size. Exact means the frames that reading from
  // the start to the end yields, with the encoder's delay and padding removed (gapless). At least 1.
  // After scan() it is what a decoder newly opened on the stream plays, which this one no longer
  // does when the stream's Info frame counts more frames than the stream holds: the scan then
  // stops libmpg123 from hiding the delay in this decoder, not in one opened before or after it.
  std::int64_t length_frames() const { return length_frames_; }
  bool length_exact() const { return length_exact_; }

  // Where the stream's sound lies in its bytes, once scan() found every frame in one format;
  // else null.
  const std::shared_ptr<const SongFrames>& frames() const { return frames_; }
  // What scan() found out about the frames' formats: true when the MPEG version, layer, sample
  // rate or channel count changes on the way (files of two formats joined), so that no one time
  // scale fits the frames.
  bool formats_change() const { return formats_change_; }
  // Where each frame begins, for other decoders of the same bytes (use_index()); null like frames().
  const std::shared_ptr<const FrameIndex>& index() const { return index_; }
  // Takes the index that a scan of the same bytes made: a seek then goes straight to its frame,
  // without reading the stream up to it. False when libmpg123 refuses it.
  bool use_index(const FrameIndex& index);

  // Moves to `frame`, clamped to [0, length] (to 0 only, while the length is an estimate); false
  // when the stream cannot move there.
  bool seek(std::int64_t frame);

  // Decodes up to `frames` frames into `out` (kMixChannels floats each). Returns fewer only at
  // the end of the stream or at damage that libmpg123 cannot resync past.
  std::size_t read(float* out, std::size_t frames);

 private:
  Decoder(mpg123_handle_struct* handle, std::unique_ptr<ByteSource> source);

  mpg123_handle_struct* handle_;
  std::unique_ptr<ByteSource> source_;  // read by libmpg123 through the callbacks in decoder.cpp
  std::int64_t length_frames_ = 0;
  bool length_exact_ = false;
  std::shared_ptr<const SongFrames> frames_;
  bool formats_change_ = false;
  std::shared_ptr<const FrameIndex> index_;
  bool ended_ = false;  // reads past the end (or past fatal damage) give nothing
};

}  // namespace ringlark
