// The song player's three readers of each song, watched through the opener the player takes:
// what each one read, which songs were scanned, and readers held at a byte until the player
// stops them, so that a test of stopping can only end when stopping works.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/text_path.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_song_player.h"
#include "platform/audio/audio_test_support.h"
#include "platform/audio/mixer.h"
#include "platform/audio/pcm_format.h"

namespace ringlark {
namespace {

using audio_test::fixture;

// Waits far beyond what the slowest machine needs; a test that reaches it has failed.
constexpr auto kBound = std::chrono::seconds(30);

// A reader held once it has read a number of bytes: it waits there until the player says that it is no longer
// wanted, or, should that never come, until the bound.
class Hold {
 public:
  enum class Release { not_yet, stopped, gave_up };

  Hold(std::string path, SongReader reader, std::int64_t at_byte)
      : path_(std::move(path)), reader_(reader), at_byte_(at_byte) {}

  bool applies_to(const std::string& path, SongReader reader) const {
    return path == path_ && reader == reader_;
  }
  std::int64_t at_byte() const { return at_byte_; }

  // On the reader's thread.
  void wait(const std::function<bool()>& stopped) {
    std::unique_lock lock(mutex_);
    reached_ = true;
    changed_.notify_all();
    const auto give_up = std::chrono::steady_clock::now() + kBound;
    while (!stopped() && std::chrono::steady_clock::now() < give_up) {
      changed_.wait_for(lock, std::chrono::milliseconds(1));
    }
    release_ = stopped() ? Release::stopped : Release::gave_up;
  }
  bool wait_until_reached() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kBound, [this] { return reached_; });
  }
  Release release() {
    std::lock_guard lock(mutex_);
    return release_;
  }

 private:
  const std::string path_;
  const SongReader reader_;
  const std::int64_t at_byte_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  Release release_ = Release::not_yet;
};

// The player's opener, counting what every reader reads, holding one reader when asked, and
// throwing for one reader kind when asked.
class WatchedFiles {
 public:
  struct Reads {
    std::atomic<int> opens = 0;
    std::atomic<std::int64_t> bytes = 0;
  };

  OpenSongFile opener() {
    return [this](const std::string& path, SongReader reader, std::function<bool()> stopped) {
      if (throwing_ == reader) throw std::runtime_error("the disk went away");
      Reads& counts = reads(path, reader);
      ++counts.opens;
      Hold* hold = hold_ && hold_->applies_to(path, reader) ? hold_.get() : nullptr;
      return std::make_unique<Watched>(open_song_file(path, reader, stopped), counts, hold,
                                       std::move(stopped));
    };
  }

  Reads& reads(const std::string& path, SongReader reader) {
    std::lock_guard lock(mutex_);
    std::unique_ptr<Reads>& entry = reads_[{path, reader}];
    if (!entry) entry = std::make_unique<Reads>();
    return *entry;
  }
  Hold& hold(const std::string& path, SongReader reader, std::int64_t at_byte) {
    hold_ = std::make_unique<Hold>(path, reader, at_byte);
    return *hold_;
  }
  void throw_for(SongReader reader) { throwing_ = reader; }

 private:
  class Watched final : public ByteSource {
   public:
    Watched(std::unique_ptr<ByteSource> source, Reads& counts, Hold* hold, std::function<bool()> stopped)
        : source_(std::move(source)), counts_(counts), hold_(hold), stopped_(std::move(stopped)) {}

    std::size_t read(void* out, std::size_t count) override {
      if (hold_ && read_ + static_cast<std::int64_t>(count) > hold_->at_byte()) {
        hold_->wait(stopped_);
        hold_ = nullptr;
        return 0;
      }
      const std::size_t read = source_->read(out, count);
      read_ += static_cast<std::int64_t>(read);
      counts_.bytes += static_cast<std::int64_t>(read);
      return read;
    }
    std::int64_t seek(std::int64_t offset, int whence) override { return source_->seek(offset, whence); }

   private:
    std::unique_ptr<ByteSource> source_;
    Reads& counts_;
    Hold* hold_;
    std::function<bool()> stopped_;
    std::int64_t read_ = 0;
  };

