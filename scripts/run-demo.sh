#!/usr/bin/env bash
# Sets up the machine, builds the windows configuration and starts the program with the simulated
# counter under Wine on the user's display. Arguments are passed to the program (default: /demo).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
There is no display to show the program on (DISPLAY is not set).
Run this from a desktop session, or log in with X forwarding (ssh -X), or start a virtual display and
look at it through a VNC viewer, for example:
    Xvfb :5 -screen 0 1280x1024x24 & x11vnc -display :5 &
    DISPLAY=:5 ./scripts/run-demo.sh
TEXT
  exit 2
fi
"$top/scripts/setup.sh"
dir="$top/build/windows"
[ -f "$dir/build.ninja" ] || cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-posix.cmake" >/dev/null
ninja -C "$dir" ZelvaneIII
[ $# -gt 0 ] || set -- /demo
# The person's prefix, apart from the tests' one: the desktop's window manager manages the windows.
exec "$top/scripts/wine-run" "$dir/bin/ZelvaneIII.exe" "$@"
