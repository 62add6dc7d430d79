#!/usr/bin/env bash
# Whole-process checks of the tiltopia executable: exit statuses, messages, the settings file.
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check <description> <expected status> <command...>
  local what="$1" want="$2"
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit $got, wanted $want"; cat "$work/err"; fail=1
  fi
}
check "a 5 s headless run" 0 "$exe" --headless --seconds 5 --prefs "$work/prefs.txt"
[ -f "$work/prefs.txt" ] || { echo "FAIL: the settings file was not written on quit"; fail=1; }
check "help" 0 "$exe" --help
grep -q -- "--seconds" "$work/out" || { echo "FAIL: --help does not list --seconds"; fail=1; }
check "version" 0 "$exe" --version
grep -q "tiltopia" "$work/out" || { echo "FAIL: --version does not name the program"; fail=1; }
check "unknown option" 2 "$exe" --bogus
grep -q "unknown option '--bogus'" "$work/err" || { echo "FAIL: no clear message for --bogus"; fail=1; }
check "malformed seconds" 2 "$exe" --headless --seconds soon
printf '\x00\x01garbage' > "$work/bad.txt"
check "garbage settings file" 0 "$exe" --headless --seconds 0.1 --prefs "$work/bad.txt"
ls "$work" | grep -q "bad.txt.bad" || { echo "FAIL: the unreadable settings file was not kept aside"; fail=1; }
check "a headless run with a screenshot" 0 "$exe" --headless --seconds 2 --prefs "$work/prefs.txt" --screenshot "$work/out.png"
head -c 8 "$work/out.png" 2>/dev/null | grep -q "PNG" || { echo "FAIL: no PNG written by --screenshot"; fail=1; }
! grep -q "first frame drawn" "$work/err" || { echo "FAIL: a start-up stamp without TILTOPIA_START_STAMP"; fail=1; }
# Developers' lines (the settings line, every cannon shot) reach the log only when asked for, with
# --verbose or TILTOPIA_LOG=debug, and then with their exact texts.
printf '0.3 tap @RightArrow\n1.2 touch-down 1 @BubbleCannon\n1.45 touch-up 1\n' > "$work/shoot.txt"
check "a quiet run" 0 "$exe" --headless --seconds 1.5 --prefs "$work/quiet.txt" --script "$work/shoot.txt"
! grep -q "FIRST TIME\|PREFS EXIST\|ShootBall()" "$work/err" || { echo "FAIL: developer lines in a plain run"; cat "$work/err"; fail=1; }
check "a verbose run" 0 "$exe" --headless --seconds 1.5 --prefs "$work/verbose.txt" --script "$work/shoot.txt" --verbose
grep -qx "FIRST TIME or CLEARED DATA >0<" "$work/err" || { echo "FAIL: --verbose hides the first-run line"; cat "$work/err"; fail=1; }
grep -qx "ShootBall()" "$work/err" || { echo "FAIL: --verbose hides the cannon's shot"; cat "$work/err"; fail=1; }
TILTOPIA_LOG=debug check "a debug-log run" 0 "$exe" --headless --seconds 0.5 --prefs "$work/verbose.txt"
grep -qx "PLAYER PREFS EXIST >1<" "$work/err" || { echo "FAIL: TILTOPIA_LOG=debug hides the settings line"; cat "$work/err"; fail=1; }
# The start-up benchmark's stamp: one line, at the first drawn frame only (a script's screenshot
# and the end-of-run one are two drawn frames), with a wall-clock time not before the launch.
printf '0.1 screenshot %s\n' "$work/early.png" > "$work/shot.txt"
launched=$(date +%s)
TILTOPIA_START_STAMP=1 check "a stamped run" 0 "$exe" --headless --seconds 0.3 --prefs "$work/prefs.txt" \
  --script "$work/shot.txt" --screenshot "$work/out.png"
[ "$(grep -c "^tiltopia: first frame drawn at [0-9]*\.[0-9]\{9\} ([0-9.]* ms after main)$" "$work/err")" = 1 ] ||
  { echo "FAIL: not exactly one start-up stamp"; cat "$work/err"; fail=1; }
