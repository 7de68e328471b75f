#!/bin/bash
# Letters outside ASCII at a real console, under wine: wine draws the Windows program's console on a terminal, which
# script(1) gives it, in the terminal's character set (UTF-8 here). `bank --help` names the account folder, whose name
# holds Cyrillic letters; the console must show them as they are, not the UTF-8 bytes taken for a code page's letters.
#   bash text_at_console.sh WINE WINEPREFIX BANK_EXE SCRATCH
# The terminal is wide enough for the path's line, which the help keeps whole. SCRATCH is made afresh, removed when all went well and kept for a look when not.
set -u
wine=$1
prefix=$2
bank=$3
scratch=$4

rm -rf "$scratch"
mkdir -p "$scratch"
screen="$scratch/screen" # what the console shows: its text among wine's cursor movements
folder='данные'

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" LC_ALL=C.UTF-8
export BANK_DIR="Z:$scratch/$folder" WINE=$wine PROGRAM="Z:$bank" SHELL=/bin/sh
timeout 120 script -qfec 'stty cols 500 && exec "$WINE" "$PROGRAM" --help' /dev/null </dev/null >"$screen" 2>&1
status=$?

# The console's text: a cursor moved right stands for spaces, and every other escape sequence goes.
shown=$(perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\e\][^\a]*\a//g; tr/\r//d' "$screen")
expected="${BANK_DIR//\//\\}."
if [ "$status" -ne 0 ] || ! grep -qF -- "$expected" <<<"$shown"; then
  echo "text_at_console: exit status $status; the console did not show \"$expected\"" >&2
  echo "--- what the console showed:" >&2
  printf '%s\n' "$shown" >&2
  echo "--- kept in $scratch" >&2
  exit 1
fi
rm -rf "$scratch"
