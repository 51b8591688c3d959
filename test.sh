#!/usr/bin/env bash
# Installs what is missing, builds with assertions, and runs every test headless.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
tools/bootstrap.sh test
tools/make_dist.sh build/test

# Only platform/ may talk to the host's media and window libraries.
if grep -rnE '#include *[<"](SDL|AL/|al\.h|alc\.h|vorbis|mpg123|turbojpeg|gtk/|gdk/|glib)' \
     --include='*.cpp' --include='*.h' common game manager tools tests 2>/dev/null; then
  echo "error: the lines above include a platform header outside platform/" >&2
  exit 1
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd build/test
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
