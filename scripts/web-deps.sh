#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need (the compiler's LLVM, meson and
# ninja for the libraries, python3 for the local server, the font the page ships, Chromium for the
# tests). As root it uses apt-get; otherwise it names the missing packages and the command that
# installs them.
set -euo pipefail
packages=(clang-19 lld-19 llvm-19 meson ninja-build cmake pkg-config python3 fonts-dejavu-core chromium)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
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
