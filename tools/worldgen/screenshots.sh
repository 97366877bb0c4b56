#!/usr/bin/env bash
# Takes a picture of every shipped world as a player sees it, with twenty miners at work:
# docs/screenshots/world-N.png. strata-sim plays each world for a minute into a data folder (no
# drawing, so it takes no time); the desktop client then opens that save and draws it. Needs a
# display (xvfb-run -a bash ...).
#
#   bash tools/worldgen/screenshots.sh [build/ci] [world ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/ci}
shift || true
out=docs/screenshots
list=("$@")
if [ ${#list[@]} -eq 0 ]; then
  count=$(ls content/worlds | grep -cE '^World_[0-9]+\.json$')
  for ((w = 0; w < count; w++)); do list+=("$w"); done
fi
for w in "${list[@]}"; do
  data=$(mktemp -d)
  printf '%s\n' '{"cmd":"launch"}' '{"cmd":"run","seconds":6}' '{"cmd":"quit"}' \
    '{"cmd":"prefs_set","key":"CurrentWorldIndex","type":"int","value":'$w'}' \
    '{"cmd":"prefs_set","key":"TotalEmployeesUnlocked","type":"int","value":20}' \
    '{"cmd":"launch"}' '{"cmd":"run","seconds":60}' '{"cmd":"quit"}' |
    "$build/apps/strata-sim/strata-sim" --data-dir "$data" >/dev/null
  printf '%s\n' '{"cmd":"launch"}' '{"cmd":"run","seconds":16}' \
    '{"cmd":"screenshot","path":"'$out/world-$w.png'"}' '{"cmd":"quit"}' |
    "$build/apps/strata/strata" --automation --mute --data-dir "$data" | grep -E '"path"' || true
  rm -rf "$data"
done
