#!/usr/bin/env bash
# Builds the Windows tests (the libraries as scripts/build-windows.sh builds them) and runs every
# one under Wine through CTest, in a Wine prefix kept beside the libraries, with the null audio
# output; then tests the installer that scripts/build-windows.sh made
# (scripts/test-windows-installer.sh), unless CTest options choose some of the tests.
#   scripts/test-windows.sh [CTEST OPTIONS]     e.g. -R FileWrite
set -euo pipefail
cd "$(dirname "$0")/.."
# Also what makes the fixtures and the song corpus on the host (lame, sox, ffmpeg), and Wine
# with an X server for its desktop.
RINGLARK_WINDOWS_PACKAGES=windows-test RINGLARK_WINDOWS_LIBRARIES_ONLY=1 source scripts/build-windows.sh

log "Ringlark's tests"
configure_ringlark -DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/scripts/run-under-wine.sh"
cmake --build "$repo/build/windows" -j"$jobs"

# Wine finds the DLLs through WINEPATH: the libraries' and the compiler's runtime.
dll_folders=("$cache/qt/bin" "$cache/sdl2/bin" "$cache/mpg123/bin")
for runtime in libstdc++-6.dll libwinpthread-1.dll; do
  dll_folders+=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=$runtime)")")
done
WINEPATH=$(printf 'Z:%s;' "${dll_folders[@]}")
# The Wine prefix lives beside the libraries: setting up a new one costs minutes.
export WINEPATH WINEPREFIX=$cache/wine-prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no offer to install Mono or Gecko

source scripts/start-xvfb.sh 80
# One Wine server for the whole run: each test program would otherwise start its own. Wine's
# background services start here, away from CTest: started by a test, they would hold its output
# pipe open and CTest would wait for them.
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true  # one left from a run that was stopped
wineserver -p
wineboot --init >/dev/null 2>&1

log "running the tests under $(wine --version 2>/dev/null)"
ctest --test-dir "$repo/build/windows" --output-on-failure -j"$jobs" --timeout 300 "$@"

[ $# -gt 0 ] || { log "the installer"; scripts/test-windows-installer.sh; }
