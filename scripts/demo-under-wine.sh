#!/usr/bin/env bash
# Uses the Windows zip as a person would, under Wine on a private X server: unpacks it into a
# fresh folder, starts ringlark.exe with a song in a folder with a Chinese name, plays it, sets
# the marks, saves the cut, previews it and leaves through Esc. Wine has no sound device here,
# so the program finds none and plays on its silent output, as on a Windows machine without one.
# Checks that the saved file is a ringtone of the song (its frames are the song's, and mpg123 and
# ffprobe take it without a word), and leaves docs/windows-wine.png.
#   scripts/demo-under-wine.sh [SONG.mp3]     (after scripts/build-windows.sh)
# Without a song it makes one as downloads come: 48 kHz VBR with a cover picture in its tag.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
song_source=${1:+$(realpath "$1")}
zip=$(ls build/windows/Ringlark-*-windows-x64.zip)

scripts/install-deps.sh demo
scripts/install-deps.sh windows-test

work=$(mktemp -d)
source scripts/start-xvfb.sh 90
export WINEPREFIX=$work/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
wineboot --init >/dev/null 2>&1

# The zip unpacked where nothing of the build is near: only what it holds can be loaded.
unzip -q "$zip" -d "$work/unpacked"
program=$(ls "$work"/unpacked/*/ringlark.exe)
mkdir -p "$work/我的歌"
if [ -n "$song_source" ]; then
  song="$work/我的歌/$(basename "$song_source" .mp3) 歌.mp3"
  cp "$song_source" "$song"
else
  song="$work/我的歌/Mr. Blue Sky.v2 - 夏天.mp3"  # dots in the name, as downloads have
  sox -n -r 48000 -c 2 -b 16 "$work/tone.wav" synth 40 sine 440:880 vol 0.3
  convert -size 600x600 plasma:fractal "$work/cover.jpg"
  lame --quiet -V 2 --ti "$work/cover.jpg" --tt "夏天" --ta "Ringlark" "$work/tone.wav" "$song"
fi
cut="$work/ringtone.mp3"

# The song's path is given as Windows spells it (drive Z: is the host's /).
wine "$program" "Z:${song//\//\\}" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Ringlark' | head -n 1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"

# Clicks the middle of a control of the group box (which stands at 16, 8), given its place.
click() { xdotool mousemove $((X + 16 + $1 + $3 / 2)) $((Y + 8 + $2 + $4 / 2)) click 1; sleep 0.5; }

click 16 48 72 24                       # 播放音乐
sleep 3.5                               # the clock ticks
click 16 120 72 24                      # 设置起点
sleep 2.5
click 96 120 72 24                      # 设置终点
sleep 0.5
mkdir -p docs
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" docs/windows-wine.png
click 416 120 72 24                     # 保存铃声
xdotool search --sync --onlyvisible --name '保存铃声' >/dev/null
sleep 1
xdotool key ctrl+a type --delay 20 "Z:${cut//\//\\}"
xdotool key Return
sleep 1
click 336 120 72 24                     # 试听铃声
sleep 0.5
xdotool key Escape
status=0
wait $app || status=$?

python3 - "$song" "$cut" <<'PY'
import subprocess, sys
song_path, cut_path = sys.argv[1:]
song, cut = (open(p, "rb").read() for p in (song_path, cut_path))
# The song's frames end the ringtone, behind its Info frame, a silent frame and the pre-roll.
tail = cut[-4096:]
at = song.find(tail)
assert len(cut) > 4096 and at >= 0, "the saved file does not end with the song's frames"
said = subprocess.run(["mpg123", "-t", cut_path], capture_output=True, text=True).stderr
complaints = [line for line in said.splitlines() if "arning" in line or "rror" in line]
assert not complaints, f"mpg123 says: {complaints}"
length = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", cut_path],
                        capture_output=True, text=True, check=True).stdout.strip()
print(f"Saved {len(cut)} bytes, {length} s by ffprobe; it ends with the song's bytes {at} to {at + len(tail)}")
PY
echo "Exit code $status; screenshot after Set end: docs/windows-wine.png"
[ "$status" -eq 0 ]
