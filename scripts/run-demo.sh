#!/usr/bin/env bash
# Sets up the machine, builds the windows configuration and starts the program with the simulated
# counter under Wine. Arguments are passed to the program (default: /demo).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
dir="$top/build/windows"
[ -f "$dir/build.ninja" ] || cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-posix.cmake" >/dev/null
ninja -C "$dir"
program="$dir/bin/ZelvaneIII.exe"
if [ ! -f "$program" ]; then
  echo "The program itself is not built yet: the engine, the framework and their tests are."
  exit 0
fi
[ $# -gt 0 ] || set -- /demo
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$top/scripts/wine-run" "$program" "$@"
fi
exec "$top/scripts/wine-run" "$program" "$@"
