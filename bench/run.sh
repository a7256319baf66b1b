#!/usr/bin/env bash
# Builds the bench preset and runs every benchmark, then prints one Markdown table (Ringlark
# against a reference) and the machine it ran on. Takes about six minutes, one of them a song
# minute played in real time. Needs Xvfb, xdotool, mpg123 and ffmpeg (Debian: xvfb xdotool mpg123
# ffmpeg).
# The songs are made in a temporary folder and removed at the end.
set -euo pipefail

cd "$(dirname "$0")/.."
root=$PWD
bench=$root/build/bench/bench
app=$root/build/bench/src/app/ringlark
fixture=$root/tests/fixtures/cbr320_untagged.mp3
runs=10 # start-up runs per program

for tool in Xvfb xdotool mpg123 ffmpeg; do
  command -v "$tool" >/dev/null || { echo "bench/run.sh: $tool is missing" >&2; exit 1; }
done

say() { echo "== $*" >&2; }

say "building the bench preset"
cmake --preset bench >&2
cmake --build --preset bench >&2
for program in audio_bench play_bench set_end_bench slider_paint_bench bare_qt_window same_widgets_window window_ready; do
  [ -x "$bench/$program" ] || { echo "bench/run.sh: $bench/$program was not built" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ringlark_bench.XXXXXX")
log=$work/programs.log
xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- helpers ----------------------------------------------------------------------------------

median() { awk 'NF' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print ""; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A field of one benchmark in Google Benchmark's JSON output, which puts each key on its own line.
bench_value() {
  awk -v name="\"$2\"" -v key="\"$3\"" '
    $1 == "\"name\":" { current = $2; sub(/,$/, "", current) }
    current == name && $1 == key ":" { value = $2; sub(/,$/, "", value); gsub(/"/, "", value); print value; exit }
  ' "$1"
}

# Milliseconds per time unit of a Google Benchmark result.
unit_ms() { case $1 in ns) echo 0.000001 ;; us) echo 0.001 ;; ms) echo 1 ;; s) echo 1000 ;; esac; }

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }
status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
rchar() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; } # user + system, all threads
now() { echo "$EPOCHREALTIME"; }
calc() { awk "BEGIN { printf \"$1\", $2 }"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b + 0 == 0) print "n/a"; else printf "%.2f", a / b }'; }

# The segment's bytes, repeated: the fixture has no LAME/Xing tag, so copies make a valid stream.
make_song() { # copies path
  local copies=$1 unit=$work/unit
  cp "$fixture" "$unit"
  : >"$2"
  while [ "$copies" -gt 0 ]; do
    if [ $((copies & 1)) = 1 ]; then cat "$unit" >>"$2"; fi
    copies=$((copies >> 1))
    if [ "$copies" -gt 0 ]; then cat "$unit" "$unit" >"$unit.2" && mv "$unit.2" "$unit"; fi
  done
  rm -f "$unit"
}

# --- songs and display ------------------------------------------------------------------------

say "making a 300 MB song"
song300=$work/song_300_mb.mp3
fixture_bytes=$(stat -c %s "$fixture")
make_song $(((300000000 + fixture_bytes - 1) / fixture_bytes)) "$song300"
song300_bytes=$(stat -c %s "$song300")

say "starting a private Xvfb"
# -noreset: without it the server resets whenever its last client leaves, and a program that
# connects during the reset fails (window_ready and every program measured connect one by one).
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>>"$log" &
xvfb_pid=$!
# Ready when it has written its display number (a whole line) and a client gets an answer.
xvfb_ready=no
for _ in $(seq 200); do
  kill -0 "$xvfb_pid" 2>/dev/null || break
  if grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null &&
    DISPLAY=:$(head -n 1 "$work/display") xdotool getdisplaygeometry >/dev/null 2>&1; then
    xvfb_ready=yes
    break
  fi
  sleep 0.1
done
if [ "$xvfb_ready" = no ]; then
  echo "bench/run.sh: Xvfb did not start" >&2
  cat "$log" >&2
  exit 1
