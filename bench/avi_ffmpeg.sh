#!/usr/bin/env bash
# Encodes the 300 frames of bench_animation's BM_AviEncode300Frames with the ffmpeg command line (the
# same raw frames, the same codec and container) and prints the frames per second, for the comparison
# in bench/README.md. Usage: bench/avi_ffmpeg.sh BUILD_FOLDER (a Release tree); needs Debian's ffmpeg.
set -euo pipefail
build=${1:?build folder}
raw=$(mktemp --suffix=.raw)
out=$(mktemp --suffix=.avi)
trap 'rm -f "$raw" "$out"' EXIT
QX_BENCH_RAW=$raw "$build/bench/bench_animation" --benchmark_filter=BM_AviEncode300Frames
size=$(($(stat -c %s "$raw") / 300 / 4))
height=$(( (1000 - 43) + 43 ))
width=$((size / height))
for run in 1 2 3; do
  start=$(date +%s.%N)
  ffmpeg -loglevel error -y -f rawvideo -pix_fmt bgra -s "${width}x${height}" -r 10 -i "$raw" \
    -c:v msvideo1 -g 1 -threads 1 "$out"
  end=$(date +%s.%N)
  echo "ffmpeg run $run: $(echo "300 / ($end - $start)" | bc -l) frames/s"
done
