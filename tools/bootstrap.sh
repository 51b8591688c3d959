#!/usr/bin/env bash
# Shared set-up of ./run.sh and ./test.sh: installs the Debian packages the
# project needs (only those missing), then configures and builds.
#   tools/bootstrap.sh release   -> build/release (optimised)
#   tools/bootstrap.sh test      -> build/test (optimised, assertions on, warnings are errors)
#   tools/bootstrap.sh bench     -> build/bench (optimised, the benchmarks of bench/, no tests)
#   tools/bootstrap.sh packages  -> only the packages (for ./fuzz.sh)
set -euo pipefail
mode=${1:-release}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev
  libsdl2-dev libsdl2-ttf-dev libspng-dev
  libopenal-dev libvorbis-dev libmpg123-dev libturbojpeg0-dev
  fonts-dejavu-core fonts-dejavu-extra
  libgtk-3-dev
  xvfb xauth xdotool
)

tools/install_packages.sh "${packages[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
case "$mode" in
  packages)
    ;;
  release)
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKZ_TESTS=OFF >/dev/null
    cmake --build build/release -j "$jobs"
    ;;
  test)
    cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DKZ_ASSERTS=ON -DKZ_WERROR=ON -DKZ_TESTS=ON >/dev/null
    cmake --build build/test -j "$jobs"
    ;;
  bench)
    cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKZ_TESTS=OFF -DKZ_BENCH=ON >/dev/null
    cmake --build build/bench -j "$jobs"
    ;;
  *)
    echo "usage: tools/bootstrap.sh release|test|bench|packages" >&2
    exit 2
    ;;
esac
