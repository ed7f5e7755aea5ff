#!/usr/bin/env bash
# Sets up a fresh machine, builds tavolin and runs every test: once in a normal build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer (the tests carry the sanitizers' options);
# then each fuzz target of the file readers for 45 s (scripts/fuzz.sh). Every kind asked for runs,
# also after one has failed; the run ends with one line a kind (passed; failed, with the tests
# that failed; or not run, and why) and fails when any kind did not pass.
# The normal build's tests run with a Debian user's PATH, whoever runs this: no test may lean on
# a folder that only root's PATH has (the print server's tools are in /usr/sbin).
#   scripts/test.sh            both builds and the fuzz targets
#   scripts/test.sh normal     the normal build only (likewise sanitize, fuzz; several may be named)
set -uo pipefail
cd "$(dirname "$0")/.."
kinds=("${@:-normal sanitize fuzz}")
read -r -a kinds <<<"${kinds[*]}"
for kind in "${kinds[@]}"; do
  case "$kind" in
    normal | sanitize | fuzz) ;;
    *) echo "usage: $0 [normal|sanitize|fuzz ...]" >&2; exit 2 ;;
  esac
done
bash scripts/setup.sh --tests || exit 1
jobs="${TAVOLIN_JOBS:-$(nproc)}"
user_path=/usr/local/bin:/usr/bin:/bin
ctest="$(command -v ctest)" || { echo "test: ctest is not installed (scripts/setup.sh installs cmake)" >&2; exit 1; }
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

summary=()
failed=0
tell() {
  summary+=("$1: $2")
  case "$2" in passed*) ;; *) failed=1 ;; esac
}

run_fuzz() {
  echo "=== fuzz targets"
  if ! bash scripts/build.sh fuzz fuzz-targets; then
    tell fuzz "not run: its build failed"
    return
  fi
  bash scripts/fuzz.sh 45 2>&1 | tee "$logs/fuzz"
  local status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ]; then
    tell fuzz "passed: nothing found"
    return
  fi
  local found
  found="$(sed -n 's/^fuzz: findings in: //p' "$logs/fuzz" | tail -1)"
  if [ -n "$found" ]; then tell fuzz "FAILED: findings in $found"; else tell fuzz "FAILED: scripts/fuzz.sh exited $status"; fi
}

run_suite() {
  local kind="$1"
  echo "=== $kind build"
  if ! bash scripts/build.sh "$kind"; then
    tell "$kind" "not run: its build failed"
    return
  fi
  echo "=== $kind tests"
  local dir="build/$kind"
  local failures="$dir/Testing/Temporary/LastTestsFailed.log"
  rm -f "$failures"  # a list an earlier run left would name tests that passed this time
  local path="$PATH"
  if [ "$kind" = normal ]; then path="$user_path"; fi
  (cd "$dir" && PATH="$path" "$ctest" --output-on-failure -j "$jobs" --timeout 600) 2>&1 | tee "$logs/$kind"
  local status=${PIPESTATUS[0]}
  local total
  total="$(sed -n 's/.*tests passed, [0-9]* tests\{0,1\} failed out of \([0-9]*\).*/\1/p' "$logs/$kind" | tail -1)"
  if [ "$status" -eq 0 ]; then
    tell "$kind" "passed (${total:-?} tests)"
    return
  fi
  local names=()
  if [ -f "$failures" ]; then
    while IFS= read -r line; do names+=("${line#*:}"); done <"$failures"
  fi
  if [ ${#names[@]} -gt 0 ]; then
    tell "$kind" "FAILED ${#names[@]} of ${total:-?}: ${names[*]}"
  else
    tell "$kind" "FAILED: ctest exited $status"
  fi
}

for kind in "${kinds[@]}"; do
  if [ "$kind" = fuzz ]; then run_fuzz; else run_suite "$kind"; fi
done

echo "=== summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
