#include "platform/audio/audio_song_player.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/text_path.h"
#include "platform/audio/decoder.h"
#include "platform/audio/loudness_meter.h"
#include "platform/audio/pcm_format.h"
#include "platform/audio/thread_priority.h"
#include "platform/audio/voice.h"

namespace ringlark {

// A file as a replay recognises it: unchanged when all of these are.
struct FileIdentity {
  std::string path;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  bool operator==(const FileIdentity&) const = default;
};

// What a scan that ended well found, kept for a replay of the same file.
struct KnownScan {
  FileIdentity file;
  std::int64_t length_frames = 0;
  std::shared_ptr<const SongFrames> frames;
  std::shared_ptr<const FrameIndex> index;
};

// A song that opened: made on the opening thread, open in the player from its hand-over on. The
// scanning thread then finds its length and frames, which the player's thread reads.
struct OpenedSong {
  explicit OpenedSong(std::string opened_path) : path(std::move(opened_path)) {}
  OpenedSong(const OpenedSong&) = delete;
  OpenedSong& operator=(const OpenedSong&) = delete;

  // Once only: the length is final and the frames known (null: they cannot be told).
  void end_scan(std::shared_ptr<const SongFrames> found) {
    {
      std::lock_guard lock(mutex);
      if (scan_ended) return;
      scan_ended = true;
      length_final = true;
      frames = std::move(found);
    }
  }

  const std::string path;
  std::optional<FileIdentity> file;
  std::shared_ptr<Voice> voice;
  std::unique_ptr<Decoder> scanner;      // the scanning thread's; none when a known scan was taken
  std::unique_ptr<LoudnessMeter> meter;  // the loudness thread's
  std::atomic<bool> closed = false;      // replaced, or never taken: its readers stop

  std::mutex mutex;
  bool length_final = false;  // the voice's length: told by an Info frame, or the scan has ended
  bool scan_ended = false;
  std::optional<std::shared_ptr<const SongFrames>> frames;
};

namespace {

// The loudness reaches the window a minute of song at a time: a long song's envelope grows
// visibly, and the window redraws it at most a few dozen times.
constexpr std::int64_t kLoudnessPieceMs = 60'000;
// It is measured in shorter steps, so that a song closed meanwhile stops the measuring soon.
constexpr std::int64_t kLoudnessStepMs = 10'000;

std::int32_t clamped_ms(std::int64_t frames) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(ms_from_frames(frames), std::numeric_limits<std::int32_t>::max()));
}

