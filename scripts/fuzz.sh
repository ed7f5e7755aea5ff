#!/usr/bin/env bash
# Fuzzes the three readers of files that come from outside (spectrum files, the settings file,
# firmware images) with libFuzzer: builds build/fuzz with clang (scripts/build.sh fuzz), writes the
# seed corpus (the project's sample and test files and files its own writers make) and runs the
# three targets side by side, one core each, for the seconds given (600 when none is given).
# Fails when a target crashes, hangs (an input that takes over 10 s), leaks, runs out of memory
# or finds a rule of its reader broken: the fuzzer's report is printed and the input kept in
# build/fuzz/findings/. The inputs that reached new code stay in build/fuzz/corpus/ for the next
# run. scripts/test.sh runs it briefly after the test suites.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
case "$seconds" in
  '' | *[!0-9]* | 0) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac

bash scripts/build.sh fuzz fuzz-targets
out=build/fuzz
bin="$out/tests/fuzz"
rm -rf "$out/seeds"
"$bin/fuzz-seeds" "$out/seeds"
mkdir -p "$out/findings" "$out/logs"

# Each reader, its target and the longest input it is given: past the line and row bounds of
# its reader (a spectrum file's 4 KiB lines and 2202 rows, a settings line's 64 KiB, an image
# line's 4 KiB), so that the bounds are fuzzed too.
readers=(spectrum settings firmware)
declare -A target=([spectrum]=fuzz-spectrum-file [settings]=fuzz-settings-file [firmware]=fuzz-firmware-image)
declare -A max_len=([spectrum]=65536 [settings]=70000 [firmware]=8192)

echo "fuzz: ${readers[*]} for $seconds s each, side by side"
declare -A pid
for r in "${readers[@]}"; do
  mkdir -p "$out/corpus/$r"
  "$bin/${target[$r]}" -max_total_time="$seconds" -timeout=10 -max_len="${max_len[$r]}" -print_final_stats=1 \
    -artifact_prefix="$out/findings/$r-" "$out/corpus/$r" "$out/seeds/$r" >"$out/logs/$r.log" 2>&1 &
  pid[$r]=$!
done

failed=()
for r in "${readers[@]}"; do
  status=0
  wait "${pid[$r]}" || status=$?
  log="$out/logs/$r.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  last="$(grep -E '^#[0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' || true)"
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $r: ${runs:-?} inputs, ${speed:-?} per second, $last; nothing found"
  else
    failed+=("$r")
    echo "fuzz: $r: FAILED (exit $status) after ${runs:-?} inputs; the fuzzer's report:"
    grep -vE '^#[0-9]+|^INFO:|^0x|^Base64:|^\s*$' "$log" | tail -80 | cut -c1-300 | sed 's/^/  | /'
    echo "fuzz: $r: the input is in $out/findings/ (run it again: $bin/${target[$r]} <file>)"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}" >&2
  exit 1
fi