stamp=$(sed -n 's/^tiltopia: first frame drawn at \([0-9]*\)\..*/\1/p' "$work/err")
[ "${stamp:-0}" -ge "$launched" ] || { echo "FAIL: the start-up stamp is before the launch"; fail=1; }
printf '0.5 tap 10 10\n0.7 jump\n' > "$work/bad-script.txt"
check "a script with an unknown command" 2 "$exe" --headless --seconds 1 --prefs "$work/prefs.txt" --script "$work/bad-script.txt"
grep -q 'bad-script.txt:2: unknown command "jump"' "$work/err" || { echo "FAIL: no message naming the bad line"; cat "$work/err"; fail=1; }
printf '0.2 tap @RightArrow\n0.9 dump %s\n' "$work/state.json" > "$work/pan.txt"
check "a scripted pan" 0 "$exe" --headless --seconds 1 --prefs "$work/prefs.txt" --script "$work/pan.txt"
grep -q '"current_screen":1' "$work/state.json" || { echo "FAIL: tapping the right arrow did not move to screen 1"; fail=1; }
# The language: a first start takes the system's and keeps it; --language speaks another for one
# run and keeps nothing; a code the toy does not speak is English, said on standard error.
lang_run() {  # lang_run <LANG> <dump> [options...]
  local locale="$1" dump="$2"
  shift 2
  env -u LC_ALL -u LC_MESSAGES LANG="$locale" "$exe" --headless --seconds 0.2 --prefs "$work/lang.txt" --dump "$dump" "$@" \
    >"$work/out" 2>"$work/err" || { echo "FAIL: a run in $locale $*: exit $?"; cat "$work/err"; fail=1; }
}
lang_run fr_FR.UTF-8 "$work/lang1.json"
grep -q '"Language":"fr"' "$work/lang1.json" || { echo "FAIL: a first start under LANG=fr_FR does not speak French"; fail=1; }
grep -qx 's Language fr' "$work/lang.txt" || { echo "FAIL: the first start did not keep French"; cat "$work/lang.txt"; fail=1; }
lang_run de_DE.UTF-8 "$work/lang2.json" --language tr
grep -q '"Language":"tr"' "$work/lang2.json" || { echo "FAIL: --language tr does not speak Turkish"; fail=1; }
grep -qx 's Language fr' "$work/lang.txt" || { echo "FAIL: --language changed the kept language"; cat "$work/lang.txt"; fail=1; }
lang_run fr_FR.UTF-8 "$work/lang3.json" --language xx
grep -q '"Language":"en"' "$work/lang3.json" || { echo "FAIL: an unknown --language does not fall back to English"; fail=1; }
grep -q "asks for 'xx'" "$work/err" || { echo "FAIL: no log line for an unknown --language"; cat "$work/err"; fail=1; }
# --record-audio: a WAV of exactly the run's length, 48 kHz stereo 16-bit, the same for the same run.
printf '0.2 touch-down 1 @Red\n0.8 touch-up 1\n0.9 tap @FlipZone\n' > "$work/play.txt"
for take in a b; do
  check "a recorded run ($take)" 0 "$exe" --headless --seconds 1.5 --prefs "$work/rec-$take.txt" --script "$work/play.txt" \
    --record-audio "$work/$take.wav"
done
[ "$(stat -c %s "$work/a.wav" 2>/dev/null)" = $((44 + 72000 * 4)) ] || { echo "FAIL: the recording is not 1.5 s of 16-bit stereo at 48 kHz"; fail=1; }
[ "$(od -An -tu2 -j22 -N2 "$work/a.wav" | tr -d ' ')" = 2 ] || { echo "FAIL: the recording is not stereo"; fail=1; }
[ "$(od -An -tu4 -j24 -N4 "$work/a.wav" | tr -d ' ')" = 48000 ] || { echo "FAIL: the recording is not at 48 kHz"; fail=1; }
[ "$(od -An -tu2 -j34 -N2 "$work/a.wav" | tr -d ' ')" = 16 ] || { echo "FAIL: the recording is not 16-bit"; fail=1; }
cmp -s "$work/a.wav" "$work/b.wav" || { echo "FAIL: the same run recorded twice sounds different"; fail=1; }
# Sounds and pictures are made on worker threads: with none (everything made on the main thread
# when first needed) the run must sound and look exactly the same.
TILTOPIA_WORKERS=0 check "a recorded run without workers" 0 "$exe" --headless --seconds 1.5 --prefs "$work/rec-c.txt" \
  --script "$work/play.txt" --record-audio "$work/c.wav" --screenshot "$work/c.png"
check "a recorded run with workers" 0 "$exe" --headless --seconds 1.5 --prefs "$work/rec-d.txt" \
  --script "$work/play.txt" --record-audio "$work/d.wav" --screenshot "$work/d.png"
cmp -s "$work/a.wav" "$work/c.wav" || { echo "FAIL: the run sounds different when sounds are made on the main thread"; fail=1; }
cmp -s "$work/c.png" "$work/d.png" || { echo "FAIL: the run looks different when pictures are painted on the main thread"; fail=1; }
check "a recording that is not .wav" 2 "$exe" --headless --record-audio "$work/a.mp3"
grep -q "record-audio wants a .wav file" "$work/err" || { echo "FAIL: no clear message for a .mp3 recording"; fail=1; }
check "a recording into a missing folder" 1 "$exe" --headless --seconds 0.1 --prefs "$work/prefs.txt" --record-audio "$work/none/a.wav"
grep -q "$work/none/a.wav" "$work/err" || { echo "FAIL: the message does not name the recording it could not write"; cat "$work/err"; fail=1; }
# An asset folder named by the environment that is not there: one line naming it, status 1.
TILTOPIA_ASSETS="$work/no-assets" "$exe" --headless --seconds 0.1 --prefs "$work/prefs.txt" >"$work/out" 2>"$work/err"
got=$?
[ "$got" = 1 ] || { echo "FAIL: missing assets: exit $got, wanted 1"; fail=1; }
[ "$(wc -l <"$work/err")" = 1 ] && grep -q "$work/no-assets" "$work/err" ||
  { echo "FAIL: missing assets: not one line naming the folder"; cat "$work/err"; fail=1; }
exit $fail
