// What a user feels of Play and Preview on the real program (offscreen, null audio output): the
// longest stretch in which the GUI thread could neither paint nor take a click, measured as the
// longest gap of a 1 ms heartbeat timer; how long after the click the song is open and playing;
// how long until its length shows, on a first Play (the file looks changed, so it is scanned) and
// on a replay of the unchanged file. Prints key=value lines for bench/run.sh.
//   play_bench SONG...       each song is played `kRuns` times; medians are printed
// Preview is timed on the last song, as the desktop file "<stem>_sh.mp3" (the caller puts it on
// the desktop, e.g. through HOME).

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/players.h"
#include "app/program.h"
#include "platform/audio/audio_engine.h"
#include "platform/gui_thread.h"
#include "platform/song_player.h"

namespace {

using namespace ringlark;

constexpr int kRuns = 5;
constexpr qint64 kSettleMs = 300;  // the heartbeat keeps watching this long after the last sign

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A timer that fires every millisecond on the GUI thread and remembers its longest gap.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      longest_ns_ = std::max(longest_ns_, now - last_ns_);
      last_ns_ = now;
    });
    clock_.start();
    timer_.start();
  }
  void reset() {
    last_ns_ = clock_.nsecsElapsed();
    longest_ns_ = 0;
  }
  double longest_ms() const { return static_cast<double>(longest_ns_) / 1e6; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ns_ = 0;
  qint64 longest_ns_ = 0;
};

// Runs the event loop until `done` holds; the milliseconds on `clock` then.
double run_until(const QElapsedTimer& clock, const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Runs the event loop `kSettleMs` longer, so that the heartbeat sees what comes late.
void settle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kSettleMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The real song player, counting its opened events so that a run knows when its own open is done.
class CountingPlayer final : public SongPlayer {
 public:
  explicit CountingPlayer(AudioEngine& engine) : player_(make_song_player(engine)) {}

  void open(const std::string& path) override { player_->open(path); }
  void play(std::int32_t from_ms) override { player_->play(from_ms); }
  void toggle_pause() override { player_->toggle_pause(); }
  void stop_and_rewind() override { player_->stop_and_rewind(); }
  std::int32_t length_ms() const override { return player_->length_ms(); }
  std::int32_t position_ms() const override { return player_->position_ms(); }
  void on_opened(std::function<void(const OpenOutcome&)> handler) override {
    player_->on_opened([this, handler = std::move(handler)](const OpenOutcome& outcome) {
      ++opened;
      handler(outcome);
    });
  }
  void on_length_known(std::function<void(const SongLength&)> handler) override {
    player_->on_length_known(std::move(handler));
  }
  void on_loudness_grew(std::function<void(const LoudnessEnvelope&)> handler) override {
    player_->on_loudness_grew(std::move(handler));
  }

  int opened = 0;

 private:
  std::unique_ptr<SongPlayer> player_;
};

// Reads the whole file through 1 MiB reads: what any scan of it costs at least.
double read_ms(const std::string& path) {
  QElapsedTimer clock;
  clock.start();
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buffer(1 << 20);
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
  }
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// A new modification time: the player takes the file for a changed one and scans it again, as
// it does a song played for the first time.
void touch(const std::string& path) {
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: play_bench SONG...\n");
    return 2;
  }
  QApplication application(argc, argv);
  AudioEngine engine;
  auto counting_player = std::make_unique<CountingPlayer>(engine);
  CountingPlayer& player = *counting_player;
  Program program(std::move(counting_player), make_preview_player(engine),
                  std::make_unique<BackgroundCutter>(&post_to_gui_thread),
                  std::make_unique<BackgroundCutter>(&post_to_gui_thread));
  if (!program.create_window()) return 1;
  Controls& controls = *program.controls();
  Heartbeat heartbeat;

  std::vector<double> idle;
  for (int run = 0; run < kRuns; ++run) {
    heartbeat.reset();
    settle();
    idle.push_back(heartbeat.longest_ms());
  }
  std::printf("idle_gap_ms=%.2f\n", median(idle));

  for (int song = 1; song < argc; ++song) {
    const std::string path = argv[song];
    std::vector<double> busy, opened, length, read, replay_length;
    for (int run = 0; run < 2 * kRuns; ++run) {
      const bool replay = run >= kRuns;
      controls.编辑框1.set_text(path);
      controls.标签2.set_caption("");
      if (!replay) touch(path);
      read.push_back(read_ms(path));  // also warms the cache for the run
      settle();
      heartbeat.reset();
      QElapsedTimer clock;
      clock.start();
      controls.按钮2.click();
      const int opened_before = player.opened;
      const double opened_at = run_until(clock, [&] { return player.opened > opened_before; });
      const double length_at = run_until(clock, [&] { return !controls.标签2.caption().empty(); });
      settle();
      if (replay) {
        replay_length.push_back(length_at);
        continue;
      }
      opened.push_back(opened_at);
      length.push_back(length_at);
      busy.push_back(heartbeat.longest_ms());
    }
    std::printf("song=%s busy_ms=%.2f opened_ms=%.2f length_ms=%.2f replay_length_ms=%.2f read_ms=%.2f\n",
                path.c_str(), median(busy), median(opened), median(length), median(replay_length),
                median(read));
  }

  std::vector<double> preview_busy;
  for (int run = 0; run < kRuns; ++run) {
    heartbeat.reset();
    controls.按钮10.click();
    settle();
    preview_busy.push_back(heartbeat.longest_ms());
  }
  std::printf("preview_busy_ms=%.2f\n", median(preview_busy));
  return 0;
}
