#!/usr/bin/env bash
# CPU of playing a 1080p clip through the video player beside ffmpeg decoding the same clip to
# nothing, in one farm-bench run (pairs A B A B ...).
#     bash bench/lesson/playback-cpu.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
clip="$work/clip.mp4"
ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=1920x1080:r=30:d=10" -f lavfi -i "sine=frequency=440:duration=10" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -shortest "$clip"
farm-bench -n 3 --timeout 300 --vs "ffmpeg -loglevel error -i $clip -f null -" \
  -- "$build/bench/lesson/orvana-play-clip" "$clip"