  std::mutex mutex_;
  std::map<std::pair<std::string, SongReader>, std::unique_ptr<Reads>> reads_;
  std::unique_ptr<Hold> hold_;  // set before the player opens anything
  std::optional<SongReader> throwing_;
};

// The player on an engine that advances only when the test pumps it, with its events kept until
// the test delivers them, as the GUI thread's queue keeps them.
class AudioSongPlayerReaders : public ::testing::Test {
 protected:
  AudioSongPlayerReaders() { make_player(); }

  void make_player() {
    player = std::make_unique<AudioSongPlayer>(engine, events.poster(), files.opener());
    player->on_opened([this](const OpenOutcome& opening) { outcomes.push_back(opening); });
    player->on_length_known([this](const SongLength& length) { lengths.push_back(length); });
  }

  std::string make_song(const std::string& name, std::size_t copies) {
    return dir.write(name, audio_test::long_song(copies));
  }
  static std::int64_t size_of(const std::string& path) {
    return static_cast<std::int64_t>(std::filesystem::file_size(path_from_text(path)));
  }
  // Delivers events until the open song's scan has ended and its length came with its frames.
  bool deliver_until_scanned() {
    return events.deliver_until([&] { return !lengths.empty() && lengths.back().frames.has_value(); });
  }

  audio_test::TempDir dir;
  WatchedFiles files;
  AudioEngine engine{pumped_output};
  audio_test::EventQueue events;
  std::unique_ptr<AudioSongPlayer> player;
  std::vector<OpenOutcome> outcomes;
  std::vector<SongLength> lengths;
};

TEST_F(AudioSongPlayerReaders, APlayDuringAScanStopsThatScan) {
  const std::string long_one = make_song("long.mp3", 200);  // 8 MB, 209 s
  const std::string next = fixture("cbr_44k_stereo.mp3");
  Hold& hold = files.hold(long_one, SongReader::scanning, 1'000'000);

  player->open(long_one);
  ASSERT_TRUE(events.deliver_until([&] { return !outcomes.empty(); }));
  ASSERT_TRUE(hold.wait_until_reached()) << "the scan of the long song did not start";
  player->open(next);
  ASSERT_TRUE(deliver_until_scanned());

  EXPECT_TRUE(hold.release() == Hold::Release::stopped) << "the newer Play did not stop the scan";
  EXPECT_LE(files.reads(long_one, SongReader::scanning).bytes, 1'000'000);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes.back().path, next);
  for (const SongLength& length : lengths) EXPECT_EQ(length.ms, 2494) << "no length of the long song";
}