fi
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The null output plays in real time; a machine without a sound card would otherwise spend start-up
# probing for one.
export RINGLARK_AUDIO=null

# --- 1. start-up ------------------------------------------------------------------------------

say "start-up: $runs runs each, interleaved, after one warm-up each"
ready_ms() { field ready_ms "$("$bench/window_ready" "$1" 2>>"$log")"; }
ready_ms "$app" >/dev/null
ready_ms "$bench/bare_qt_window" >/dev/null
ready_ms "$bench/same_widgets_window" >/dev/null
: >"$work/start_ringlark"
: >"$work/start_bare"
: >"$work/start_same"
for _ in $(seq "$runs"); do
  ready_ms "$app" >>"$work/start_ringlark"
  ready_ms "$bench/bare_qt_window" >>"$work/start_bare"
  ready_ms "$bench/same_widgets_window" >>"$work/start_same"
done
start_ringlark=$(median <"$work/start_ringlark")
start_bare=$(median <"$work/start_bare")
start_same=$(median <"$work/start_same")

# --- 2. memory and CPU of the program playing the 300 MB song ---------------------------------

# Peak RSS of a reference window once it is shown and idle.
reference_hwm() {
  out=$("$bench/window_ready" --keep "$1" 2>>"$log")
  program_pid=$(field pid "$out")
  status_kb "$program_pid" VmHWM
  kill "$program_pid"
  program_pid=""
}
say "memory: the bare window and the same-widgets window"
hwm_bare=$(reference_hwm "$bench/bare_qt_window")
hwm_same=$(reference_hwm "$bench/same_widgets_window")

cat "$song300" >/dev/null # warm cache for every use of the song below
say "memory: Ringlark with the 300 MB song, playing a minute, then Set end (about 70 s)"
out=$("$bench/window_ready" --keep "$app" 2>>"$log")
program_pid=$(field pid "$out")
window=$(field window "$out")
hwm_idle=$(status_kb "$program_pid" VmHWM)
# Points inside the window: the group box lies at 16,8; the controls are 72x24 unless named.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click 260 36 # 编辑框1 (328x24 at 80,16)
sleep 0.2
xdotool type --delay 2 "$song300"
read_before_play=$(rchar "$program_pid")
click 68 68 # 按钮2, Play
# Play scans the whole song for its length and then measures its loudness, each reading all of its
# bytes; done when the program has read them twice, so that the minute below measures playing.
played=no
for _ in $(seq 600); do
  if [ $(($(rchar "$program_pid") - read_before_play)) -ge $((2 * song300_bytes)) ]; then played=yes; break; fi
  sleep 0.1
done
hwm_play="" cpu_play="" hwm_cut="" cut_read=""
if [ "$played" = yes ]; then
  sleep 1
  click 68 140 # 按钮7, Set start
  ticks_before=$(cpu_ticks "$program_pid")
  time_before=$(now)
  sleep 60
  ticks_after=$(cpu_ticks "$program_pid")
  time_after=$(now)
  hwm_play=$(status_kb "$program_pid" VmHWM)
  read_before_cut=$(rchar "$program_pid")
  click 148 140 # 按钮8, Set end
  sleep 1
  cut_read=$(($(rchar "$program_pid") - read_before_cut))
  hwm_cut=$(status_kb "$program_pid" VmHWM)
  # CPU milliseconds per minute of song played in real time.
  cpu_play=$(awk -v t="$((ticks_after - ticks_before))" -v hz="$(getconf CLK_TCK)" -v s="$(calc %f "$time_after - $time_before")" \
    'BEGIN { printf "%.0f", t * 1000 / hz * 60 / s }')
  # A 60 s cut of a 320 kb/s song is 2.4 MB; playing reads only about 40 kB a second besides.
  if [ "$cut_read" -lt 2000000 ]; then
    echo "bench/run.sh: Set end read only $cut_read bytes; the cut rows are left out" >&2
    hwm_cut=""
  fi
else
  echo "bench/run.sh: the program did not open the song; the memory rows are left out" >&2
