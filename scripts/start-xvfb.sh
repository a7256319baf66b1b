# Sourced by the scripts that run the Windows build under Wine on a private X server:
#   source scripts/start-xvfb.sh FIRST     (tries displays FIRST to FIRST+9)
# starts Xvfb on the first free display, exports DISPLAY once it answers, and leaves the server's
# process id in $xvfb for the caller's EXIT trap to end.
display=""
for n in $(seq "$1" $(($1 + 9))); do [ -e "/tmp/.X11-unix/X$n" ] || { display=:$n; break; }; done
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
