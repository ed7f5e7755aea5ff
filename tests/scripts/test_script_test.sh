#!/usr/bin/env bash
# scripts/test.sh runs every kind asked for, also after one has failed, ends with one line a kind
# (passed; failed with the names of the failed tests; not run and why) and fails when any kind
# did not pass. The normal build's tests run with a user's PATH. The set-up, the builds, ctest and
# the fuzz run are stand-ins in a copy of the scripts folder.
#   test_script_test.sh <path of scripts/test.sh>
set -uo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

tree="$work/tree"
bin="$work/bin"
mkdir -p "$tree/scripts" "$bin"
cp "$script" "$tree/scripts/test.sh"
# What each stand-in does is read from $work/plan: "<kind>-build fail", "<kind>-tests fail",
# "<kind>-tests error" (ctest fails before any test), "fuzz finds"; each notes in $work/ran what it was asked.
cat >"$tree/scripts/setup.sh" <<STUB
#!/bin/sh
echo "setup \$*" >>"$work/ran"
STUB
cat >"$tree/scripts/build.sh" <<STUB
#!/bin/sh
echo "build \$1" >>"$work/ran"
mkdir -p "$tree/build/\$1"
! grep -qx "\$1-build fail" "$work/plan"
STUB
cat >"$tree/scripts/fuzz.sh" <<STUB
#!/bin/sh
echo "fuzz \$*" >>"$work/ran"
if grep -qx "fuzz finds" "$work/plan"; then
  echo "fuzz: findings in: spectrum firmware" >&2
  exit 1
fi
echo "fuzz: spectrum: 100 inputs; nothing found"
STUB
cat >"$bin/ctest" <<STUB
#!/bin/bash
kind="\$(basename "\$PWD")"
echo "ctest \$kind PATH=\$PATH" >>"$work/ran"
mkdir -p Testing/Temporary
if grep -qx "\$kind-tests fail" "$work/plan"; then
  printf '3:PrivateCupsQueue.ARun\n9:Printers.Untouched\n' >Testing/Temporary/LastTestsFailed.log
  echo "80% tests passed, 2 tests failed out of 10"
  exit 8
fi
if grep -qx "\$kind-tests error" "$work/plan"; then
  echo "No tests were found!!!"
  exit 8
fi
echo "100% tests passed, 0 tests failed out of 10"
STUB
chmod +x "$bin/ctest"

# plan | arguments | expected exit (0 or 1) | the summary lines, ';' between them | what must have run
cases=(
  "normal-tests fail;sanitize-build fail;fuzz finds||1|normal: FAILED 2 of 10: PrivateCupsQueue.ARun Printers.Untouched;sanitize: not run: its build failed;fuzz: FAILED: findings in spectrum firmware|build normal;ctest normal;build sanitize;build fuzz;fuzz 45"
  "||0|normal: passed (10 tests);sanitize: passed (10 tests);fuzz: passed: nothing found|ctest normal;ctest sanitize;fuzz 45"
  "normal-build fail|normal sanitize|1|normal: not run: its build failed;sanitize: passed (10 tests)|build sanitize;ctest sanitize"
  "sanitize-tests fail|sanitize|1|sanitize: FAILED 2 of 10: PrivateCupsQueue.ARun Printers.Untouched|ctest sanitize"
  "normal-tests error|normal|1|normal: FAILED: ctest exited 8|ctest normal"
  "fuzz-build fail|fuzz normal|1|fuzz: not run: its build failed;normal: passed (10 tests)|ctest normal"
)
for c in "${cases[@]}"; do
  IFS='|' read -r plan args expected lines ran <<<"$c"
  tr ';' '\n' <<<"$plan" >"$work/plan"
  rm -f "$work/ran"
  # A list of failed tests that an earlier run left.
  mkdir -p "$tree/build/normal/Testing/Temporary"
  echo "1:Old.Failure" >"$tree/build/normal/Testing/Temporary/LastTestsFailed.log"
  out="$(PATH="$bin:/usr/local/bin:/usr/bin:/bin" bash "$tree/scripts/test.sh" $args 2>&1)"
  status=$?
  bad=""
  if [ "$expected" -eq 0 ]; then
    [ "$status" -eq 0 ] || bad+=" it exited $status;"
  else
    [ "$status" -ne 0 ] || bad+=" it exited 0;"
  fi
  want="$(printf '=== summary\n%s' "$(tr ';' '\n' <<<"$lines")")"
  summary="$(sed -n '/^=== summary$/,$p' <<<"$out")"
  [ "$summary" = "$want" ] || bad+=" the summary is not as it should be;"
  while IFS= read -r step; do
    grep -qF "$step" "$work/ran" 2>/dev/null || bad+=" '$step' did not run;"
  done < <(tr ';' '\n' <<<"$ran")
  if grep -q "^ctest normal" "$work/ran" 2>/dev/null; then
    grep -qx "ctest normal PATH=/usr/local/bin:/usr/bin:/bin" "$work/ran" ||
      bad+=" the normal tests ran with another PATH: $(grep '^ctest normal' "$work/ran");"
  fi
  if [ -n "$bad" ]; then
    echo "FAIL [$plan] [$args]:$bad"
    echo "$out" | sed 's/^/  | /'
    echo "  ran:"
    sed 's/^/  | /' "$work/ran" 2>/dev/null
    failures=$((failures + 1))
  else
    echo "ok   [$plan] [$args]"
  fi
done

# A kind that does not exist is refused before anything runs.
rm -f "$work/ran"
PATH="$bin:/usr/bin:/bin" bash "$tree/scripts/test.sh" normal bogus >/dev/null 2>&1
status=$?
if [ "$status" -ne 2 ] || [ -e "$work/ran" ]; then
  echo "FAIL an unknown kind: exit $status, ran: $(cat "$work/ran" 2>/dev/null)"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
