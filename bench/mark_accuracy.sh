#!/usr/bin/env bash
# Prints what the cuts of the song corpus sound like: Ringlark's ringtone, ffmpeg's stream copy on
# the same marks and the byte cut of before (errors in samples: + is later than the mark), and the
# length ffprobe reports for each. Builds the bench preset; needs the test packages
# (scripts/install-deps.sh test: sox, lame, ffmpeg, mpg123).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test >&2
cmake --preset bench >&2
cmake --build --preset bench --target mark_accuracy >&2
work=$(mktemp -d "${TMPDIR:-/tmp}/ringlark_accuracy.XXXXXX")
trap 'rm -rf "$work"' EXIT
tests/corpus/make_corpus.sh "$work/corpus"
build/bench/bench/mark_accuracy "$work/corpus" "$work"