TEST_F(AudioSongPlayerReaders, TenPlaysInARowScanOnlyTheLastSong) {
  std::vector<std::string> songs;
  for (int i = 0; i < 10; ++i) songs.push_back(make_song("song" + std::to_string(i) + ".mp3", 25));
  for (const std::string& song : songs) player->open(song);
  ASSERT_TRUE(deliver_until_scanned());

  ASSERT_EQ(outcomes.size(), 1u) << "the older opens were given up";
  EXPECT_EQ(outcomes.front().path, songs.back());
  EXPECT_EQ(lengths.back().ms, 26'122);  // 25 copies of 1044 ms and a bit
  for (std::size_t i = 0; i + 1 < songs.size(); ++i) {
    // At most the first frame, read when a song is opened before a newer open arrives.
    EXPECT_LT(files.reads(songs[i], SongReader::scanning).bytes, 4096) << songs[i];
  }
  EXPECT_GE(files.reads(songs.back(), SongReader::scanning).bytes, size_of(songs.back())) << "scanned whole";
}

TEST_F(AudioSongPlayerReaders, ClosingStopsTheScanAndTheMeasurementAtOnce) {
  const std::string song = make_song("long.mp3", 200);
  for (const SongReader reader : {SongReader::scanning, SongReader::measuring}) {
    SCOPED_TRACE(reader == SongReader::scanning ? "scanning" : "measuring");
    Hold& hold = files.hold(song, reader, 1'000'000);
    make_player();
    player->open(song);
    ASSERT_TRUE(events.deliver_until([&] { return !outcomes.empty(); }));
    outcomes.clear();
    ASSERT_TRUE(hold.wait_until_reached()) << "the reader did not start";

    player.reset();  // returns only once the held reader has let go
    EXPECT_TRUE(hold.release() == Hold::Release::stopped) << "closing the player did not stop the reader";
  }
}

TEST_F(AudioSongPlayerReaders, AFarSeekReadsNoMoreThanANearOne) {
  const std::string song = make_song("long.mp3", 300);  // 313 s, 12.5 MB
  player->open(song);
  ASSERT_TRUE(deliver_until_scanned());
  player->play(0);
  engine.pump(Mixer::kBlockFrames);  // the mixer gives the decoder the scan's index

  std::atomic<std::int64_t>& read = files.reads(song, SongReader::playing).bytes;
  for (const std::int32_t to_ms : {1'000, 150'000, 310'000, 2'000}) {
    SCOPED_TRACE(to_ms);
    const std::int64_t before = read;
    player->play(to_ms);
    EXPECT_FALSE(audio_test::silent(engine.pump(Mixer::kBlockFrames)));
    // The mix's frames and the frames before them that the decoder warms up with: a few frames
    // of 1045 bytes, where reading up to 310 s would take 12 MB.
    EXPECT_LT(read - before, 8 * 1045);
  }
}

TEST_F(AudioSongPlayerReaders, AReplayOfTheUnchangedFileTakesTheLastScan) {
  const std::string song = make_song("song.mp3", 25);
  player->open(song);
  ASSERT_TRUE(deliver_until_scanned());
  const SongLength scanned = lengths.back();

  lengths.clear();
  player->open(song);
  ASSERT_TRUE(deliver_until_scanned());
  EXPECT_EQ(files.reads(song, SongReader::scanning).opens, 1) << "the same file is not scanned again";
  ASSERT_EQ(lengths.size(), 1u);
  EXPECT_EQ(lengths.front().ms, scanned.ms);
  EXPECT_EQ(*lengths.front().frames, *scanned.frames) << "the frames of the last scan";

  // Another modification time: the file may hold other bytes now.
  const std::filesystem::path file = path_from_text(song);
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(10));
  lengths.clear();
  player->open(song);
  ASSERT_TRUE(deliver_until_scanned());
  EXPECT_EQ(files.reads(song, SongReader::scanning).opens, 2);
}

TEST_F(AudioSongPlayerReaders, AReaderThatThrowsGivesAFailedOpenThatSaysWhy) {
  const std::string song = fixture("cbr_44k_stereo.mp3");
  for (const SongReader reader : {SongReader::playing, SongReader::scanning, SongReader::measuring}) {
    files.throw_for(reader);
    outcomes.clear();
    player->open(song);
    ASSERT_TRUE(events.deliver_until([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes.front().result, OpenResult::failed);
    EXPECT_EQ(outcomes.front().detail, "the disk went away");
    EXPECT_EQ(player->position_ms(), -1) << "nothing opened";
  }
}

TEST_F(AudioSongPlayerReaders, ASongOfTwoFormatsIsRefusedOnceItsScanFindsThem) {
  struct Case {
    const char* name;
    ByteBuffer bytes;
    std::vector<OpenResult> outcomes;
  };
  const Case cases[] = {
      // It sounds from the open on; the scan then finds the second format and closes it.
      {"44.1 kHz stereo, then 22.05 kHz mono",
       audio_test::joined({"cbr320_untagged.mp3", "mono_22k.mp3"}),
       {OpenResult::opened, OpenResult::mixed_formats}},
      {"two songs of one format",
       audio_test::joined({"cbr_44k_stereo.mp3", "cbr_44k_stereo.mp3"}),
       {OpenResult::opened}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    lengths.clear();
    const bool refused = c.outcomes.size() == 2;
    player->open(dir.write(std::string(c.name) + ".mp3", c.bytes));
    if (refused) {
      ASSERT_TRUE(events.deliver_until([&] { return outcomes.size() == 2; }));
    } else {
      ASSERT_TRUE(deliver_until_scanned());
    }
    std::vector<OpenResult> results;
    for (const OpenOutcome& outcome : outcomes) results.push_back(outcome.result);
    EXPECT_EQ(results, c.outcomes);
    if (!refused) {
      EXPECT_NE(*lengths.back().frames, nullptr) << "the frames that the marks wait for";
    }
    EXPECT_EQ(player->position_ms(), refused ? -1 : 0);
  }
}

}  // namespace
}  // namespace ringlark