fi
kill "$program_pid"
program_pid=""

# --- 3. Set end against reading the same bytes -----------------------------------------------

say "Set end: a clean cut of 30 s at minute 60 of the 300 MB song, and the same bytes read as a raw slice"
RINGLARK_BENCH_SONG=$song300 "$bench/set_end_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/set_end.json" --benchmark_out_format=json >&2
json=$work/set_end.json
set_end_ms=$(calc %.4f "$(bench_value "$json" SetEnd30Seconds_median real_time) * $(unit_ms "$(bench_value "$json" SetEnd30Seconds_median time_unit)")")
raw_slice_ms=$(calc %.4f "$(bench_value "$json" RawSlice30Seconds_median real_time) * $(unit_ms "$(bench_value "$json" RawSlice30Seconds_median time_unit)")")

# --- 4. repainting the slider ----------------------------------------------------------------

say "slider repaint over a 100-minute song"
QT_QPA_PLATFORM=offscreen "$bench/slider_paint_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/slider.json" --benchmark_out_format=json >&2
json=$work/slider.json
median_cpu_ms() { calc %.4f "$(bench_value "$json" "$1_median" cpu_time) * $(unit_ms "$(bench_value "$json" "$1_median" time_unit)")"; }
slider_ringlark_ms=$(median_cpu_ms RinglarkSlider)
slider_plain_ms=$(median_cpu_ms PlainSliderWithoutTicks)
slider_every_tick_ms=$(median_cpu_ms PlainSliderWithEveryTick)
slider_cutting_ms=$(median_cpu_ms RinglarkSliderWithMarksAndLoudness)

# --- 5. and 6. the audio engine on a 100-minute song ------------------------------------------

say "audio engine: a 100-minute 320 kb/s song"
# audio_bench makes its song in the temporary folder; it is used for mpg123 below.
TMPDIR=$work "$bench/audio_bench" --benchmark_out="$work/audio.json" --benchmark_out_format=json >&2
song100=$work/ringlark_bench_100_minutes.mp3
json=$work/audio.json
ms_of() { calc %.1f "$(bench_value "$json" "$1" "$2") * $(unit_ms "$(bench_value "$json" "$1" time_unit)")"; }
length_ms=$(ms_of OpenToLength real_time)
first_audio_ms=$(ms_of OpenToFirstAudio real_time)
play_cpu_ms=$(ms_of PlayOneMinute cpu_time)
song100_minutes=$(bench_value "$json" OpenToLength song_minutes)
loudness_ms=$(ms_of LoudnessOfTheSong/repeats:3_median real_time)

