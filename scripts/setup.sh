#!/usr/bin/env bash
# Brings a Debian 12 machine to a working build of both configurations.
# Idempotent: every step checks first and does nothing when its result is already there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deps="$top/.deps"
mkdir -p "$deps"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(cmake ninja-build g++ clang libclang-rt-14-dev g++-mingw-w64-x86-64 wine64 xvfb xauth
          libtinyxml-dev libgtest-dev googletest libbenchmark-dev dpkg-dev imagemagick fonts-wine ccache)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

src_list=/etc/apt/sources.list.d/zelvane-deb-src.sources
updated=0
if [ ! -f "$src_list" ]; then
  as_root tee "$src_list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  as_root apt-get update -qq; updated=1
fi
if [ ${#missing[@]} -gt 0 ]; then
  [ $updated -eq 1 ] || { as_root apt-get update -qq; updated=1; }
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# TinyXML for the windows build comes from Debian's source package (with Debian's patches applied).
if [ ! -f "$deps/tinyxml/tinyxml.h" ]; then
  rm -rf "$deps/tinyxml-src" && mkdir -p "$deps/tinyxml-src"
  ( cd "$deps/tinyxml-src" && apt-get source -qq tinyxml >/dev/null 2>&1 ) || {
    [ $updated -eq 1 ] || as_root apt-get update -qq
    ( cd "$deps/tinyxml-src" && apt-get source -qq tinyxml >/dev/null )
  }
  dir=$(find "$deps/tinyxml-src" -maxdepth 1 -mindepth 1 -type d -name 'tinyxml-*' | head -1)
  rm -rf "$deps/tinyxml" && cp -r "$dir" "$deps/tinyxml"
  rm -rf "$deps/tinyxml-src"
fi

# The windows test programs run under Wine: one prefix per build tree, made on first use by scripts/wine-run.
echo "setup: ready"
