#!/bin/bash
# The Windows tests that need a console of their own, run at a real console under wine: wine draws the console on a
# terminal that script(1) gives it. Run by ctest with pipes for their standard streams, they find no console and skip;
# here every one of them must run and pass.
#   bash tests_at_console.sh WINE WINEPREFIX TESTS_EXE FILTER
set -u
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" WINE=$1 TESTS="Z:$3" FILTER=$4 SHELL=/bin/sh
screen=$(script -qfec '"$WINE" "$TESTS" --gtest_filter="$FILTER" --gtest_color=no' /dev/null </dev/null 2>&1)
status=$?
# The console's text: a cursor moved right stands for spaces, and every other escape sequence goes.
text=$(printf '%s' "$screen" | perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\e\][^\a]*\a//g; tr/\r//d')
printf '%s\n' "$text"
fail() {
  echo "tests_at_console: $*" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "exit status $status"
if grep -q 'SKIPPED' <<<"$text"; then fail "a test was skipped at the console"; fi
grep -q 'PASSED' <<<"$text" || fail "no test passed"
