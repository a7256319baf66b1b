#!/usr/bin/env bash
# Photographs the window on a private X server (Xvfb), once in Chinese and once in English:
# the program is started with a song as its argument, and the keys play it and set both marks
# with the focus in the source box. Writes docs/window-zh.png and docs/window-en.png.
#   scripts/screenshots-under-xvfb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb-session.sh

# A song of three minutes, in a folder whose name has spaces and Chinese in it.
mkdir -p "$work/我的 音乐"
sox -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 180 sine 440 vol 0.3
lame --quiet -b 128 "$work/tone.wav" "$work/我的 音乐/夏天 - Summer.mp3"

photograph() {  # LANGUAGE OUT.png
  (cd "$work/我的 音乐" && LANGUAGE=$1 LANG=C.UTF-8 "$OLDPWD/build/release/src/app/ringlark" "夏天 - Summer.mp3") &
  local app=$!
  local window
  window=$(xdotool search --sync --onlyvisible --name '^Ringlark' | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  # Focus in the source box, as a person who just pasted a path.
  xdotool mousemove $((X + 16 + 80 + 300)) $((Y + 8 + 16 + 12)) click 1
  xdotool key F5
  sleep 2.3
  xdotool key ctrl+b
  sleep 2.2
  xdotool key ctrl+n
  sleep 0.5
  import -window root -crop 574x246+"$X"+"$Y" "$2"
  xdotool key Escape
  wait $app
}

mkdir -p docs
photograph zh_CN docs/window-zh.png
photograph en docs/window-en.png
echo "docs/window-zh.png docs/window-en.png"
