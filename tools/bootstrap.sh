#!/usr/bin/env bash
# Shared set-up of ./run.sh and ./test.sh: installs the Debian packages the
# project needs (only those missing), then configures and builds.
#   tools/bootstrap.sh release   -> build/release (optimised)
#   tools/bootstrap.sh test      -> build/test (optimised, assertions on, warnings are errors)
#   tools/bootstrap.sh bench     -> build/bench (optimised, the benchmarks of bench/, no tests)
set -euo pipefail
mode=${1:-release}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libopenal-dev libvorbis-dev libmpg123-dev libturbojpeg0-dev
  fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "error: these packages are missing and I cannot install them without root or sudo:" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them with your package manager, then run this command again." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
case "$mode" in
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
    echo "usage: tools/bootstrap.sh release|test|bench" >&2
    exit 2
    ;;
esac
