#!/usr/bin/env bash
# Lays out the installation folder dist/ from a build folder: the programs,
# data\, projects\ and screenshots\. Existing projects and settings are kept.
set -euo pipefail
build=${1:?usage: tools/make_dist.sh BUILD_DIR}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
cmake --install "$build" --prefix dist >/dev/null
mkdir -p dist/data/kzd dist/data/graphic dist/data/sounds dist/data/video dist/projects dist/screenshots
