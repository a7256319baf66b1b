#!/usr/bin/env bash
# Photographs a mark being dragged on the slider, with the tooltip of its time, on a private X
# server (Xvfb). The song is a VBR file with a cover picture whose phrases show in the loudness
# envelope; the marks are set where seeks put the song, so that their lines lie on known ticks.
# Writes docs/mark-drag.png.
#   scripts/mark-drag-under-xvfb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb-session.sh

# Three and a half minutes of phrases: 3.5 s of a plucked note and 1.5 s of quiet, over faint noise.
notes=(220 247 262 294 330 349 392 440 392 349 330 294 262 247)
phrases=()
for i in $(seq 0 41); do
  sox -R -n -r 44100 -c 2 -b 16 "$work/p$i.wav" synth 3.5 pluck "${notes[$((i % 14))]}" fade 0 3.5 0.8 pad 0 1.5
  phrases+=("$work/p$i.wav")
done
sox "${phrases[@]}" "$work/tones.wav"
sox -R -n -r 44100 -c 2 -b 16 "$work/bed.wav" synth 210 pinknoise vol 0.02
sox -m "$work/tones.wav" "$work/bed.wav" "$work/song.wav"
lame --quiet -V 2 "$work/song.wav" "$work/plain.mp3"
ffmpeg -loglevel error -f lavfi -i "nullsrc=s=500x500,geq=random(1)*255:random(2)*255:random(3)*255" \
  -frames:v 1 -y "$work/cover.png"
ffmpeg -loglevel error -i "$work/plain.mp3" -i "$work/cover.png" -map 0:a -map 1:v -c copy \
  -disposition:v attached_pic -id3v2_version 3 -metadata title="Phrases" -y "$work/Phrases.mp3"

LANG=C.UTF-8 build/release/src/app/ringlark "$work/Phrases.mp3" &
app=$!
window=$(xdotool search --sync --onlyvisible --name '^Ringlark' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# The slider's client origin, and where the style puts the tick of second v of the 210 s song
# (x 7 of its 472 px for second 1, 457 px from there to second 210).
slider_x=$((X + 32))
slider_y=$((Y + 88))
tick() { echo $((slider_x + 7 + (2 * ($1 - 1) * 457 + 209) / 418)); }

# Drag the thumb from second $1 to second $2: the song plays from there.
seek() {
  xdotool mousemove "$(tick "$1")" $((slider_y + 11)) mousedown 1
  sleep 0.2
  xdotool mousemove "$(tick "$2")" $((slider_y + 11))
  sleep 0.1
  xdotool mouseup 1
}

xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool mousemove $((X + 396)) $((Y + 36)) click 1  # into the source box, as the keys need the window
xdotool key F5
sleep 1
seek 1 80
xdotool key ctrl+b
seek 80 100
xdotool key ctrl+n
xdotool mousemove $((X + 228)) $((Y + 68)) click 1  # Stop
# The labels copied the clock, which had not caught up with the seeks: a frame on and back
# writes each mark's own time.
for key in alt+Right alt+Left alt+Up alt+Down; do
  xdotool key "$key"
  sleep 0.2
done
# The end mark's line, among the ticks below the thumb's height, dragged 27 px on and held.
xdotool mousemove "$(tick 100)" $((slider_y + 25)) mousedown 1
sleep 0.2
xdotool mousemove $(($(tick 100) + 27)) $((slider_y + 25))
sleep 0.8
mkdir -p docs
import -window root -crop 574x246+"$X"+"$Y" docs/mark-drag.png
xdotool mouseup 1
sleep 0.3
xdotool key Escape
wait $app
echo "docs/mark-drag.png"
