#!/usr/bin/env bash
# Sets up a fresh machine, builds tavolin and runs every test: once in a normal build and once
# under AddressSanitizer and UndefinedBehaviorSanitizer (the tests carry the sanitizers' options);
# then each fuzz target of the file readers for 45 s (scripts/fuzz.sh). Fails when any test
# fails or a fuzz target finds anything.
#   scripts/test.sh            both builds and the fuzz targets
#   scripts/test.sh normal     the normal build only (likewise sanitize, fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
kinds=("${@:-normal sanitize fuzz}")
read -r -a kinds <<<"${kinds[*]}"
jobs="${TAVOLIN_JOBS:-$(nproc)}"
for kind in "${kinds[@]}"; do
  if [ "$kind" = fuzz ]; then echo "=== fuzz targets"; bash scripts/fuzz.sh 45; continue; fi
  echo "=== $kind build"
  bash scripts/build.sh "$kind"
  echo "=== $kind tests"
  (cd "build/$kind" && ctest --output-on-failure -j "$jobs" --timeout 600)
done
echo "=== all tests passed"
