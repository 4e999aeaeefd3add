#!/usr/bin/env bash
# Writes a set of screenshots of the game under a private Xvfb: the start camera, a climb, a
# vault, a catch, the finish, one course of each season, the clear and gimmick popups that follow
# a round, and the home screen of the next one. Each shot is the booted game played by the
# autoplay bot, seeded, so the same build gives the same pictures.
#
#   tools/gallery/gallery.sh BUILD_DIR OUT_DIR      (`make gallery` runs it into build/gallery)
#
# Small copies for the docs: docs/gallery/ (made with ffmpeg's scaler, 320 pixels wide).
set -euo pipefail
build=${1:?usage: gallery.sh BUILD_DIR OUT_DIR}
out=${2:?usage: gallery.sh BUILD_DIR OUT_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# name stage seed seconds side: the frame `seconds` of game time after the round's scene opens,
# the player escaping or chasing.
shots=(
  "start_camera 1 3 2.0 escape"
  "climb 1 3 10.6 escape"
  "vault 3 2 12.0 escape"
  "catch 3 2 20.0 chase"
  "finish 1 3 37.6 escape"
  "popup_clear 1 3 39.0 escape"
  "popup_gimmick 1 3 41.2 escape"
  "home 1 3 42.0 escape"
  "season1_meadow 1 5 7.0 escape"
  "season2_canyon 12 5 7.0 escape"
  "season3_dusk 24 5 7.0 escape"
  "season4_harbour 38 5 7.0 escape"
  "season5_volcano 54 5 7.0 escape"
)
for shot in "${shots[@]}"; do
  read -r name stage seed at side <<<"$shot"
  rm -rf "$data"/*
  xvfb-run -a -s "-screen 0 1280x1136x24" \
    "$build/quillrun" --screenshot "$out/$name.png" --at "$at" --size 640x1136 --stage "$stage" --side "$side" --seed "$seed" \
      --data-dir "$data" --cdn-dir "$build/cdn" >/dev/null
  echo "gallery: $out/$name.png"
done

mkdir -p "$root/docs/gallery"
for png in "$out"/*.png; do
  ffmpeg -loglevel error -y -i "$png" -vf scale=320:-1 "$root/docs/gallery/$(basename "$png")"
done
echo "gallery: small copies in docs/gallery"