say "mpg123 on the same song"
wall_ms() { # command...: wall milliseconds of one run
  local start
  start=$(now)
  "$@" >/dev/null 2>&1
  calc %.3f "($(now) - $start) * 1000"
}
# Skipping every frame walks all the frame headers without decoding, as a length scan does.
for _ in $(seq 5); do wall_ms mpg123 -q -t -k 1000000000 "$song100"; done >"$work/mpg123_skip"
for _ in $(seq 10); do wall_ms mpg123 -q -t -n 1 "$song100"; done >"$work/mpg123_first"
mpg123_skip_ms=$(median <"$work/mpg123_skip")
mpg123_first_ms=$(median <"$work/mpg123_first")
TIMEFORMAT='%3U %3S'
for _ in $(seq 3); do wall_ms mpg123 -q -t "$song100"; done >"$work/mpg123_decode"
mpg123_decode_ms=$(median <"$work/mpg123_decode")
mpg123_cpu_s=$({ time mpg123 -q -t "$song100" >/dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }')
mpg123_cpu_ms=$(calc %.1f "$mpg123_cpu_s * 1000 / $song100_minutes")

# --- 6. what a user feels of Play and Preview ---------------------------------------------------

say "Play and Preview on the real program: the 100-minute song with and without an Info frame, 1 GB"
song_info=$work/song_100_minutes_info.mp3
song1g=$work/song_1_gb.mp3
# ffmpeg's stream copy writes an Info frame that counts the frames and carries the encoder delay.
ffmpeg -loglevel error -i "$song100" -c copy "$song_info"
make_song $(((1000000000 + fixture_bytes - 1) / fixture_bytes)) "$song1g"
# Preview plays "<stem>_sh.mp3" from the desktop when there is no cut: the 1 GB song.
mkdir -p "$work/home/Desktop"
ln -s "$song1g" "$work/home/Desktop/song_1_gb_sh.mp3"
HOME=$work/home QT_QPA_PLATFORM=offscreen "$bench/play_bench" "$song_info" "$song100" "$song1g" \
  >"$work/play" 2>>"$log"
play_value() { awk -v song="$1" -v key="$2" '
    $1 == "song=" song || song == "" { for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }
  ' "$work/play" | head -n 1; }
idle_gap_ms=$(play_value "" idle_gap_ms)
preview_busy_ms=$(play_value "" preview_busy_ms)
rm -f "$song1g"

# --- the table --------------------------------------------------------------------------------

mb() { if [ -n "$1" ]; then calc "%.1f MiB" "$1 / 1024"; else echo "n/a"; fi; }
difference_mb() { if [ -n "$1" ] && [ -n "$2" ]; then calc "%+.1f MiB" "($1 - $2) / 1024"; else echo "n/a"; fi; }
ms() { if [ -n "$1" ]; then calc "%.${2:-1}f ms" "$1"; else echo "n/a"; fi; }
# A row: measure, Ringlark, reference, ratio and, for the rows that have one, the goal for the
# ratio: "met" or "missed" beside it.
row() {
  local goal=""
  if [ -n "${5:-}" ]; then
    goal=$(awk -v r="$4" -v g="$5" 'BEGIN { if (r == "n/a") print "n/a"; else if (r + 0 <= g + 0) print "≤ " g ": met"; else print "≤ " g ": missed" }')
  fi
  echo "| $1 | $2 | $3 | $4 | $goal |"
}

cpu_model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
cores=$(nproc)
ram=$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)

echo
echo "| measure | Ringlark | reference | ratio | goal for the ratio |"
echo "|---|---|---|---|---|"
row "start-up to window shown and idle (median of $runs)" "$(ms "$start_ringlark")" \
  "$(ms "$start_bare") bare Qt window" "$(ratio "$start_ringlark" "$start_bare")"
row "start-up to window shown and idle (median of $runs)" "$(ms "$start_ringlark")" \
  "$(ms "$start_same") same widgets, no audio" "$(ratio "$start_ringlark" "$start_same")" 1.1
row "peak RSS, window shown, no song" "$(mb "$hwm_idle")" "$(mb "$hwm_bare") bare Qt window" \
  "$(ratio "$hwm_idle" "$hwm_bare")"
row "peak RSS, window shown, no song" "$(mb "$hwm_idle") ($(difference_mb "$hwm_idle" "$hwm_same"))" \
  "$(mb "$hwm_same") same widgets, no audio" "$(ratio "$hwm_idle" "$hwm_same")"
row "peak RSS, 300 MB song open and playing 1 min" "$(mb "$hwm_play")" \
  "$(mb "$hwm_bare") bare Qt window" "$(ratio "$hwm_play" "$hwm_bare")"
row "peak RSS after Set end, 60 s cut" "$(mb "$hwm_cut")" \
  "$(mb "$hwm_bare") bare Qt window" "$(ratio "$hwm_cut" "$hwm_bare")"
row "Set end, clean cut of 30 s at minute 60 of a 300 MB song, warm cache, fresh buffer (median of 5)" "$(ms "$set_end_ms" 3)" \
  "$(ms "$raw_slice_ms" 3) the same bytes read as a raw slice" "$(ratio "$set_end_ms" "$raw_slice_ms")" 1.1
row "slider repaint, 100-min range, CPU (median of 5)" "$(ms "$slider_ringlark_ms" 4)" \
  "$(ms "$slider_plain_ms" 4) QSlider without ticks" "$(ratio "$slider_ringlark_ms" "$slider_plain_ms")"
row "the same, a QSlider drawing its 6,000 ticks (before)" "$(ms "$slider_every_tick_ms" 4)" \
  "$(ms "$slider_plain_ms" 4) QSlider without ticks" "$(ratio "$slider_every_tick_ms" "$slider_plain_ms")"
row "the same, with both marks and the loudness envelope shown" "$(ms "$slider_cutting_ms" 4)" \
  "$(ms "$slider_ringlark_ms" 4) Ringlark's slider without them" "$(ratio "$slider_cutting_ms" "$slider_ringlark_ms")"
row "loudness envelope of the 100 min song (median of 3)" "$(ms "$loudness_ms")" \
  "$(ms "$mpg123_decode_ms") mpg123 -t, whole song (median of 3)" "$(ratio "$loudness_ms" "$mpg123_decode_ms")"
for song in "$song_info" "$song100" "$song1g"; do
  case $song in
    "$song_info") name="100 min with an Info frame" ;;
    "$song100") name="100 min without an Info frame" ;;
    *) name="1 GB without an Info frame" ;;
  esac
  busy=$(play_value "$song" busy_ms)
  row "Play, $name: the GUI thread's longest stall (heartbeat gap)" "$(ms "$busy" 2)" \
    "$(ms "$idle_gap_ms" 2) idle window" "$(ratio "$busy" "$idle_gap_ms")" 2
