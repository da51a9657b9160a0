#!/usr/bin/env bash
# Counts the shared libraries each given game binary has loaded by its first drawn frame:
# what the binary links (ldd), what the loader opened headless, and what it opened in a window
# under Xvfb once GL is up (when xvfb-run is there). Give two binaries to see them side by side.
#   bench/libraries_at_start.sh build/gillmarsh /tmp/before/build/gillmarsh
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 GAME_BINARY..." >&2; exit 2; }

# Libraries the dynamic loader mapped in one run, linked and opened later alike.
loaded() {  # headless|window, binary
  local mode=$1 binary=$2 scratch
  scratch=$(mktemp -d)
  local game=(env LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" "$binary" --first-frame-exit
    --save-dir "$scratch")
  if [ "$mode" = headless ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${game[@]}" --headless >/dev/null 2>&1 || true
  else
    xvfb-run -a "${game[@]}" >/dev/null 2>&1 || true
  fi
  cat "$scratch"/ld.* |
    sed -n 's/^ *[0-9]*:[[:space:]]*file=\([^ ]*\) *\[0\]; *generating link map$/\1/p' |
    sort -u | wc -l
  rm -rf "$scratch"
}

printf '%-48s %7s %9s %7s\n' binary linked headless window
for binary in "$@"; do
  linked=$(ldd "$binary" | grep -c '=>\|ld-linux')
  window=-
  command -v xvfb-run >/dev/null && window=$(loaded window "$binary")
  printf '%-48s %7s %9s %7s\n' "$binary" "$linked" "$(loaded headless "$binary")" "$window"
done
