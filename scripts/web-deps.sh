#!/usr/bin/env bash
# Installs the Debian packages the browser build and its tests need (the compiler's LLVM, meson and
# ninja for the libraries, python3 for the local server, the font the page ships, Chromium for the
# tests). As root it uses apt-get; otherwise it names the missing packages and the command that
# installs them.
set -euo pipefail
packages=(clang-19 lld-19 llvm-19 meson ninja-build cmake pkg-config python3 fonts-dejavu-core chromium)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
bash "$(dirname "$0")/deps.sh" "${packages[@]}"
