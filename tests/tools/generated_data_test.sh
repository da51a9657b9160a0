#!/usr/bin/env bash
# Reruns every generator of data/ over a copy of it and fails on any difference: a generated
# file edited by hand, or a generator changed and not run, shows here.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cp -r "$source/data" "$scratch/data"
# In this order: the deep kinds' pictures come from their base pictures, every fish's tail
# frames from its picture, and both scene generators read the pictures' sizes.
for tool in make_fish_variants make_fish_frames make_play_scene make_front_scenes; do
  python3 "$source/tools/$tool.py" "$scratch" >/dev/null ||
    { echo "FAIL: tools/$tool.py stopped" >&2; exit 1; }
done
if ! diff -r "$source/data" "$scratch/data" >"$scratch/diff.txt"; then
  head -n 40 "$scratch/diff.txt" >&2
  echo "FAIL: data/ differs from what the generators write (lines above: < the tree, > the" \
    "generators); edit the generator's tables and run it, never its output" >&2
  exit 1
fi