// Why the file at `path` cannot be a song, as far as the file system tells: found before
// decoding, so that the user learns the plain reason. Nothing when it tells none.
std::optional<OpenResult> file_problem(const std::string& path) {
  const std::filesystem::path file = path_from_text(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return OpenResult::not_found;
  if (error) return OpenResult::unreadable;
  if (std::filesystem::is_directory(status)) return OpenResult::folder;
  if (!std::filesystem::is_regular_file(status)) return OpenResult::not_mpeg_audio;
  if (std::filesystem::file_size(file, error) == 0 && !error) return OpenResult::empty;
  if (!std::ifstream(file, std::ios::binary)) return OpenResult::unreadable;
  return std::nullopt;
}

std::optional<FileIdentity> identity_of(const std::string& path) {
  const std::filesystem::path file = path_from_text(path);
  std::error_code size_error;
  std::error_code time_error;
  FileIdentity identity{path, std::filesystem::file_size(file, size_error),
                        std::filesystem::last_write_time(file, time_error)};
  if (size_error || time_error) return std::nullopt;
  return identity;
}

// What an exception says, for the message that names the failure.
std::string what_failed() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

std::unique_ptr<ByteSource> open_song_file(const std::string& path, SongReader reader,
                                           std::function<bool()> stopped) {
  const std::size_t buffer_bytes =
      reader == SongReader::measuring ? LoudnessMeter::file_buffer_bytes : Decoder::file_buffer_bytes;
  std::unique_ptr<ByteSource> source = open_file_source(path, buffer_bytes);
  if (!stopped) return source;
  return stoppable_source(std::move(source), std::move(stopped));
}

AudioSongPlayer::AudioSongPlayer(AudioEngine& engine, Post post, OpenSongFile open_file)
    : engine_(engine),
      post_(std::move(post)),
      open_file_(std::move(open_file)),
      self_(std::make_shared<AudioSongPlayer*>(this)) {}

AudioSongPlayer::~AudioSongPlayer() {
  *closing_ = true;
  if (song_) close_song();
}

void AudioSongPlayer::open(const std::string& path) {
  opener_.post([this, request = ++requests_, path] { load(request, path); });
}

void AudioSongPlayer::load(std::uint64_t request, const std::string& path) {
  if (request != requests_) return;  // a newer open is on its way: this one would be given up
  OpenOutcome outcome{path, OpenResult::opened, {}, false};
  std::shared_ptr<OpenedSong> song;
  try {
    if (const std::optional<OpenResult> problem = file_problem(path)) {
      outcome.result = *problem;
    } else {
      song = open_song(path);
      if (!song) outcome.result = OpenResult::not_mpeg_audio;
    }
  } catch (...) {
    song = nullptr;
    outcome.result = OpenResult::failed;
    outcome.detail = what_failed();
  }
  post([request, outcome = std::move(outcome), song](AudioSongPlayer& player) {
    player.finish_open(request, outcome, song);
  });
}

std::shared_ptr<OpenedSong> AudioSongPlayer::open_song(const std::string& path) {
  auto song = std::make_shared<OpenedSong>(path);
  song->file = identity_of(path);
  const auto stopped = [closed = &song->closed, closing = closing_] { return *closed || *closing; };
  // Three readers of the same file, opened together: all read the file as it was at Play, and
  // the sound need not wait for the scan or the measurement.
  std::unique_ptr<Decoder> decoder = Decoder::open(open_file_(path, SongReader::playing, {}));
  if (!decoder) return nullptr;
  song->length_final = decoder->length_exact();
  std::shared_ptr<const KnownScan> known;
  {
    std::lock_guard lock(known_scan_mutex_);
    if (song->file && known_scan_ && known_scan_->file == *song->file) known = known_scan_;
  }
  if (known && known->index) decoder->use_index(*known->index);
  if (!known) song->scanner = Decoder::open(open_file_(path, SongReader::scanning, stopped));
  song->meter = LoudnessMeter::open(open_file_(path, SongReader::measuring, stopped));
  song->voice = std::make_shared<Voice>(std::move(decoder), 1);
  if (known) {
    song->voice->set_length(known->length_frames);
    song->end_scan(known->frames);
  }
  return song;
}

void AudioSongPlayer::finish_open(std::uint64_t request, OpenOutcome outcome,
                                  const std::shared_ptr<OpenedSong>& song) {
  if (request != requests_) {
    if (song) song->closed = true;
    return;
  }
  if (song && engine_.add(song->voice)) {
    if (song_) close_song();
    song_ = song;
    reported_length_ = -1;
    reported_frames_ = false;
    loudness_ = {LoudnessMeter::span_ms, {}};
    scanner_.post([this, song] { scan(song); });
  } else if (song) {
    song->closed = true;
    outcome.result = OpenResult::output_full;
  }
  if (opened_) opened_(outcome);
  if (song && song_ == song) report_length();
}

void AudioSongPlayer::scan(const std::shared_ptr<OpenedSong>& song) {
  std::optional<OpenOutcome> refusal;
  if (song->scanner && !song->closed) {
    try {
      Decoder& scanner = *song->scanner;
      const bool scanned = scanner.scan() && !song->closed && !*closing_;
      if (scanned && scanner.formats_change()) {
        refusal = OpenOutcome{song->path, OpenResult::mixed_formats, {}, true};
      } else if (scanned) {
        song->voice->set_length(scanner.length_frames());
        if (scanner.index()) song->voice->give_index(scanner.index());
        song->end_scan(scanner.frames());
        if (song->file) {
          auto known = std::make_shared<const KnownScan>(
              KnownScan{*song->file, scanner.length_frames(), scanner.frames(), scanner.index()});
          std::lock_guard lock(known_scan_mutex_);
          known_scan_ = std::move(known);
        }
      }
    } catch (...) {
      refusal = OpenOutcome{song->path, OpenResult::failed, what_failed(), true};
    }
    song->scanner.reset();
  }
  // A scan that was stopped or failed leaves the length at the estimate and the frames unknown.
  song->end_scan(nullptr);
  if (refusal) {
    post([song, refusal = std::move(*refusal)](AudioSongPlayer& player) { player.refuse(song, refusal); });
    return;
  }
  post([song](AudioSongPlayer& player) {
    if (player.song_ == song) player.report_length();
  });
  if (song->meter && !song->closed) loudness_worker_.post([this, song] { measure_loudness(song); });
}

void AudioSongPlayer::measure_loudness(const std::shared_ptr<OpenedSong>& song) {
  lower_this_thread_priority();
  std::vector<float> piece;
  bool ended = false;
  try {
    while (!ended && !song->closed && !*closing_) {
      std::vector<float> peaks = song->meter->measure_next(kLoudnessStepMs);
      ended = peaks.empty();
      piece.insert(piece.end(), peaks.begin(), peaks.end());
      const bool piece_full =
          static_cast<std::int64_t>(piece.size()) * LoudnessMeter::span_ms >= kLoudnessPieceMs;
      if (piece.empty() || (!piece_full && !ended)) continue;
      post([song, peaks = std::exchange(piece, {})](AudioSongPlayer& player) {
        if (player.song_ != song) return;
        player.loudness_.peaks.insert(player.loudness_.peaks.end(), peaks.begin(), peaks.end());
        if (player.loudness_grew_) player.loudness_grew_(player.loudness_);
      });
    }
  } catch (...) {
    // The envelope is only a help for the eye: the song plays and marks without the rest of it.
  }
  song->meter.reset();
}

void AudioSongPlayer::refuse(const std::shared_ptr<OpenedSong>& song, const OpenOutcome& outcome) {
  if (song_ != song) return;
  close_song();
  if (opened_) opened_(outcome);
}

void AudioSongPlayer::report_length() {
  SongLength length;
  std::int64_t frames = 0;
  {
    std::lock_guard lock(song_->mutex);
    frames = song_->voice->length_frames();
    if (!song_->length_final) return;
    length.frames = song_->frames;
  }
  if (frames == reported_length_ && (reported_frames_ || !length.frames)) return;
  reported_length_ = frames;
  reported_frames_ = length.frames.has_value();
  length.ms = clamped_ms(frames);
  if (length_known_) length_known_(length);
}

void AudioSongPlayer::close_song() {
  song_->closed = true;
  engine_.remove(*song_->voice);
  song_ = nullptr;
}

void AudioSongPlayer::post(std::function<void(AudioSongPlayer&)> event) {
  post_([self = std::weak_ptr<AudioSongPlayer*>(self_), event = std::move(event)] {
    if (const std::shared_ptr<AudioSongPlayer*> player = self.lock()) event(**player);
  });
}

void AudioSongPlayer::play(std::int32_t from_ms) {
  paused_ = false;
  if (!song_) return;
  if (from_ms < 0) {
    song_->voice->play_on();
  } else {
    song_->voice->play_from(frames_from_ms(from_ms));
  }
}

void AudioSongPlayer::toggle_pause() {
  paused_ = !paused_;
  if (!song_) return;
  if (paused_) {
    song_->voice->pause();
  } else {
    song_->voice->resume();
  }
}

void AudioSongPlayer::stop_and_rewind() {
  if (song_) song_->voice->stop_and_rewind();
}

std::int32_t AudioSongPlayer::length_ms() const {
  if (!song_) return 0;
  std::lock_guard lock(song_->mutex);
  return clamped_ms(song_->voice->length_frames());
}

std::int32_t AudioSongPlayer::position_ms() const {
  return song_ ? clamped_ms(song_->voice->position_frames(engine_.latency_frames())) : -1;
}

}  // namespace ringlark
