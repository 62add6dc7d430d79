#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer in a build folder of their own and runs each for a
# few seconds over its seeds (fuzz/seeds/<target>, plus the tests' own script files). Exits 77 (a
# skipped test) where clang cannot link a fuzzer, 1 when a target finds a crash, a leak, undefined
# behaviour or a broken invariant (the input that did it is kept in the build folder).
#   fuzz/run.sh SOURCE_DIR BUILD_DIR [SECONDS_PER_TARGET]
set -u
src="$1"
build="$2"
seconds="${3:-10}"
cxx=$(command -v clang++ || true)
if [ -z "$cxx" ]; then echo "clang++ is not installed: fuzz targets skipped"; exit 77; fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! "$cxx" -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>"$probe/err"; then
  echo "clang cannot link a libFuzzer target here (libclang-rt-dev missing?): fuzz targets skipped"
  cat "$probe/err"
  exit 77
fi
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
# Warnings are errors in the project's own builds (GCC); clang's extra ones must not stop the fuzzing.
cmake -S "$src" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILTOPIA_FUZZ=ON \
  -DTILTOPIA_WERROR=OFF -DTILTOPIA_BUILD_TESTS=OFF -DTILTOPIA_BUILD_BENCH=OFF >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" --target fuzz_targets -j "$jobs" >"$build.build.log" 2>&1 || { tail -50 "$build.build.log"; exit 1; }

fail=0
for target in script command_line settings picture_cache; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp "$src/fuzz/seeds/$target/"* "$corpus/" 2>/dev/null
  [ "$target" = script ] && cp "$src/docs/screens/tour.txt" "$corpus/"
  # Leaks are checked (ASan's leak checker is on by default); a slow input counts as a hang.
  if ! (cd "$build" && TILTOPIA_FUZZ_SEED_DIR="$corpus" "./fuzz/fuzz_$target" -max_total_time="$seconds" \
        -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "$corpus" >"$build/$target.log" 2>&1); then
    echo "FAIL: fuzz_$target"
    tail -40 "$build/$target.log"
    fail=1
  else
    echo "fuzz_$target: $(grep -E 'stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}') inputs, no fault"
  fi
done
exit $fail
