# Sourced by the scripts that use Ringlark on a private X server: installs what they need,
# builds the release program, starts Xvfb with the null audio output and a scratch folder
# $work, and removes both on exit.
scripts/install-deps.sh demo
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

work=$(mktemp -d)
display=""
for n in $(seq 90 99); do [ -e /tmp/.X11-unix/X$n ] || { display=:$n; break; }; done
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display RINGLARK_AUDIO=null
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
