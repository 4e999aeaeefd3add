#!/usr/bin/env bash
# Starts the game: a window where there is a display, else a headless autoplay run that
# prints its round reports.
set -euo pipefail
build=${1:-build}
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$build/quillrun"
fi
exec "$build/quillrun" --headless --autoplay --rounds 3 --report -
