#!/usr/bin/env bash
# Runs a command with an X display of its own: a private Xvfb that picks a
# free display number itself and ends with the command, so that window tests
# run the same on a desktop, on a server and beside other test runs. Without
# Xvfb the command runs with the display it was given, or none (the window
# tests then skip).
#   tools/with_display.sh COMMAND [ARG...]
set -u
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;
esac
if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
work=$(mktemp -d)
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
stop() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap 'stop; exit 143' TERM INT
number=
read -r -t 20 number <"$work/display"
if [ -z "$number" ]; then
  echo "with_display: Xvfb did not start; running without a display" >&2
  stop
  unset DISPLAY
  exec "$@"
fi
DISPLAY=":$number" "$@"
status=$?
stop
exit "$status"
