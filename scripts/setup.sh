#!/usr/bin/env bash
# Installs every Debian package the builds and tests need, and creates the Wine
# prefix the Win32 tests run in. Idempotent, no prompts, fast when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."

# Fonts: Wine's own, and letters for every script a lyric may hold (DejaVu:
# Latin, Greek, Cyrillic, Hebrew, Arabic; WenQuanYi Micro Hei: Chinese,
# Japanese, Korean), with python3 to derive the prefix's stand-in faces.
need=(wine wine32:i386 g++-mingw-w64-i686-win32 fonts-wine fonts-dejavu-core fonts-wqy-microhei python3
      cmake ninja-build googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
      lame sox xvfb xauth x11-apps imagemagick xdotool nsis lld clang-format)
missing=()
for p in "${need[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

scripts/wine-prefix.sh
