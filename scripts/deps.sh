#!/usr/bin/env bash
# Installs the Debian packages the toy needs to build, run and test. As root it uses apt-get;
# otherwise it names the missing packages and the command that installs them.
#   bash scripts/deps.sh [PACKAGE...]   the packages named instead of the toy's own (scripts/web-deps.sh)
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libbullet-dev libstb-dev
          libgtest-dev libbenchmark-dev libpixman-1-dev fonts-dejavu-core xvfb xauth xdotool libx11-dev libgl1-mesa-dri libglx-mesa0
          dpkg-dev file lintian desktop-file-utils appstream clang libclang-rt-dev)
[ $# -gt 0 ] && packages=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing: ${missing[*]}"
  echo "Install them with:  sudo apt-get install ${missing[*]}"
  exit 1
fi
