#!/usr/bin/env bash
# Builds the Debian package of the toy: a release build without tests or benchmarks, installed
# under /usr by CPack, then checked with lintian. The package lands in build/package/ and its path is
# the last line printed. Installs missing Debian packages first (see scripts/deps.sh).
#
#   bash scripts/package.sh            build and check the package
#   sudo apt install ./build/package/tiltopia_*.deb    then install it; Tiltopia is in the menu
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
dir=build/package
# Debian's hardening flags (stack protector, fortified libc calls, read-only relocations bound at
# start), on top of the release build's own optimisation; the debug information is stripped again
# when the package is made.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed 's/-O2//; s/-g\b//')"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
rm -f "$dir/CMakeCache.txt"  # the flags are read when the build folder is first configured
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTILTOPIA_BUILD_TESTS=OFF -DTILTOPIA_BUILD_BENCH=OFF \
      -DTILTOPIA_INSTALL_BINDIR=games >/dev/null
cmake --build "$dir" -j "$jobs"
rm -f "$dir"/tiltopia_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/tiltopia_*.deb)
echo "== lintian"
# lintian exits non-zero on errors only; warnings and notes are printed for the reader.
lintian "$deb" || { echo "lintian found errors in $deb"; exit 1; }
echo "$PWD/$deb"
