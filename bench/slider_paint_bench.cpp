// The CPU of one full repaint of the position slider over a 100-minute song (6,000 seconds, a tick
// per second), painted into an offscreen image: Ringlark's slider (also with marks and loudness),
// a plain QSlider of the same size without ticks (the reference), and a plain QSlider drawing
// every tick itself.
//   build/bench/bench/slider_paint_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QSlider>

#include <cstddef>
#include <vector>

#include "core/loudness_envelope.h"
#include "platform/slider.h"

namespace ringlark {
namespace {

constexpr int kSeconds = 100 * 60;
constexpr QSize kSize(472, 32);  // 滑块条1 in the window description

// Each iteration moves the thumb a second on and repaints the whole slider.
void repaint(benchmark::State& state, QSlider& slider) {
  slider.resize(kSize);
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  int second = kSeconds / 2;
  for (auto _ : state) {
    slider.setValue(second);
    slider.render(&image);
    second = second < kSeconds ? second + 1 : 1;
  }
  benchmark::DoNotOptimize(image.constBits());
}

void RinglarkSlider(benchmark::State& state) {
  Slider slider;
  slider.set_maximum(kSeconds);
  repaint(state, slider);
}
BENCHMARK(RinglarkSlider)->Unit(benchmark::kMicrosecond);

// The same with both marks and the whole song's loudness envelope shown, as while cutting.
void RinglarkSliderWithMarksAndLoudness(benchmark::State& state) {
  Slider slider;
  slider.set_maximum(kSeconds);
  slider.set_start_mark(1'000'000);
  slider.set_end_mark(1'030'500);
  LoudnessEnvelope loudness{100, std::vector<float>(kSeconds * 10)};
  for (std::size_t i = 0; i < loudness.peaks.size(); ++i)
    loudness.peaks[i] = static_cast<float>(i % 97) / 97.0f;
  slider.set_loudness(loudness);
  repaint(state, slider);
}
BENCHMARK(RinglarkSliderWithMarksAndLoudness)->Unit(benchmark::kMicrosecond);

void PlainSliderWithoutTicks(benchmark::State& state) {
  QSlider slider(Qt::Horizontal);
  slider.setRange(1, kSeconds);
  repaint(state, slider);
}
BENCHMARK(PlainSliderWithoutTicks)->Unit(benchmark::kMicrosecond);

void PlainSliderWithEveryTick(benchmark::State& state) {
  QSlider slider(Qt::Horizontal);
  slider.setRange(1, kSeconds);
  slider.setTickPosition(QSlider::TicksBelow);
  slider.setTickInterval(1);
  repaint(state, slider);
}
BENCHMARK(PlainSliderWithEveryTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringlark

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
