#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs what is missing, then
# configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ qt6-base-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
          libgl-dev libxcb1-dev libfontconfig-dev fontconfig fonts-dejavu-core poppler-utils ccache clang-format
          qt6-translations-l10n qt6-l10n-tools xvfb xdotool openbox x11-utils imagemagick sqlite3
          clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build build
