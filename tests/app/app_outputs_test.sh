#!/usr/bin/env bash
# Whole-process checks of what the toy leaves on disk and says when an output cannot be written: a
# device, a pipe or a folder at an output or settings path is never replaced nor waited on, a full
# disk leaves the old file (or nothing) and no debris, and SIGTERM or SIGINT end a headless run like
# a normal quit.
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
run() {  # run <description> <expected status> <command...>: also fails on a hang
  local what="$1" want="$2"
  shift 2
  timeout 30 "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$want" ] || { say "$what: exit $got, wanted $want"; cat "$work/err"; }
}
said() {  # said <description> <text>: the message is on standard error
  grep -qF -- "$2" "$work/err" || { say "$1: no message \"$2\""; cat "$work/err"; }
}
debris() {  # debris <description> <folder>: no temporary file left behind
  if ls -a "$2" | grep -q '\.tmp\.'; then say "$1: left a temporary file"; ls -la "$2"; fi
}
kind() { stat -c %F "$1" 2>/dev/null; }
# A copy of a device node (root, as CI runs, may make one); elsewhere a link to the real one, which
# nobody but root could replace anyway.
device() {  # device <path> <major> <minor> <real device>
  mknod "$1" c "$2" "$3" 2>/dev/null || ln -s "$4" "$1"
}
prefs="$work/prefs.txt"

# Outputs aimed at what is not a regular file: status 1 and a message, the thing left as it was.
mkfifo "$work/pipe.json" "$work/pipe.png" "$work/pipe.wav"
mkdir "$work/folder.json"
device "$work/full.png" 1 7 /dev/full
for out in "--dump $work/pipe.json" "--screenshot $work/pipe.png" "--record-audio $work/pipe.wav" \
           "--dump $work/folder.json" "--screenshot $work/full.png"; do
  file=${out#* }
  before=$(kind "$file")
  # shellcheck disable=SC2086
  run "$out" 1 "$exe" --headless --seconds 0.3 --prefs "$prefs" $out
  said "$out" "not a regular file; left it untouched"
  [ "$(kind "$file")" = "$before" ] || say "$out: the $before became $(kind "$file")"
done
printf '0.1 dump %s\n0.2 screenshot %s\n' "$work/pipe.json" "$work/pipe.png" > "$work/pipes.txt"
run "scripted outputs to pipes" 1 "$exe" --headless --seconds 0.3 --prefs "$prefs" --script "$work/pipes.txt"
said "a scripted dump to a pipe" "dump not written"
said "a scripted screenshot to a pipe" "Screenshot: not written"
debris "outputs to pipes and devices" "$work"

# A full disk (a file size limit, whose signal is ignored so writes fail as on a full disk): status 1,
# the old files stay whole, no temporary file is left.
mkdir "$work/full"
echo "old dump" > "$work/full/end.json"
echo "old picture" > "$work/full/end.png"
run "outputs onto a full disk" 1 bash -c "trap '' XFSZ; ulimit -f 2; exec \"\$@\"" - \
  "$exe" --headless --seconds 0.3 --prefs "$work/full/prefs.txt" --dump "$work/full/end.json" \
  --screenshot "$work/full/end.png" --record-audio "$work/full/end.wav"
said "a dump onto a full disk" "could not be written completely"
[ "$(cat "$work/full/end.json")" = "old dump" ] || say "a dump onto a full disk replaced the old dump"
[ "$(cat "$work/full/end.png")" = "old picture" ] || say "a screenshot onto a full disk replaced the old picture"
[ -e "$work/full/end.wav" ] && say "a recording onto a full disk left a file"
debris "outputs onto a full disk" "$work/full"

# The settings path is a device or a pipe: left as it is, said so, and the run still ends with 0.
mkfifo "$work/prefs-pipe"
device "$work/prefs-null" 1 3 /dev/null
for p in "$work/prefs-pipe" "$work/prefs-null"; do
  before=$(kind "$p")
  run "--prefs $before" 0 "$exe" --headless --seconds 0.2 --prefs "$p"
  said "--prefs $before" "not a regular file; left it untouched"
  [ "$(kind "$p")" = "$before" ] || say "--prefs $before: became $(kind "$p")"
done
debris "settings on a device or a pipe" "$work"

# TILTOPIA_PREFS follows the rule of --prefs.
run "TILTOPIA_PREFS naming a folder" 2 env TILTOPIA_PREFS="$work/folder/" "$exe" --headless --seconds 0.1
said "TILTOPIA_PREFS naming a folder" "TILTOPIA_PREFS wants a file, not the folder"

# A picture-cache entry replaced by a pipe is painted again; the run neither hangs nor touches it.
# (Headless, pictures are painted only for a screenshot.)
cache="$work/cache"
run "a run that fills the picture cache" 0 env XDG_CACHE_HOME="$cache" TILTOPIA_ART_CACHE=1 "$exe" --headless \
  --seconds 0.1 --prefs "$prefs" --screenshot "$work/cache.png"
entry=$(find "$cache" -name '*.pic' | head -n 1)
if [ -z "$entry" ]; then
  say "the picture cache was not filled"
else
  rm "$entry" && mkfifo "$entry"
  run "a picture-cache entry that is a pipe" 0 env XDG_CACHE_HOME="$cache" TILTOPIA_ART_CACHE=1 "$exe" \
    --headless --seconds 0.1 --prefs "$prefs" --screenshot "$work/cache.png"
  [ -p "$entry" ] || say "the pipe in the picture cache was replaced"
fi

# SIGTERM and SIGINT end a headless run like a normal quit: status 0, the dump, picture and recording
# written whole, the settings saved.
for sig in TERM INT; do
  rm -f "$work/sig."*
  "$exe" --headless --seconds 100000 --prefs "$work/sig.prefs" --dump "$work/sig.json" \
    --screenshot "$work/sig.png" --record-audio "$work/sig.wav" >"$work/out" 2>"$work/err" &
  pid=$!
  sleep 1.5
  kill -s "$sig" "$pid"
  timeout 30 tail --pid="$pid" -f /dev/null
  wait "$pid"
  got=$?
  [ "$got" = 0 ] || { say "SIG$sig: exit $got, wanted 0"; cat "$work/err"; }
  said "SIG$sig" "SIG$sig, ending the run"
  python3 - "$work" <<'PY' || say "SIG$sig: an output is missing or not whole"
import json, struct, sys
work = sys.argv[1]
json.load(open(work + "/sig.json"))
with open(work + "/sig.png", "rb") as f:
    assert f.read(8) == b"\x89PNG\r\n\x1a\n"
with open(work + "/sig.wav", "rb") as f:
    data = f.read()
assert data[:4] == b"RIFF" and struct.unpack("<I", data[40:44])[0] == len(data) - 44 > 0
assert "PrefSaved" in open(work + "/sig.prefs").read()
PY
done
exit $fail
