#include "platform/audio/audio_media_player.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <mutex>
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

// A song that opened: made by the worker, open in the player from its hand-over on. The worker
// goes on to scan it, so its length and frames are shared between the two threads.
struct OpenedSong {
  std::shared_ptr<Voice> voice;
  std::atomic<bool> closed = false;  // replaced, or never taken: no need to scan on

  std::mutex mutex;
  std::condition_variable changed;
  bool length_exact = false;  // the voice's length is final

  std::promise<std::shared_ptr<const SongFrames>> frames_promise;
  SongFramesFuture frames = frames_promise.get_future().share();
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
// decoding, so that the user learns the plain reason.
OpenResult file_problem(const std::string& path) {
  const std::filesystem::path file = path_from_text(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) return OpenResult::not_found;
  if (error) return OpenResult::unreadable;
  if (std::filesystem::is_directory(status)) return OpenResult::folder;
  if (!std::filesystem::is_regular_file(status)) return OpenResult::not_mpeg_audio;
  if (std::filesystem::file_size(file, error) == 0 && !error) return OpenResult::empty;
  if (!std::ifstream(file, std::ios::binary)) return OpenResult::unreadable;
  return OpenResult::opened;
}

}  // namespace

AudioMediaPlayer::AudioMediaPlayer(AudioEngine& engine, Post post)
    : engine_(engine), post_(std::move(post)), self_(std::make_shared<AudioMediaPlayer*>(this)) {}

AudioMediaPlayer::~AudioMediaPlayer() {
  closing_ = true;
  if (song_) {
    song_->closed = true;
    engine_.remove(*song_->voice);
  }
}

void AudioMediaPlayer::open(const std::string& path) {
  worker_.post([this, request = ++requests_, path] { load(request, path); });
}

void AudioMediaPlayer::load(std::uint64_t request, const std::string& path) {
  const auto finish = [&](OpenResult result, std::shared_ptr<OpenedSong> song) {
    post([request, path, result, song](AudioMediaPlayer& player) {
      player.finish_open(request, path, result, song);
    });
  };
  if (const OpenResult problem = file_problem(path); problem != OpenResult::opened)
    return finish(problem, nullptr);
  // Three readers of the same file, opened together: the second scans and the third measures
  // the loudness while the first one plays, so the sound need not wait for them, and all read
  // the file as it was at Play.
  std::unique_ptr<Decoder> decoder = Decoder::open_file(path);
  std::unique_ptr<Decoder> scanner = decoder ? Decoder::open_file(path) : nullptr;
  std::shared_ptr<LoudnessMeter> meter = decoder ? LoudnessMeter::open_file(path) : nullptr;
  if (!decoder) return finish(OpenResult::not_mpeg_audio, nullptr);
  auto song = std::make_shared<OpenedSong>();
  song->length_exact = decoder->length_exact();
  song->voice = std::make_shared<Voice>(std::move(decoder), 1);
  finish(OpenResult::opened, song);

  const bool scanned = scanner && !song->closed && scanner->scan();
  {
    std::lock_guard lock(song->mutex);
    if (scanned) song->voice->set_length(scanner->length_frames());
    song->length_exact = true;
  }
  song->changed.notify_all();
  post([song](AudioMediaPlayer& player) {
    if (player.song_ == song) player.report_length();
  });
  if (meter && !song->closed) {
    loudness_worker_.post([this, song, meter] { measure_loudness(song, *meter); });
  }
  // Last: whoever waits for the frames finds the rest of the opening done.
  song->frames_promise.set_value(scanned ? scanner->frames() : nullptr);
}

void AudioMediaPlayer::measure_loudness(const std::shared_ptr<OpenedSong>& song, LoudnessMeter& meter) {
  lower_this_thread_priority();
  std::vector<float> piece;
  bool ended = false;
  while (!ended && !song->closed && !closing_) {
    std::vector<float> peaks = meter.measure_next(kLoudnessStepMs);
    ended = peaks.empty();
    piece.insert(piece.end(), peaks.begin(), peaks.end());
    const bool piece_full =
        static_cast<std::int64_t>(piece.size()) * LoudnessMeter::span_ms >= kLoudnessPieceMs;
    if (piece.empty() || (!piece_full && !ended)) continue;
    post([song, peaks = std::exchange(piece, {})](AudioMediaPlayer& player) {
      if (player.song_ != song) return;
      player.loudness_.peaks.insert(player.loudness_.peaks.end(), peaks.begin(), peaks.end());
      if (player.loudness_grew_) player.loudness_grew_();
    });
  }
}

void AudioMediaPlayer::finish_open(std::uint64_t request, const std::string& path, OpenResult result,
                                   const std::shared_ptr<OpenedSong>& song) {
  if (request != requests_) {
    if (song) song->closed = true;
    return;
  }
  last_open_ = {path, result};
  if (song && engine_.add(song->voice)) {
    if (song_) {
      song_->closed = true;
      engine_.remove(*song_->voice);
    }
    song_ = song;
    reported_length_ = -1;
    loudness_ = {LoudnessMeter::span_ms, {}};
  } else if (song) {
    song->closed = true;
    last_open_.result = OpenResult::output_full;
  }
  if (opened_) opened_();
  if (song && song_ == song) report_length();
}

void AudioMediaPlayer::report_length() {
  std::int64_t length = 0;
  {
    std::lock_guard lock(song_->mutex);
    if (!song_->length_exact) return;
    length = song_->voice->length_frames();
  }
  if (length == reported_length_) return;
  reported_length_ = length;
  if (length_known_) length_known_();
}

void AudioMediaPlayer::post(std::function<void(AudioMediaPlayer&)> event) {
  post_([self = std::weak_ptr<AudioMediaPlayer*>(self_), event = std::move(event)] {
    if (const std::shared_ptr<AudioMediaPlayer*> player = self.lock()) event(**player);
  });
}

void AudioMediaPlayer::play(std::int32_t from_ms) {
  paused_ = false;
  if (!song_) return;
  if (from_ms < 0) {
    song_->voice->play_on();
  } else {
    song_->voice->play_from(frames_from_ms(from_ms));
  }
}

void AudioMediaPlayer::toggle_pause() {
  paused_ = !paused_;
  if (!song_) return;
  if (paused_) {
    song_->voice->pause();
  } else {
    song_->voice->resume();
  }
}

void AudioMediaPlayer::stop_and_rewind() {
  if (song_) song_->voice->stop_and_rewind();
}

std::int32_t AudioMediaPlayer::length_ms() const {
  if (!song_) return 0;
  std::unique_lock lock(song_->mutex);
  song_->changed.wait(lock, [&] { return song_->length_exact; });
  return clamped_ms(song_->voice->length_frames());
}

std::int32_t AudioMediaPlayer::length_seconds() const { return length_ms() / 1000; }

std::int32_t AudioMediaPlayer::position_ms() const {
  return song_ ? clamped_ms(song_->voice->position_frames(engine_.latency_frames())) : -1;
}

SongFramesFuture AudioMediaPlayer::frames() const { return song_ ? song_->frames : known_frames(nullptr); }

}  // namespace ringlark
