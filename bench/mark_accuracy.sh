#!/usr/bin/env bash
# Prints where Ringlark's cuts land on the song corpus, next to ffmpeg's stream copy on the same
# marks (errors in ms: + is later than the mark). Builds the bench preset; needs the test
# packages (scripts/install-deps.sh test: sox, lame, ffmpeg).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test >&2
cmake --preset bench >&2
cmake --build --preset bench --target mark_accuracy >&2
work=$(mktemp -d "${TMPDIR:-/tmp}/ringlark_accuracy.XXXXXX")
trap 'rm -rf "$work"' EXIT
tests/corpus/make_corpus.sh "$work/corpus"
build/bench/bench/mark_accuracy "$work/corpus" "$work"
