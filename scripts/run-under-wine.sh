#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: CTest's emulator for the Windows tests.
# scripts/test-windows.sh sets WINEPREFIX and WINEPATH (the folders of the DLLs) before it.
# Wine hands the program no QT_* variable of the host (they would confuse a Windows Qt); it
# passes WINEQT_* on as QT_*, so that is how the tests' own QT_* settings reach the program.
set -euo pipefail
for variable in $(compgen -e); do
  case $variable in QT_*) export "WINE$variable=${!variable}" ;; esac
done
exec wine "$@"
