#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ringlark need, only when missing.
#   scripts/install-deps.sh [build|test|demo|windows|windows-test]
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libmpg123-dev libsdl2-dev
  fonts-wqy-microhei            # the captions are Chinese: without a CJK font they show as boxes
  qt6-translations-l10n         # Qt's own dialogs and buttons in Chinese like the window
  qt6-l10n-tools qt6-tools-dev  # lrelease and its CMake functions: the English window is built in
  dpkg-dev file                 # scripts/package.sh: CPack finds the .deb's libraries with them
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  lame sox mpg123              # make and check the MP3 fixtures
  ffmpeg                       # tags the song corpus; the benchmark compares its cuts
  appstream                    # appstreamcli checks the metainfo file
)

demo_packages=(
  xvfb x11-utils xdotool imagemagick   # a private X server, driven like a person, photographed
  lame sox                             # the long song the screenshots play
  mpg123 ffmpeg                        # the Windows demo checks the saved ringtone with them
  unzip                                # the Windows demo unpacks the zip
)

# The Windows build (scripts/build-windows.sh): a cross compiler, and what builds the libraries
# from Debian's source packages. The host's Qt, libmpg123 and SDL2 packages above give the
# versions to build, and Qt's host tools (moc, rcc, uic, lrelease) and translations.
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  qt6-base-dev-tools make dpkg-dev xz-utils bzip2 curl zip
  googletest                           # GoogleTest's sources, for the Windows build of the tests
  nsis                                 # makensis: the Windows installer
)
windows_test_packages=(
  wine wine64 xvfb                     # the Windows tests run under Wine
  x11-utils xdotool imagemagick xclip  # the installer's test drives and reads the installed program
)

wanted=("${build_packages[@]}")
case "${1:-build}" in
  test) wanted+=("${test_packages[@]}") ;;
  demo) wanted+=("${demo_packages[@]}") ;;
  windows) wanted+=("${windows_packages[@]}") ;;
  windows-test) wanted+=("${windows_packages[@]}" "${test_packages[@]}" "${windows_test_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
