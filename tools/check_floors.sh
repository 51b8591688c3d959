#!/usr/bin/env bash
# The source folders stand on floors: a file may include its own floor and
# the floors below it, never one above. Folders inside a floor (the rooms of
# game/play) count as that floor, unless they are a floor of their own
# (manager/gui): the longest listed folder a path starts with decides. Prints
# every include that climbs and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# From the ground up; one floor per line.
floors=(
  platform
  common
  manager
  game/names
  game/state
  game/services
  game/level
  game/play
  game/screens
  game/editor
  game/loop
  manager/gui
)

floorOf() {
  local path=$1 i best=-1 length=0
  for i in "${!floors[@]}"; do
    case "$path" in
      "${floors[$i]}"/*)
        if (( ${#floors[$i]} > length )); then best=$i; length=${#floors[$i]}; fi ;;
    esac
  done
  echo "$best"
}

bad=0
# Every folder of game/ stands on a floor, so a new one is checked too.
for dir in game/*/; do
  dir=${dir%/}
  if (( $(floorOf "$dir/x") < 0 )); then
    echo "$dir is on no floor: add it to the list in $0"
    bad=1
  fi
done
for i in "${!floors[@]}"; do
  while IFS=: read -r file line text; do
    # A folder that is a floor of its own is checked as that floor.
    (( $(floorOf "$file") == i )) || continue
    target=$(sed -E 's/.*#include *"([^"]+)".*/\1/' <<<"$text")
    t=$(floorOf "$target")
    if (( t > i )); then
      echo "$file:$line: ${floors[$i]} includes $target (floor ${floors[$t]} is above it)"
      bad=1
    fi
  done < <(grep -rnE '^ *#include *"' --include='*.cpp' --include='*.h' "${floors[$i]}" || true)
done
if (( bad )); then
  echo "error: the lines above break the floors of the source (see docs/architecture.md)" >&2
  exit 1
fi
