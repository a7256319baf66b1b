#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/audio_song_player.h"
#include "platform/audio/byte_source.h"

namespace ringlark::testing_support {

// Holds the scan's reader once it has read what opens the song, until the gate opens or the player
// stops the reader; so that a test sees what the player tells before its scan ends, however fast
// the scan would run.
class ScanGate {
 public:
  explicit ScanGate(bool open = false) : open_(open) {}

  OpenSongFile opener() {
    return [this](const std::string& path, SongReader reader, std::function<bool()> stopped) {
      std::unique_ptr<ByteSource> file = open_song_file(path, reader, stopped);
      if (reader != SongReader::scanning || !file) return file;
      return std::unique_ptr<ByteSource>(std::make_unique<Gated>(std::move(file), *this, std::move(stopped)));
    };
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Holds every scan again, from its next read past the bytes that open its song.
  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }

 private:
  class Gated final : public ByteSource {
   public:
    Gated(std::unique_ptr<ByteSource> source, ScanGate& gate, std::function<bool()> stopped)
        : source_(std::move(source)), gate_(gate), stopped_(std::move(stopped)) {}
    std::size_t read(void* out, std::size_t count) override {
      if (read_ > kOpeningBytes) gate_.wait(stopped_);
      const std::size_t got = source_->read(out, count);
      read_ += got;
      return got;
    }
    std::int64_t seek(std::int64_t offset, int whence) override { return source_->seek(offset, whence); }

   private:
    std::unique_ptr<ByteSource> source_;
    ScanGate& gate_;
    std::function<bool()> stopped_;
    std::size_t read_ = 0;
  };
  // The Info frame and the first frames, and the tags' footers: the fixture's first 2 of 20 KB.
  static constexpr std::size_t kOpeningBytes = 2048;

  void wait(const std::function<bool()>& stopped) {
    std::unique_lock lock(mutex_);
    // A test that never opens the gate fails on its own bound long before this one.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!open_ && !stopped() && std::chrono::steady_clock::now() < give_up) {
      changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_;
};

}  // namespace ringlark::testing_support
