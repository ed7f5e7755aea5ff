#!/usr/bin/env bash
# Runs the whole test suite (scripts/test.sh: both builds, or the ones named) with extra busy
# processes on every core (TAVOLIN_BUSY_PER_CORE of them, one unless set), as on a machine that is busy with other work: the tests must not depend on how
# promptly the machine runs them, the simulated instrument, the X server or the print server.
# The builds come first, without the load. The busy processes end with the run, also when it
# fails or is interrupted. Prints how long each run took; fails when any run fails.
#   scripts/test-under-load.sh [runs] [normal|sanitize ...]      default: 1 run, both builds
set -euo pipefail
cd "$(dirname "$0")/.."
runs=1
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  runs="$1"
  shift
fi
kinds=("${@:-normal sanitize}")
read -r -a kinds <<<"${kinds[*]}"

bash scripts/setup.sh --tests
for kind in "${kinds[@]}"; do bash scripts/build.sh "$kind"; done

busy=()
stop_busy() {
  if [ ${#busy[@]} -gt 0 ]; then
    kill "${busy[@]}" 2>/dev/null || true
    wait "${busy[@]}" 2>/dev/null || true
  fi
  busy=()
}
trap stop_busy EXIT
trap 'stop_busy; exit 130' INT
trap 'stop_busy; exit 143' TERM

per_core="${TAVOLIN_BUSY_PER_CORE:-1}"
if ! [[ "$per_core" =~ ^[0-9]+$ ]]; then echo "TAVOLIN_BUSY_PER_CORE must be a number" >&2; exit 2; fi
cores="$(nproc)"
for ((i = 0; i < cores * per_core; i++)); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done
echo "=== $((cores * per_core)) busy processes, $per_core a core"

failed=0
for ((run = 1; run <= runs; run++)); do
  start=$SECONDS
  if bash scripts/test.sh "${kinds[@]}"; then result=passed; else result=FAILED; failed=$((failed + 1)); fi
  took=$((SECONDS - start))
  printf '=== run %d of %d under load: %s in %dm%02ds\n' "$run" "$runs" "$result" $((took / 60)) $((took % 60))
done
[ "$failed" -eq 0 ]
