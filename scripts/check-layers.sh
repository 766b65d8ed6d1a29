#!/usr/bin/env bash
# Checks the layer rule on every #include of the tree (CONTRIBUTING.md): the engine reaches neither the user
# interface, the property grid, the framework's windows half nor the platform except through engine/os; the
# framework reaches nothing above it; Tessgrid builds on the framework alone; product code never includes the
# test support. Prints each breach and exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
forbid() {  # forbid DESCRIPTION FOLDER PATTERN [EXCLUDED-PATH-PATTERN]: no file under FOLDER includes PATTERN
  local description=$1 folder=$2 pattern=$3 excluded=${4:-}
  [ -d "$folder" ] || return 0
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.c' --include='*.rc' \
           "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)" "$folder" || true)
  if [ -n "$excluded" ] && [ -n "$hits" ]; then
    hits=$(grep -vE "^($excluded)" <<<"$hits" || true)
  fi
  if [ -n "$hits" ]; then
    echo "$description:"
    sed 's/^/  /' <<<"$hits"
    status=1
  fi
}

forbid "engine/ includes the user interface, the property grid or the framework's windows half" \
  engine 'ui/|propgrid/|framework/win32/'
forbid "engine/ includes the platform outside engine/os/win32" engine 'windows\.h' 'engine/os/win32/'
forbid "framework/ includes the engine, the user interface or the property grid" framework 'engine/|ui/|propgrid/'
forbid "propgrid/ includes the engine or the user interface" propgrid 'engine/|ui/'
for layer in engine framework propgrid ui; do
  forbid "product code in $layer/ includes the test support" "$layer" 'testing/' '[^:]*/(tests|bench|fuzz)/'
done
exit $status
