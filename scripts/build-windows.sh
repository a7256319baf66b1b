#!/usr/bin/env bash
# Cross-compiles Ringlark for 64-bit Windows with MinGW-w64 and leaves, from the same files,
# build/windows/Ringlark-<version>-windows-x64.zip and the installer
# build/windows/Ringlark-<version>-windows-x64-setup.exe (NSIS, cmake/NSIS.template.in).
#
# Qt, libmpg123 and SDL2 are built from Debian's source packages, at the versions of the host's
# own packages, into a cache outside the work tree that later runs reuse:
#   ${RINGLARK_WINDOWS_CACHE:-~/.cache/ringlark}/windows-<versions>/
# The first run builds them (about 20 minutes on 2 cores); with the cache a run takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

scripts/install-deps.sh "${RINGLARK_WINDOWS_PACKAGES:-windows}"

version_of() { dpkg-query -W -f='${Version}' "$1"; }
qt_version=$(version_of qt6-base-dev)
mpg123_version=$(version_of libmpg123-dev)
sdl_version=$(version_of libsdl2-dev)
mingw_version=$(x86_64-w64-mingw32-g++-posix -dumpversion)
upstream() { local v=${1#*:}; v=${v%-*}; echo "${v%+dfsg}"; }
cache=${RINGLARK_WINDOWS_CACHE:-$HOME/.cache/ringlark}/windows-qt-$(upstream "$qt_version")-mpg123-$(upstream "$mpg123_version")-sdl2-$(upstream "$sdl_version")-mingw-$mingw_version
sources=$cache/sources
mkdir -p "$sources"

# qt-cmake keeps the absolute path of the toolchain file Qt was built with: the cache's own copy
# stays put while work trees come and go.
toolchain=$cache/mingw-w64-x86_64.cmake
cmp -s cmake/mingw-w64-x86_64.cmake "$toolchain" 2>/dev/null || cp cmake/mingw-w64-x86_64.cmake "$toolchain"

jobs=$(nproc)
# pkg-config looks only here, where nothing is: the host's libraries (PulseAudio, ...) must never
# end up in a Windows build.
no_host_pkgconfig=$cache/no-host-pkgconfig
log() { echo "== $*"; }

# apt-get source needs a deb-src entry for the archive that apt already uses.
ensure_source_entries() {
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then return; fi
  log "adding deb-src entries for the archive apt uses"
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || { echo "No $list to derive a deb-src entry from: add one by hand." >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$list" | $sudo tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  $sudo apt-get update -q
}

# Downloads a source package at the host's version. apt-get source itself stops when the archive
# lacks an upstream signature (mpg123's), so it only names the files and curl fetches them.
fetch_source() {
  local package=$1 version=$2 uri name
  ensure_source_entries
  apt-get source --print-uris "$package=$version" | sed -n "s/^'\([^']*\)' \([^ ]*\) .*/\1 \2/p" |
    while read -r uri name; do
      case $name in *.asc) continue ;; esac
      [ -f "$sources/$name" ] || curl -fsSL -o "$sources/$name" "$uri"
    done
}

# Unpacks the orig and debian tarballs and applies Debian's patches, without dpkg-source's
# signature check.
unpack_with_patches() {
  local package=$1 version=$2 folder=$3
  local upstream_version=${version#*:}; upstream_version=${upstream_version%-*}
  rm -rf "$folder" && mkdir -p "$folder"
  tar -C "$folder" --strip-components=1 -xf "$sources/${package}_${upstream_version}.orig.tar."*
  tar -C "$folder" -xf "$sources/${package}_${version#*:}.debian.tar."*
  if [ -f "$folder/debian/patches/series" ]; then
    grep -v '^\s*#' "$folder/debian/patches/series" | while read -r patch _; do
      [ -n "$patch" ] && patch -d "$folder" -p1 -s < "$folder/debian/patches/$patch"
    done
  fi
}

build_mpg123() {
  [ -f "$cache/mpg123/.built" ] && return
  log "libmpg123 $mpg123_version"
  fetch_source mpg123 "$mpg123_version"
  local src=$cache/work/mpg123
  unpack_with_patches mpg123 "$mpg123_version" "$src"
  (cd "$src" && PKG_CONFIG_LIBDIR=$no_host_pkgconfig ./configure -q --host=x86_64-w64-mingw32 \
     --prefix="$cache/mpg123" --with-cpu=x86-64 --enable-modules=no \
     --with-audio=win32,win32_wasapi --disable-static \
     CC=x86_64-w64-mingw32-gcc-posix &&
   make -s -j"$jobs" >/dev/null && make -s install >/dev/null)
  touch "$cache/mpg123/.built"
}

build_sdl2() {
  [ -f "$cache/sdl2/.built" ] && return
  log "SDL2 $sdl_version"
  fetch_source libsdl2 "$sdl_version"
  local src=$cache/work/sdl2
  unpack_with_patches libsdl2 "$sdl_version" "$src"
  PKG_CONFIG_LIBDIR=$no_host_pkgconfig cmake -S "$src" -B "$cache/work/sdl2-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/sdl2" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF >/dev/null
  cmake --build "$cache/work/sdl2-build" -j"$jobs"
  cmake --install "$cache/work/sdl2-build" >/dev/null
  touch "$cache/sdl2/.built"
}

# Qt's own patches in Debian are for Linux; the Windows build takes the upstream tarball as is.
build_qt() {
  [ -f "$cache/qt/.built" ] && return
  log "Qt $qt_version (Core, Gui, Widgets, Test; about 17 minutes on 2 cores)"
  fetch_source qt6-base "$qt_version"
  local src=$cache/work/qtbase
  rm -rf "$src" && mkdir -p "$src"
  tar -C "$src" --strip-components=1 -xf "$sources"/qt6-base_*.orig.tar.*
  # Debian's tarball lacks sqlite and wintab (sql, tabletevent off). -DINPUT_opengl=no, not
  # FEATURE_opengl, switches OpenGL off; direct2d stays, the Windows platform plugin needs it.
  PKG_CONFIG_LIBDIR=$no_host_pkgconfig cmake -S "$src" -B "$cache/work/qtbase-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_tabletevent=OFF -DINPUT_opengl=no \
    -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_pkg_config=OFF >/dev/null
  cmake --build "$cache/work/qtbase-build" -j"$jobs"
  cmake --install "$cache/work/qtbase-build" >/dev/null
  touch "$cache/qt/.built"
}

# The tests' framework, from the sources that Debian's googletest package installs.
googletest=$cache/googletest-$(upstream "$(version_of googletest)")
build_googletest() {
  [ -f "$googletest/.built" ] && return
  log "GoogleTest $(version_of googletest)"
  cmake -S /usr/src/googletest -B "$cache/work/googletest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$googletest" -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$cache/work/googletest-build" -j"$jobs"
  cmake --install "$cache/work/googletest-build" >/dev/null
  touch "$googletest/.built"
}

# Qt's texts in other languages come from Debian's qt6-translations-l10n, made for the same Qt.
add_qt_translations() {
  [ -f "$cache/qt/translations/qtbase_zh_CN.qm" ] && return
  mkdir -p "$cache/qt/translations"
  cp /usr/share/qt6/translations/qtbase_*.qm "$cache/qt/translations/"
}

build_libraries() {
  build_mpg123
  build_sdl2
  build_googletest
  build_qt
  add_qt_translations
  rm -rf "$cache/work"
}

# Configures build/windows; the arguments go to CMake (scripts/test-windows.sh adds the tests).
configure_ringlark() {
  local werror=OFF
  [ "${CI:-}" = true ] && werror=ON
  PKG_CONFIG_LIBDIR=$cache/mpg123/lib/pkgconfig "$cache/qt/bin/qt-cmake" \
    -S "$repo" -B "$repo/build/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRINGLARK_WERROR="$werror" -DCMAKE_FIND_ROOT_PATH="$cache/mpg123;$cache/sdl2;$googletest" \
    "$@" >/dev/null
}

build_packages() {
  log "Ringlark"
  configure_ringlark -DBUILD_TESTING=OFF
  cmake --build "$repo/build/windows" -j"$jobs"
  rm -f "$repo"/build/windows/Ringlark-*-windows-x64{.zip,-setup.exe}
  # Each package strips ringlark.exe in an install of its own, which writes the time into it: one
  # time for both keeps the zip's program and the installer's the same, byte for byte.
  (cd "$repo/build/windows" && SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)} cpack -G "ZIP;NSIS" >/dev/null)
  ls "$repo"/build/windows/Ringlark-*-windows-x64{.zip,-setup.exe}
}

build_libraries
# scripts/test-windows.sh sources this script for the libraries and configure_ringlark.
[ -n "${RINGLARK_WINDOWS_LIBRARIES_ONLY:-}" ] || build_packages
