#!/usr/bin/env bash
# The machine's printers stay as they are. A print server stands for the desktop's: a scheduler of
# this test's own, with a queue "Office" as its default printer, which the programs below reach as
# the machine's print server (CUPS_SERVER). Its queues and default printer are the same after
#  - the suite's printing tests that run a print server of their own (PrivateCupsQueue in test_qt),
#    run here with that server as the machine's, and
#  - the set-up of the tests: no package that scripts/setup.sh --tests installs, nor any package
#    it depends on, makes a print queue or a default printer in its maintainer scripts (read
#    where the package is installed).
# Exits 77 (skipped), with the reason, where no print server can run here.
#   printers_untouched_test.sh <scripts/setup.sh> [<test_qt>]
set -uo pipefail
setup="$1"
test_qt="${2:-}"
work="$(mktemp -d)"
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
skip() {
  echo "SKIPPED: $*"
  exit 77
}
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Each tool runs by the path found here: a user's PATH leaves out /usr/sbin, where Debian puts
# cupsd and lpadmin.
find_tool() { PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" command -v "$1"; }
cupsd="$(find_tool cupsd)" || skip "cupsd is not installed (scripts/setup.sh --tests installs cups-daemon)"
lpadmin="$(find_tool lpadmin)" || skip "lpadmin is not installed (scripts/setup.sh --tests installs cups-client)"
lpstat="$(find_tool lpstat)" || skip "lpstat is not installed (scripts/setup.sh --tests installs cups-client)"

# The desktop's print server, in a folder of its own.
server="$work/server"
socket="$work/cups.sock"
mkdir -p "$server"/{spool/tmp,cache,state,log}
{
  echo "ServerRoot $server"
  echo "RequestRoot $server/spool"
  echo "TempDir $server/spool/tmp"
  echo "CacheDir $server/cache"
  echo "StateDir $server/state"
  echo "ErrorLog $server/log/error_log"
  echo "AccessLog $server/log/access_log"
  echo "PageLog $server/log/page_log"
  echo "Printcap $server/printcap"
  echo "DataDir /usr/share/cups"
  echo "ServerBin /usr/lib/cups"
  echo "FileDevice Yes"
  if [ "$(id -u)" -ne 0 ]; then
    # A scheduler that is not root runs as its user, who is also its administrator.
    group="$(id -gn)"
    echo "User $(id -un)"
    echo "Group $group"
    echo "SystemGroup $group"
  fi
} >"$server/cups-files.conf"
printf 'Listen %s\nBrowsing No\nLogLevel info\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n' \
  "$socket" >"$server/cupsd.conf"
"$cupsd" -f -c "$server/cupsd.conf" -s "$server/cups-files.conf" >"$work/cupsd.out" 2>&1 &
cupsd_pid=$!
for ((i = 0; i < 300; i++)); do
  [ "$("$lpstat" -h "$socket" -r 2>/dev/null)" = "scheduler is running" ] && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.1
done
[ "$("$lpstat" -h "$socket" -r 2>/dev/null)" = "scheduler is running" ] ||
  skip "cupsd did not start: $(cat "$work/cupsd.out" "$server/log/error_log" 2>/dev/null)"
made="$("$lpadmin" -h "$socket" -p Office -E -v file:///dev/null 2>&1 && "$lpadmin" -h "$socket" -d Office 2>&1)" || {
  echo "FAIL the stand-in print server took no queue: $lpadmin: $made"
  cat "$server/log/error_log"
  exit 1
}
printers() { LC_ALL=C "$lpstat" -h "$socket" -v -d 2>&1; }
before="$(printers)"
echo "the desktop's print server before:"
sed 's/^/  | /' <<<"$before"

# The suite's own print server, with the desktop's as the machine's.
if [ -n "$test_qt" ]; then
  out="$(CUPS_SERVER="$socket" "$test_qt" --gtest_filter='PrivateCupsQueue.*' 2>&1)" ||
    fail "the private print server tests failed: $out"
  after="$(printers)"
  [ "$after" = "$before" ] || fail "the private print server tests changed the machine's printers: $after"
fi

# Every package that the set-up of the tests would install, as it names them to a user who is not
# root, has not sudo and has none of them.
bin="$work/bin"
mkdir -p "$bin"
ln -s "$(command -v grep)" "$bin/grep"
printf '#!/bin/sh\ncase "$1" in -u) echo 1000 ;; -nG) echo users ;; *) echo "uid=1000" ;; esac\n' >"$bin/id"
printf '#!/bin/sh\nexit 0\n' >"$bin/dpkg-query"
chmod +x "$bin/id" "$bin/dpkg-query"
named="$(env -i PATH="$bin" "$BASH" "$setup" --tests 2>&1 | sed -n 's/^setup: these Debian packages are missing: //p')"
[ -n "$named" ] || fail "scripts/setup.sh --tests named no packages"

# Those of them installed here, with every installed package they depend on.
declare -A seen=()
queue=()
for p in $named; do queue+=("$p"); done
while [ ${#queue[@]} -gt 0 ]; do
  p="${queue[0]}"
  queue=("${queue[@]:1}")
  [ -n "${seen[$p]:-}" ] && continue
  seen[$p]=1
  depends="$(dpkg-query -W -f='${Status}|${Depends},${Pre-Depends}' "$p" 2>/dev/null)" || continue
  [[ "$depends" == "install ok installed|"* ]] || continue
  for d in $(tr ',|' '\n\n' <<<"${depends#*|}" | sed 's/(.*//; s/:.*//; s/[[:space:]]//g'); do
    [ -n "$d" ] && queue+=("$d")
  done
done
checked=0
for p in "${!seen[@]}"; do
  for script in /var/lib/dpkg/info/"$p".postinst /var/lib/dpkg/info/"$p":*.postinst; do
    [ -f "$script" ] || continue
    checked=$((checked + 1))
    # lpadmin with an option is a queue or a default made; the lpadmin group is not.
    if grep -Eq '(^|[;&|(`[:space:]])lpadmin[[:space:]]+-' "$script"; then
      fail "installing $p changes the machine's printers: $(grep -En 'lpadmin[[:space:]]+-' "$script" | head -3)"
    fi
  done
done
echo "maintainer scripts read: $checked, of ${#seen[@]} packages"

[ "$failures" -eq 0 ]
