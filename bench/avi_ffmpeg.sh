#!/usr/bin/env bash
# The AVI writer against the ffmpeg command line on the same 300 frames, as bench/README.md gives it:
# bench/anchors.py's export rounds for the AVI alone (the anchor's file checked first to be ours to the
# byte, the same MD5, the run stopped if not; then ours and ffmpeg's timed in turn, medians and ratios
# with the load average).
# Usage: bench/avi_ffmpeg.sh BUILD_FOLDER [ROUNDS] (a RelWithDebInfo or Release tree); needs Debian's ffmpeg.
set -euo pipefail
build=${1:?build folder}
exec python3 "$(dirname "$0")/anchors.py" "$build" --exports --rounds "${2:-5}"
