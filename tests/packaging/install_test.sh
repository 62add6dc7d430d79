#!/usr/bin/env bash
# The installed toy: installs the build into a temporary prefix and unpacks its Debian package into
# another, then checks that each copy runs headless from anywhere, draws the same first second as the
# build tree's program, still runs when its prefix is moved, and says where it looked when its assets
# are gone; and that the desktop entry and the metainfo pass their validators.
#
#   install_test.sh BUILD_DIR BUILD_TREE_PROGRAM
set -u
build="$1"
built_exe="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
app_id=org.tiltopia.Tiltopia
source_assets="$(cd "$(dirname "$0")/../.." && pwd)/assets"

# every_voice NAME SHARE: every spoken clip of every language, as in the source tree, under SHARE.
every_voice() {
  local name="$1" share="$2" clips=0 f
  while IFS= read -r f; do
    clips=$((clips + 1))
    cmp -s "$source_assets/$f" "$share/$f" || say "$name: the spoken clip $f is missing or differs"
  done < <(cd "$source_assets" && find sounds -name '*.wav' | sort)
  [ "$clips" -gt 0 ] || say "no spoken clips in the source tree ($source_assets)"
}

# Width and height of a PNG from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" 2>/dev/null | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

# run_copy NAME PROGRAM: one headless second from outside the source tree, with a screenshot.
run_copy() {
  local name="$1" exe="$2"
  (cd "$work" && env -u TILTOPIA_ASSETS "$exe" --headless --seconds 1 --prefs "$work/$name-prefs.txt" \
     --screenshot "$work/$name.png" >"$work/$name.out" 2>"$work/$name.err")
  local status=$?
  [ "$status" = 0 ] || { say "$name: exit $status"; cat "$work/$name.err"; return; }
  grep -q "not found" "$work/$name.err" && say "$name: assets not found: $(cat "$work/$name.err")"
  [ "$(png_size "$work/$name.png")" = "1080x1920" ] || say "$name: no 1080x1920 screenshot"
  cmp -s "$work/$name.png" "$work/reference.png" || say "$name: its first second looks different from the build tree's"
}

(cd "$work" && "$built_exe" --headless --seconds 1 --prefs "$work/reference-prefs.txt" --screenshot "$work/reference.png" \
   >/dev/null 2>&1) || say "the build tree's program did not run"

# 1. An install into a prefix.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { say "cmake --install failed"; cat "$work/install.log"; }
every_voice prefix "$prefix/share/tiltopia"
for f in bin/tiltopia share/tiltopia/CheatManager.asset share/tiltopia/sounds/en/voice_Red.wav \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/man/man6/tiltopia.6.gz \
         share/doc/tiltopia/copyright; do
  [ -f "$prefix/$f" ] || say "not installed: $f"
done
for s in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${s}x${s}/apps/$app_id.png"
  [ "$(png_size "$icon")" = "${s}x${s}" ] || say "no ${s}x${s} icon"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || say "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { say "appstreamcli rejects the metainfo"; cat "$work/appstream.log"; }
grep -q "<caption>" "$prefix/share/metainfo/$app_id.metainfo.xml" || say "the metainfo has no screenshot captions"
run_copy installed "$prefix/bin/tiltopia"

# 2. The same install moved elsewhere, then with its assets gone.
mv "$prefix" "$work/moved"
run_copy moved "$work/moved/bin/tiltopia"
rm -rf "$work/moved/share/tiltopia"
"$work/moved/bin/tiltopia" --headless --seconds 1 --prefs "$work/gone-prefs.txt" >"$work/gone.out" 2>"$work/gone.err"
status=$?
[ "$status" = 1 ] || say "missing assets: exit $status, wanted 1"
[ "$(wc -l <"$work/gone.err")" = 1 ] || { say "missing assets: not one line on standard error"; cat "$work/gone.err"; }
grep -qF "$work/moved/share/tiltopia" "$work/gone.err" || say "missing assets: the message does not name the folder tried: $(cat "$work/gone.err")"

# 3. The Debian package, unpacked.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { say "cpack failed"; tail -20 "$work/cpack.log"; }
  deb=$(ls "$work"/deb/tiltopia_*.deb 2>/dev/null | head -1)
  if [ -n "$deb" ]; then
    depends=$(dpkg-deb -f "$deb" Depends)
    for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libbullet fonts-dejavu-core; do
      [[ "$depends" == *"$p"* ]] || say "the package does not depend on $p: $depends"
    done
    dpkg-deb -x "$deb" "$work/unpacked"
    exe=$(ls "$work"/unpacked/usr/*/tiltopia 2>/dev/null | head -1)
    [ -n "$exe" ] && run_copy unpacked "$exe" || say "no program in the package"
    [ -f "$work/unpacked/usr/share/applications/$app_id.desktop" ] || say "no desktop entry in the package"
    every_voice package "$work/unpacked/usr/share/tiltopia"
  else
    say "no package made"
  fi
else
  say "dpkg-deb and dpkg-shlibdeps are needed (package dpkg-dev)"
fi
exit $fail
