#!/usr/bin/env bash
# Tests the Windows installer that scripts/build-windows.sh leaves in build/windows/, under Wine
# in a fresh Wine prefix on a private X server, the way a user meets it:
#   1. an older version (this installer remade as 0.9.0, with a file that this version no longer
#      has) is installed silently, then this version over it;
#   2. the prefix then differs from before by exactly the zip's files, the uninstaller, the Start
#      menu shortcut and the registry values written down below; .mp3's default program and the
#      other program named under "Open with" are left as they were;
#   3. the Start menu shortcut starts the installed program;
#   4. the registered "Open with" command starts it with a song whose path has spaces and Chinese
#      in it, and the song box shows that path;
#   5. the silent uninstall keeps a file the user saved in the program's folder, and once that is
#      gone and Windows has started again, the prefix's files and registry are as before.
# With a folder, it leaves there a screenshot of the program as each of 3 and 4 started it,
# windows-start-menu-wine.png and windows-open-with-wine.png. scripts/test-windows.sh runs it
# after the tests.
#   scripts/test-windows-installer.sh [SCREENSHOT FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
screenshots=${1:+$(realpath "$1")}

log() { echo "== $*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }

setup=$(ls build/windows/Ringlark-*-windows-x64-setup.exe) || fail "no installer: run scripts/build-windows.sh first"
zip=$(ls build/windows/Ringlark-*-windows-x64.zip)
version=$(basename "$zip" -windows-x64.zip); version=${version#Ringlark-}

scripts/install-deps.sh windows-test

work=$(mktemp -d)
source scripts/start-xvfb.sh 70
# No WINEPATH: the program finds only the DLLs that the installer put beside it. Wine's menu
# builder stays off, or it would copy the shortcut and the .mp3 association into the host's
# desktop menus and MIME settings; so does its ALSA driver, which would report at length on
# every start that this machine has no sound card (the program plays on its silent output).
unset WINEPATH
export WINEPREFIX=$work/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winealsa.drv=d"
trap 'timeout 30 wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

log "a fresh Wine prefix"
wineboot --init >/dev/null 2>&1
# What a Windows machine has before Ringlark comes: a default program for .mp3 and another
# program offered under "Open with".
cat > "$work/other-player.reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\Software\Classes\.mp3]
@="OtherPlayer.mp3"

[HKEY_LOCAL_MACHINE\Software\Classes\.mp3\OpenWithProgids]
"OtherPlayer.mp3"=""
REG
wine reg import "Z:${work//\//\\}\\other-player.reg" >/dev/null 2>&1
timeout 60 wineserver -w  # until the new prefix has settled

# A snapshot: the files of drive_c and the registry (HKU holds every user's keys; the other roots
# are views of HKLM and HKU).
snapshot() {
  local folder=$work/$1
  mkdir -p "$folder"
  (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 -printf '%y %s %P\n') > "$folder/files.txt"
  wine reg export HKLM "Z:${folder//\//\\}\\hklm.reg" /y >/dev/null
  wine reg export HKU "Z:${folder//\//\\}\\hku.reg" /y >/dev/null
}
changes_since() { python3 scripts/wine-prefix-changes.py "$work/$1" "$work/$2"; }

# Runs a Windows command line (as the registry holds it), split as Windows splits it.
run_command_line() {
  local -a words
  mapfile -d '' words < <(python3 -c '
import re, sys
for quoted, bare in re.findall(r"\"([^\"]*)\"|(\S+)", sys.argv[1]):
    sys.stdout.write((quoted or bare) + "\0")' "$1")
  wine "${words[@]}"
}
registry_value() {  # KEY NAME, from the changes that the install made
  sed -n "s/^+ $(sed 's/[\\.]/\\&/g' <<<"$1") | $2 = //p" <<<"$installed"
}

snapshot before

log "installing 0.9.0, then $version over it"
# The older version: this installer's script as CPack made it, with the version, a file that
# this version no longer has, and no compression (it is made in seconds).
echo "a library that version $version no longer has" > "$work/retired.dll"
sed -e 's/^!define VERSION ".*"/!define VERSION "0.9.0"/' \
    -e 's/^SetCompressor .*/SetCompress off/' \
    -e "s|^OutFile .*|OutFile \"$work/Ringlark-0.9.0-setup.exe\"|" \
    -e "/^ *File \\/r /a\\  File \"$work/retired.dll\"" \
    -e '/^ *Delete "\$INSTDIR\\uninstall.exe"/a\  Delete "$INSTDIR\\retired.dll"' \
    build/windows/_CPack_Packages/*/NSIS/project.nsi > "$work/older.nsi"
makensis -V1 "$work/older.nsi"
program_folder="$WINEPREFIX/drive_c/Program Files/Ringlark"
wine "$work/Ringlark-0.9.0-setup.exe" /S || fail "the older version's installer ended with $?"
[ -f "$program_folder/retired.dll" ] || fail "the older version did not install"
wine "$setup" /S || fail "the installer ended with $?"

log "what the install changed"
snapshot installed
installed=$(changes_since before installed)
# The zip's files are the reference for the installed ones, byte for byte.
unzip -q "$zip" -d "$work/zip"
diff -r --exclude=uninstall.exe "$work"/zip/* "$program_folder" || fail "the installed files differ from the zip's"

size_kib=$(find "$program_folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
estimated=$(registry_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark' EstimatedSize)
estimated=$((16#${estimated#dword:}))
difference=$((estimated - size_kib))
[ "${difference#-}" -le 1 ] || fail "EstimatedSize is $estimated KiB, the installed files take $size_kib KiB"

expected=$(
  unzip -Z1 "$zip" | sed -e 's|/$||' -e 's|^[^/]*|+ Program Files/Ringlark|'
  cat <<EOF
+ Program Files/Ringlark
+ Program Files/Ringlark/uninstall.exe
+ ProgramData/Microsoft/Windows/Start Menu/Programs/Ringlark.lnk
+ HKLM\Software\Classes\.mp3\OpenWithProgids | Ringlark.mp3 = hex(0):
+ HKLM\Software\Classes\Applications\ringlark.exe
+ HKLM\Software\Classes\Applications\ringlark.exe\SupportedTypes
+ HKLM\Software\Classes\Applications\ringlark.exe\SupportedTypes | .mp3 = 
+ HKLM\Software\Classes\Applications\ringlark.exe\shell
+ HKLM\Software\Classes\Applications\ringlark.exe\shell\open
+ HKLM\Software\Classes\Applications\ringlark.exe\shell\open\command
+ HKLM\Software\Classes\Applications\ringlark.exe\shell\open\command | @ = "C:\Program Files\Ringlark\ringlark.exe" "%1"
+ HKLM\Software\Classes\Ringlark.mp3
+ HKLM\Software\Classes\Ringlark.mp3\shell
+ HKLM\Software\Classes\Ringlark.mp3\shell\open
+ HKLM\Software\Classes\Ringlark.mp3\shell\open\command
+ HKLM\Software\Classes\Ringlark.mp3\shell\open\command | @ = "C:\Program Files\Ringlark\ringlark.exe" "%1"
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | DisplayIcon = C:\Program Files\Ringlark\ringlark.exe,0
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | DisplayName = Ringlark
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | DisplayVersion = $version
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | InstallLocation = C:\Program Files\Ringlark
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | NoModify = dword:00000001
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | NoRepair = dword:00000001
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | Publisher = Veltrano
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | QuietUninstallString = "C:\Program Files\Ringlark\uninstall.exe" /S
+ HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark | UninstallString = "C:\Program Files\Ringlark\uninstall.exe"
EOF
)
diff -u <(LC_ALL=C sort -u <<<"$expected") <(grep -v '| EstimatedSize = ' <<<"$installed") ||
  fail "the install changed other things than these (- expected, + found)"

log "the Start menu shortcut"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Ringlark.lnk"
# Its target, folder and icon, read from the shell link format's header, link info and strings.
python3 - "$shortcut" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags, = struct.unpack_from("<I", data, 20)
icon_index, = struct.unpack_from("<i", data, 56)
at = 76
if flags & 0x1:  # the target as an item ID list
    at += 2 + struct.unpack_from("<H", data, at)[0]
info_size, _, _, _, base_path = struct.unpack_from("<5I", data, at)
target = data[at + base_path:data.index(b"\0", at + base_path)].decode("latin-1")
at += info_size
strings = {}
for bit, name in [(0x4, "name"), (0x8, "relative path"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")]:
    if flags & bit:
        count, = struct.unpack_from("<H", data, at)
        strings[name] = data[at + 2:at + 2 + 2 * count].decode("utf-16-le").rstrip("\0")
        at += 2 + 2 * count
found = (target, strings.get("folder"), strings.get("arguments", ""), strings.get("icon"), icon_index)
wanted = ("C:\\Program Files\\Ringlark\\ringlark.exe", "C:\\Program Files\\Ringlark", "",
          "C:\\Program Files\\Ringlark\\ringlark.exe", 0)
assert found == wanted, f"the shortcut holds {found}, not {wanted}"
PY

# Waits (with a bound) for the program's window and prints its geometry.
window_geometry() {
  local window
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ringlark' | head -n 1) ||
    fail "no Ringlark window within a minute"
  sleep 1  # its first paint
  xdotool getwindowgeometry --shell "$window"
}
screenshot() {  # NAME, of the window at X, Y
  [ -z "$screenshots" ] || import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" "$screenshots/$1"
}
wine start "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Ringlark.lnk"
geometry=$(window_geometry)
eval "$geometry"
screenshot windows-start-menu-wine.png
xdotool key Escape
timeout 60 wineserver -w || fail "the program started by the shortcut did not end on Esc"

log "Open with, for a song in a folder with spaces and Chinese in its name"
song="$work/我的 歌/Mr. Blue Sky - 夏天.mp3"
mkdir -p "$(dirname "$song")"
cp tests/fixtures/cbr_44k_stereo.mp3 "$song"
song_windows="Z:${song//\//\\}"
open_command=$(registry_value 'HKLM\Software\Classes\Ringlark.mp3\shell\open\command' @)
[ "$open_command" = "$(registry_value 'HKLM\Software\Classes\Applications\ringlark.exe\shell\open\command' @)" ] ||
  fail "the ProgID's command and the application's differ"
run_command_line "${open_command//%1/$song_windows}" &
program=$!
geometry=$(window_geometry)
eval "$geometry"
screenshot windows-open-with-wine.png
# The song box (编辑框1) stands at 80, 16 in the group box, which stands at 16, 8: its text is
# selected and copied, and read from the X clipboard that Wine shares.
xdotool mousemove $((X + 16 + 80 + 20)) $((Y + 8 + 16 + 12)) click 1 key ctrl+a ctrl+c
shown=""
for _ in $(seq 50); do
  shown=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ -n "$shown" ] && break
  sleep 0.1
done
xdotool key Escape
timeout 60 tail --pid=$program -f /dev/null || fail "the program did not end on Esc"
wait $program || fail "the program ended with $?"
[ "$shown" = "$song_windows" ] || fail "the song box shows '$shown', not '$song_windows'"

log "uninstalling"
echo "my ringtone" > "$program_folder/我的铃声.mp3"
run_command_line "$(registry_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ringlark' QuietUninstallString)"
timeout 120 wineserver -w || fail "the uninstaller did not end within two minutes"
[ "$(ls -A "$program_folder")" = "我的铃声.mp3" ] || fail "the uninstaller left $(ls -A "$program_folder")"
[ -f "$song" ] || fail "the song is gone"
rm -r "$program_folder"
# NSIS's uninstaller runs from a copy of itself in Temp that Windows deletes when it next starts.
wineboot --restart >/dev/null 2>&1
timeout 60 wineserver -w

snapshot removed
left=$(changes_since before removed)
[ -z "$left" ] || fail "the uninstall left these changes:
$left"
log "the installer passed"