done
row "Preview of a 1 GB desktop file: the GUI thread's longest stall" "$(ms "$preview_busy_ms" 2)" \
  "$(ms "$idle_gap_ms" 2) idle window" "$(ratio "$preview_busy_ms" "$idle_gap_ms")"
opened_ms=$(play_value "$song100" opened_ms)
row "Play, 100 min: click to the song open and playing" "$(ms "$opened_ms" 2)" \
  "$(ms "$mpg123_first_ms") mpg123 -t -n 1" "$(ratio "$opened_ms" "$mpg123_first_ms")"
row "Play, 100 min: opening and decoding the first block (audio_bench)" "$(ms "$first_audio_ms" 2)" \
  "$(ms "$mpg123_first_ms") mpg123 -t -n 1" "$(ratio "$first_audio_ms" "$mpg123_first_ms")"
told_ms=$(play_value "$song_info" length_ms)
row "Play, 100 min with an Info frame: click to length shown" "$(ms "$told_ms" 2)" "5 ms" \
  "$(ratio "$told_ms" 5)" 1
for song in "$song100" "$song1g"; do
  [ "$song" = "$song100" ] && name="100 min" || name="1 GB"
  shown=$(play_value "$song" length_ms)
  read_ms=$(play_value "$song" read_ms)
  row "Play, $name without an Info frame: click to length shown" "$(ms "$shown")" \
    "$(ms "$read_ms") reading the file" "$(ratio "$shown" "$read_ms")" 1.2
  replay=$(play_value "$song" replay_length_ms)
  row "Play again, $name unchanged: click to length shown (the last scan reused)" "$(ms "$replay" 2)" \
    "$(ms "$shown") the first Play" "$(ratio "$replay" "$shown")"
done
row "Scan for length and frames, 100 min (audio_bench)" "$(ms "$length_ms")" \
  "$(ms "$mpg123_skip_ms") mpg123 -t -k to the end" "$(ratio "$length_ms" "$mpg123_skip_ms")"
row "CPU per song minute, decode + mix (audio_bench)" "$(ms "$play_cpu_ms")" \
  "$(ms "$mpg123_cpu_ms") mpg123 -t" "$(ratio "$play_cpu_ms" "$mpg123_cpu_ms")"
row "CPU per song minute, whole program playing in real time" "$(ms "$cpu_play" 0)" \
  "$(ms "$mpg123_cpu_ms") mpg123 -t" "$(ratio "$cpu_play" "$mpg123_cpu_ms")" 3
echo
echo "Machine: $cpu_model, $cores cores, $ram RAM; $(uname -sr); null audio output (RINGLARK_AUDIO=null), Xvfb without a window manager."
