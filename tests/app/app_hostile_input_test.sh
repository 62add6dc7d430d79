#!/usr/bin/env bash
# Whole-process checks that a broken sensor, a wild finger, a damaged settings file and a hostile
# script source never crash the toy, hang it, or end in a false success.
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check <description> <expected status> <command...>
  local what="$1" want="$2"
  shift 2
  timeout 60 "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit $got, wanted $want"; cat "$work/err"; fail=1
  fi
}
finite() {  # finite <dump> <description>: no number in the dump is NaN or infinite
  if [ ! -s "$1" ]; then echo "FAIL: $2: no dump"; fail=1; return; fi
  if grep -qiE 'null|nan|inf' "$1"; then echo "FAIL: $2: the dump holds a value that is not a number"; fail=1; fi
}
prefs="$work/prefs.txt"

# An absurd accelerometer reading while the rain cloud rains, then a frame drawn.
cat > "$work/sensor.txt" <<SCRIPT
0.2 tap @RightArrow
1.0 tilt 3.4e38 0 0
1.5 tap @Cloud
1.8 tilt -3.4e38 3.4e38 -3.4e38
2.0 screenshot $work/sensor.png
2.1 dump $work/sensor.json
SCRIPT
check "an absurd tilt" 0 "$exe" --headless --seconds 2.5 --prefs "$prefs" --script "$work/sensor.txt"
finite "$work/sensor.json" "an absurd tilt"

# A planet dragged to a finger a billion pixels away and back into the crowd of fruit and balls, twice.
# (Planets can be grabbed from 2.5 s on.) Nothing may be flung to absurd speeds, let alone to NaN.
cat > "$work/drag.txt" <<SCRIPT
0.2 tap @RightArrow
0.9 tap @RightArrow
3.0 touch-down 1 @Planet
3.1 touch-move 1 1000000000 1000000000
3.15 touch-move 1 @Apple
3.5 touch-move 1 @Basketball
3.8 touch-up 1
3.9 touch-down 2 @Planet
4.0 touch-move 2 -1000000000 -1000000000
4.05 touch-move 2 @Tennisball
4.4 touch-up 2
6.0 dump $work/drag.json
SCRIPT
check "a drag far off the display" 0 "$exe" --headless --seconds 6.1 --prefs "$prefs" --script "$work/drag.txt"
finite "$work/drag.json" "a drag far off the display"
# A number of a million or more: seven digits before the point, or a big exponent.
if grep -qE '(\[|,|:)-?[0-9]{7,}|e\+?0*([6-9]|[1-9][0-9])' "$work/drag.json"; then
  echo "FAIL: a drag far off the display flung something to an absurd speed or place"; fail=1
fi

# Script sources that are no script: refused with a clear message, never read for ever or waited on.
mkdir -p "$work/folder"
mkfifo "$work/fifo"
for source in /dev/zero "$work/fifo" "$work/folder"; do
  check "--script $source" 2 "$exe" --headless --seconds 0.1 --prefs "$prefs" --script "$source"
  grep -q "^$source: " "$work/err" || { echo "FAIL: no message naming $source"; cat "$work/err"; fail=1; }
done

# A scripted dump or screenshot that cannot be written fails the run, as the options do.
printf '0.1 dump %s\n' "$work/no/such/folder/x.json" > "$work/dump.txt"
check "a scripted dump that cannot be written" 1 "$exe" --headless --seconds 0.3 --prefs "$prefs" --script "$work/dump.txt"
printf '0.1 screenshot %s\n' "$work/no/such/folder/x.png" > "$work/shot.txt"
check "a scripted screenshot that cannot be written" 1 "$exe" --headless --seconds 0.3 --prefs "$prefs" --script "$work/shot.txt"

# Outside bytes never reach the terminal raw: control bytes in a script's name and on the command line
# come out escaped.
raw() {  # raw <description>: standard error holds a control byte other than the line break
  if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$work/err"; then echo "FAIL: $1: a control byte reached standard error"; fail=1; fi
}
printf '0.2 tap @\033]0;PWNED\007\n' > "$work/escape.txt"
check "a name holding an escape sequence" 2 "$exe" --headless --seconds 0.3 --prefs "$prefs" --script "$work/escape.txt"
grep -qF '\x1b]0;PWNED\x07' "$work/err" || { echo "FAIL: the escape sequence is not shown escaped"; cat "$work/err"; fail=1; }
raw "a name holding an escape sequence"
check "a display size holding an escape sequence" 2 "$exe" --headless --display $'\e[31m1x1'
grep -qF '\x1b[31m1x1' "$work/err" || { echo "FAIL: the display size is not shown escaped"; cat "$work/err"; fail=1; }
raw "a display size holding an escape sequence"

# A --prefs path that names a folder.
check "--prefs ending in a slash" 2 "$exe" --headless --seconds 0.1 --prefs "$work/folder/"
grep -q -- "--prefs" "$work/err" || { echo "FAIL: no message for --prefs ending in a slash"; fail=1; }

# Volumes that are not numbers from 0 to 1 fall back to the defaults, say so, and are not saved back.
# (Floats are stored as the hex digits of their bits: 7fc00000 is NaN, 7f800000 infinity, 40000000 2.)
printf 'tiltopia-settings 1\nf EffectsVolume 7f800000\nf MusicVolume 7fc00000\ni PrefSaved 1\nend 3\n' > "$work/damaged.txt"
printf '0.1 dump %s\n' "$work/settings.json" > "$work/settings-dump.txt"
check "damaged volumes" 0 "$exe" --headless --seconds 0.2 --prefs "$work/damaged.txt" --script "$work/settings-dump.txt"
grep -q "MusicVolume" "$work/err" || { echo "FAIL: no log line names MusicVolume"; fail=1; }
grep -q "EffectsVolume" "$work/err" || { echo "FAIL: no log line names EffectsVolume"; fail=1; }
grep -q '"MusicVolume":0.5' "$work/settings.json" || { echo "FAIL: the music volume is not the default"; fail=1; }
grep -q '"EffectsVolume":0.7' "$work/settings.json" || { echo "FAIL: the effects volume is not the default"; fail=1; }
grep -qE '7fc00000|7f800000' "$work/damaged.txt" && { echo "FAIL: the damaged volumes were saved back"; fail=1; }

# A settings path that is a link keeps its link; the file it points at gets the settings.
mkdir -p "$work/dotfiles"
ln -s "$work/dotfiles/settings.txt" "$work/linked.txt"
check "a linked settings file" 0 "$exe" --headless --seconds 0.1 --prefs "$work/linked.txt"
[ -L "$work/linked.txt" ] || { echo "FAIL: the settings link was replaced by a file"; fail=1; }
grep -q "PrefSaved" "$work/dotfiles/settings.txt" 2>/dev/null || { echo "FAIL: the link's target holds no settings"; fail=1; }
exit $fail
