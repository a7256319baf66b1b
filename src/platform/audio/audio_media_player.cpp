#include "platform/audio/audio_media_player.h"

#include <algorithm>
#include <condition_variable>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"
#include "platform/audio/voice.h"

namespace ringlark {

// One song from open() on: shared by the player's thread and the worker that opens it.
struct OpeningSong {
  std::mutex mutex;
  std::condition_variable changed;
  bool opening = true;  // false once opened or failed
  bool closed = false;  // another song was opened, or the player is gone

  bool closed_early() {
    std::lock_guard lock(mutex);
    return closed;
  }
  std::shared_ptr<Voice> voice;  // null until open, and for good when it failed
  bool length_exact = false;     // the voice's length, or the failure's 0, is final
  // Kept while opening, applied to the voice when it comes.
  bool playing = false;
  std::int64_t start_frame = 0;
  bool paused = false;

  std::promise<std::shared_ptr<const SongFrames>> frames_promise;
  SongFramesFuture frames = frames_promise.get_future().share();
};

namespace {

std::int32_t clamped_ms(std::int64_t frames) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(ms_from_frames(frames), std::numeric_limits<std::int32_t>::max()));
}

// The song's transport, kept while it opens, goes to its voice. Needs the song's mutex.
void apply_transport(OpeningSong& song, Voice& voice) {
  if (!song.playing) return;
  voice.play_from(song.start_frame);
  if (song.paused) voice.pause();
}

}  // namespace

AudioMediaPlayer::AudioMediaPlayer(AudioEngine& engine, Post post)
    : engine_(engine), post_(std::move(post)), self_(std::make_shared<AudioMediaPlayer*>(this)) {}

AudioMediaPlayer::~AudioMediaPlayer() { close(); }

void AudioMediaPlayer::close() {
  if (!song_) return;
  std::lock_guard lock(song_->mutex);
  song_->closed = true;
  if (song_->voice) engine_.remove(*song_->voice);
}

void AudioMediaPlayer::open(const std::string& path) {
  close();
  song_ = std::make_shared<OpeningSong>();
  worker_.post([this, song = song_, path] { load(song, path); });
}

void AudioMediaPlayer::load(const std::shared_ptr<OpeningSong>& song, const std::string& path) {
  if (song->closed_early()) return song->frames_promise.set_value(nullptr);
  // Two readers of the same file, opened together: the second scans while the first one plays,
  // so the sound need not wait for the scan, and both read the file as it was at Play.
  std::unique_ptr<Decoder> decoder = Decoder::open_file(path);
  std::unique_ptr<Decoder> scanner = decoder ? Decoder::open_file(path) : nullptr;
  const bool told = decoder && decoder->length_exact();
  auto voice = decoder ? std::make_shared<Voice>(std::move(decoder), 1) : nullptr;
  bool opened = false;
  {
    std::lock_guard lock(song->mutex);
    song->opening = false;
    opened = voice && !song->closed && engine_.add(voice);
    if (opened) {
      apply_transport(*song, *voice);
      song->voice = voice;
    }
    song->length_exact = !opened || told;
  }
  song->changed.notify_all();
  notify(song, [opened](AudioMediaPlayer& player) {
    if (player.opened_) player.opened_(opened);
  });
  if (opened && told) notify(song, [](AudioMediaPlayer& player) { player.length_known(); });
  if (!opened) return song->frames_promise.set_value(nullptr);

  const bool scanned = !song->closed_early() && scanner && scanner->scan();
  bool length_changed = false;
  {
    std::lock_guard lock(song->mutex);
    if (scanned && scanner->length_frames() != voice->length_frames()) {
      voice->set_length(scanner->length_frames());
      length_changed = true;
    }
    length_changed = length_changed || !song->length_exact;
    song->length_exact = true;
  }
  song->changed.notify_all();
  if (length_changed) notify(song, [](AudioMediaPlayer& player) { player.length_known(); });
  // Last: whoever waits for the frames finds the rest of the opening done.
  song->frames_promise.set_value(scanned ? scanner->frames() : nullptr);
}

void AudioMediaPlayer::notify(const std::shared_ptr<OpeningSong>& song,
                              std::function<void(AudioMediaPlayer&)> event) {
  post_([self = std::weak_ptr<AudioMediaPlayer*>(self_), song, event = std::move(event)] {
    const std::shared_ptr<AudioMediaPlayer*> player = self.lock();
    if (player && (*player)->song_ == song) event(**player);
  });
}

void AudioMediaPlayer::length_known() {
  if (length_known_) length_known_();
}

void AudioMediaPlayer::play(std::int32_t from_ms) {
  paused_ = false;
  if (!song_) return;
  std::lock_guard lock(song_->mutex);
  if (song_->voice) {
    if (from_ms < 0) {
      song_->voice->play_on();
    } else {
      song_->voice->play_from(frames_from_ms(from_ms));
    }
  } else if (song_->opening) {
    if (from_ms >= 0) song_->start_frame = frames_from_ms(from_ms);
    song_->playing = true;
    song_->paused = false;
  }
}

void AudioMediaPlayer::toggle_pause() {
  paused_ = !paused_;
  if (!song_) return;
  std::lock_guard lock(song_->mutex);
  if (song_->voice) {
    if (paused_) {
      song_->voice->pause();
    } else {
      song_->voice->resume();
    }
  } else if (song_->opening && song_->playing) {
    song_->paused = paused_;
  }
}

void AudioMediaPlayer::stop_and_rewind() {
  if (!song_) return;
  std::lock_guard lock(song_->mutex);
  if (song_->voice) {
    song_->voice->stop_and_rewind();
  } else if (song_->opening) {
    song_->playing = false;
    song_->start_frame = 0;
  }
}

std::int32_t AudioMediaPlayer::length_ms() const {
  if (!song_) return 0;
  std::unique_lock lock(song_->mutex);
  song_->changed.wait(lock, [&] { return !song_->opening && song_->length_exact; });
  return song_->voice ? clamped_ms(song_->voice->length_frames()) : 0;
}

std::int32_t AudioMediaPlayer::length_seconds() const { return length_ms() / 1000; }

std::int32_t AudioMediaPlayer::position_ms() const {
  if (!song_) return -1;
  std::lock_guard lock(song_->mutex);
  if (song_->voice) return clamped_ms(song_->voice->position_frames(engine_.latency_frames()));
  return song_->opening ? clamped_ms(song_->start_frame) : -1;
}

SongFramesFuture AudioMediaPlayer::frames() const { return song_ ? song_->frames : known_frames(nullptr); }

void AudioMediaPlayer::on_opened(std::function<void(bool opened)> handler) { opened_ = std::move(handler); }

void AudioMediaPlayer::on_length_known(std::function<void()> handler) { length_known_ = std::move(handler); }

}  // namespace ringlark
