#!/usr/bin/env bash
# Installs what is missing, builds with assertions, and runs every test headless.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
tools/bootstrap.sh test
tools/make_dist.sh build/test

# Only platform/ may talk to the host's media and window libraries, and
# only platform/ and manager/gui/ to the window toolkit (GTK, GDK, GLib).
if grep -rnE '#include *[<"](SDL|AL/|al\.h|alc\.h|vorbis|mpg123|turbojpeg|spng|gtk/|gdk/|glib)' \
     --include='*.cpp' --include='*.h' common game manager tools tests fuzz bench 2>/dev/null |
   grep -vE '^manager/gui/[^:]*:[0-9]+: *#include *[<"](gtk/|gdk/|glib)'; then
  echo "error: the lines above include a platform header outside platform/ (GTK: outside platform/ and manager/gui/)" >&2
  exit 1
fi
# No folder includes one on a floor above it (docs/architecture.md).
tools/check_floors.sh

# The game's tests run headless; the manager's window tests (kz_gui_tests)
# each start a private Xvfb of their own through tools/with_display.sh, and
# its end-to-end test drives the real program with xdotool.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
jobs=$(nproc 2>/dev/null || echo 2)
(cd build/test && ctest --output-on-failure -j "$jobs")

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of its own. Any report ends the test program with an error,
# so ctest fails; only leaks inside system libraries are suppressed (tools/lsan.supp).
# Warnings are errors in the build above only: with the sanitizers' code inlined,
# GCC reports impossible sizes inside the standard library (vector::resize).
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Release -DKZ_ASSERTS=ON -DKZ_WERROR=OFF -DKZ_TESTS=ON \
  -DKZ_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:exitcode=23
export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd build/asan && ctest --output-on-failure -j "$jobs")
