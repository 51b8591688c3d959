#!/usr/bin/env bash
# Installs what is missing, builds, lays out dist/ and starts the game.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
tools/bootstrap.sh release
tools/make_dist.sh build/release
if [ -x dist/kazbrik-x-lab ]; then
  exec dist/kazbrik-x-lab
fi
echo "Installation folder ready in dist/ (kzlab: dist/kzlab --help)."
