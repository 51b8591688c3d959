#!/usr/bin/env bash
# Lays out the installation folder dist/ from a build folder: the programs,
# data\, projects\ and screenshots\. The data\ tree is generated again on
# every run (kz_assetgen writes the same bytes each time, well within a minute);
# players' data is kept: existing projects (0000 included), the settings file
# data/kzd/setting.kzd and the active project file data/kzd/pdata.kzd are
# never overwritten, and project 0000 is created only when it does not exist.
set -euo pipefail
build=${1:?usage: tools/make_dist.sh BUILD_DIR}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
case "$build" in
  /*) ;;
  *) build="$top/$build" ;;
esac
cmake --install "$build" --prefix dist >/dev/null
mkdir -p dist/data/kzd dist/data/graphic dist/data/sounds dist/data/video dist/projects dist/screenshots

assetgen="$build/kz_assetgen"
if [ ! -x "$assetgen" ]; then
  echo "error: $assetgen not found; build the kz_assetgen target first" >&2
  exit 1
fi
# The generator itself leaves existing projects, settings and the active
# project file alone (see tools/assetgen/main.cpp).
"$assetgen" "$top/dist" | tail -n 1

# The desktop menu entries, pointing at this dist/ (docs/desktop.md).
install -m 755 tools/desktop/install-desktop-entries.sh dist/install-desktop-entries.sh
dist/install-desktop-entries.sh --here
