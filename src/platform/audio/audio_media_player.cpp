#include "platform/audio/audio_media_player.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "core/text_path.h"

#include "platform/audio/decoder.h"
#include "platform/audio/pcm_format.h"

namespace ringlark {

namespace {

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

AudioMediaPlayer::AudioMediaPlayer(AudioEngine& engine) : engine_(engine) {}

AudioMediaPlayer::~AudioMediaPlayer() { close(); }

void AudioMediaPlayer::close() {
  if (voice_) engine_.remove(*voice_);
  voice_.reset();
}

OpenResult AudioMediaPlayer::open(const std::string& path) {
  if (const OpenResult problem = file_problem(path); problem != OpenResult::opened) return problem;
  std::unique_ptr<Decoder> decoder = Decoder::open_file(path);
  if (!decoder) return OpenResult::not_mpeg_audio;
  auto voice = std::make_shared<Voice>(std::move(decoder), 1);
  // Added before the old song goes, so that a refusal leaves that song playing.
  if (!engine_.add(voice)) return OpenResult::output_full;
  close();
  voice_ = std::move(voice);
  return OpenResult::opened;
}

void AudioMediaPlayer::play(std::int32_t from_ms) {
  paused_ = false;
  if (!voice_) return;
  if (from_ms < 0) {
    voice_->play_on();
  } else {
    voice_->play_from(frames_from_ms(from_ms));
  }
}

void AudioMediaPlayer::toggle_pause() {
  paused_ = !paused_;
  if (!voice_) return;
  if (paused_) {
    voice_->pause();
  } else {
    voice_->resume();
  }
}

void AudioMediaPlayer::stop_and_rewind() {
  if (voice_) voice_->stop_and_rewind();
}

std::int32_t AudioMediaPlayer::length_ms() const { return voice_ ? clamped_ms(voice_->length_frames()) : 0; }

std::int32_t AudioMediaPlayer::length_seconds() const { return length_ms() / 1000; }

std::int32_t AudioMediaPlayer::position_ms() const {
  return voice_ ? clamped_ms(voice_->position_frames(engine_.latency_frames())) : -1;
}

}  // namespace ringlark
