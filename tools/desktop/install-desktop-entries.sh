#!/usr/bin/env bash
# Desktop menu entries of Kazbrik X LAB and KZ LAB Project manager. Writes the
# two .desktop files beside this script, pointing at the programs and icons of
# the installation folder it stands in, and (without --here) installs them
# into the user's application menu.
#   ./install-desktop-entries.sh            write them here and install them for this user
#   ./install-desktop-entries.sh --here     only write them here (make_dist.sh does this)
#   ./install-desktop-entries.sh --remove   take them out of the menu again
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
apps=${XDG_DATA_HOME:-$HOME/.local/share}/applications
names=(kazbrik-x-lab kzlab-manager)

entry() {
  local program=$1 name=$2 comment=$3 czech=$4 keywords=$5
  cat <<ENTRY
[Desktop Entry]
Type=Application
Version=1.0
Name=$name
Comment=$comment
Comment[cs]=$czech
Exec="$here/$program"
Path=$here
Icon=$here/data/graphic/desktop/$program.png
Terminal=false
Categories=Game;LogicGame;
Keywords=$keywords
StartupNotify=true
StartupWMClass=$program
ENTRY
}

mode=${1:-install}
case "$mode" in
  --remove)
    for n in "${names[@]}"; do rm -f "$apps/$n.desktop"; done
    exit 0
    ;;
  --here|install) ;;
  *) sed -n 2,9p "$0" >&2; exit 2 ;;
esac

entry kazbrik-x-lab "Kazbrik X LAB" "Puzzle game with a level editor" "Logická hra s editorem levelů" \
  "puzzle;levels;editor;" >"$here/kazbrik-x-lab.desktop"
entry kzlab-manager "KZ LAB Project manager" "Create, copy, export, import and check Kazbrik X LAB projects" \
  "Vytváření, kopírování, export, import a kontrola projektů Kazbrik X LAB" "projects;levels;packs;" \
  >"$here/kzlab-manager.desktop"
chmod +x "$here/kazbrik-x-lab.desktop" "$here/kzlab-manager.desktop"
[ "$mode" = --here ] && exit 0

mkdir -p "$apps"
for n in "${names[@]}"; do install -m 644 "$here/$n.desktop" "$apps/$n.desktop"; done
if command -v update-desktop-database >/dev/null 2>&1; then update-desktop-database "$apps" >/dev/null 2>&1 || true; fi
echo "Installed into $apps: ${names[*]/%/.desktop}"
