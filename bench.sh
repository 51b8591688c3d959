#!/usr/bin/env bash
# Builds and runs the benchmarks of bench/ (not part of ./test.sh):
#   ./bench.sh [benchmark flags, e.g. --benchmark_filter=Simulation]
# Installs what is missing (tools/bootstrap.sh), builds build/bench
# (Release, -DKZ_BENCH=ON), generates a fresh installation folder in
# build/bench/install with kz_assetgen, starts its own Xvfb on :96 when no
# DISPLAY is set, and runs kz_bench there. Every figure is printed as a ratio
# to a floor measured in the same run; docs/performance.md lists them.
# Exit code: 0 every target met, 1 a target missed, 2 set-up error.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
tools/bootstrap.sh bench

# The installation is generated again whenever the generator changed; the
# benchmarks make their own projects in it on every run.
install="$top/build/bench/install"
if [ ! -e "$install/.generated" ] || [ build/bench/kz_assetgen -nt "$install/.generated" ]; then
  rm -rf "$install"
  mkdir -p "$install"
  build/bench/kz_assetgen "$install" | tail -n 1
  touch "$install/.generated"
fi

xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop_xvfb EXIT
if [ -z "${DISPLAY:-}" ]; then
  display=:96
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
  export DISPLAY=$display
fi
export SDL_AUDIODRIVER=dummy
set +e
build/bench/kz_bench "$install" "$@"
rc=$?
set -e
exit $rc
