#!/bin/bash
# Ctrl-C typed at a real console, under wine: wine draws the Windows program's console on a terminal, which script(1)
# gives it, and takes the keys typed there as a console's keys. We open an account, log in, deposit, and press Ctrl-C
# at the account menu. The user is logged out, the deposit is in the account file, and the program ends with the status
# of a Ctrl-C, STATUS_CONTROL_C_EXIT, whose low byte (58) is what wine's parent sees. The two pins never show.
#   bash ctrl_c_at_console.sh WINE WINEPREFIX BANK_EXE SCRATCH
# We wait for each prompt by reading what the console shows, not for a fixed time. SCRATCH is made afresh, removed
# when all went well and kept for a look when not.
set -u
wine=$1
prefix=$2
bank=$3
scratch=$4
limit=60 # seconds for each step: wine may start slowly on a busy machine

rm -rf "$scratch"
mkdir -p "$scratch/bank"
keys="$scratch/keys"     # what we type, read by script as its standard input
screen="$scratch/screen" # what the console shows: its text among wine's cursor movements
mkfifo "$keys"
session=

fail() {
  echo "ctrl_c_at_console: $*" >&2
  echo "--- what the console showed:" >&2
  shown >&2
  echo "--- kept in $scratch" >&2
  exit 1
}

# The console's text: a cursor moved right stands for spaces, and every other escape sequence goes.
shown() {
  perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\e\][^\a]*\a//g; tr/\r//d' "$screen"
}

# Waits until at least count_ lines of the console match pattern_ (a basic regular expression).
wait_for() {
  local pattern_=$1 count_=${2:-1}
  local deadline=$((SECONDS + limit))
  until [ "$(shown | grep -c -- "$pattern_")" -ge "$count_" ]; do
    kill -0 "$session" 2>/dev/null || fail "the program ended before the console showed \"$pattern_\""
    [ "$SECONDS" -lt "$deadline" ] || fail "no \"$pattern_\" after $limit seconds"
    sleep 0.2
  done
}

# Keys typed before wine's console puts its terminal in raw mode go through the terminal's line editing, where Enter
# becomes a line feed that ends no line of the console's: we type only once the terminal is raw.
wait_for_raw_terminal() {
  local deadline=$((SECONDS + limit))
  until [ -s "$TERMINAL_NAME" ] && stty -F "$(cat "$TERMINAL_NAME")" -a 2>/dev/null | grep -qE '(^| )-icanon( |$)'; do
    kill -0 "$session" 2>/dev/null || fail "the program ended before its terminal was raw"
    [ "$SECONDS" -lt "$deadline" ] || fail "its terminal was not raw after $limit seconds"
    sleep 0.2
  done
}

# A line as the console takes it, ended by Enter.
type_line() {
  printf '%s\r' "$1" >&3
}

# A session that is still there when we stop ends with its terminal, and wine's server ends what is left of it.
trap '[ -n "$session" ] && kill "$session" 2>/dev/null' EXIT

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" BANK_DIR="Z:$scratch/bank"
export WINE=$wine PROGRAM="Z:$bank" SHELL=/bin/sh TERMINAL_NAME="$scratch/terminal"
script -qfec 'tty >"$TERMINAL_NAME" && exec "$WINE" "$PROGRAM"' /dev/null <"$keys" >"$screen" 2>&1 &
session=$!
exec 3>"$keys"

prompt='^>' # a menu's prompt, with what was typed after it
wait_for "$prompt" 1
wait_for_raw_terminal
type_line 2
wait_for 'Enter account user id:'
type_line 7
wait_for 'Enter account user pin:'
type_line 1234
wait_for 'Enter account initial balance:'
type_line 500
wait_for "$prompt" 2
type_line 1
wait_for 'Enter user id:'
type_line 7
wait_for 'Enter user pin:'
type_line 1234
wait_for "$prompt" 3
type_line 2
wait_for 'Enter "deposit" amount:'
type_line 50
wait_for '6) Logout' 2 # the account menu again: the deposit is saved before it is shown
wait_for "$prompt" 4
printf '\003' >&3

deadline=$((SECONDS + limit))
while kill -0 "$session" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the program was still running $limit seconds after Ctrl-C"
  sleep 0.2
done
wait "$session"
status=$?
session=
exec 3>&-

[ "$status" -eq 58 ] || fail "exit status $status, not 58 (STATUS_CONTROL_C_EXIT)"
shown | grep -qF 'The user was "logged out" - id: 7' || fail "the user was not logged out"
# The pins were typed but never shown, and each pin's line was ended; ids and amounts show as they were typed.
! shown | grep -qF 1234 || fail "a pin was shown"
for pin in 'Enter account user pin:' 'Enter user pin:'; do
  shown | grep -q "^$pin *\$" || fail "the line of \"$pin\" was not ended"
done
for entry in 'Enter account user id: 7' 'Enter account initial balance: 500' 'Enter user id: 7' \
  'Enter "deposit" amount: 50'; do
  shown | grep -qF "$entry" || fail "no \"$entry\" shown"
done
# One block: id 7, pin 1234, balance 550, active, not overdrawn; little-endian, the fillers after each flag skipped.
read -r -a bytes <<<"$(od -An -v -tx1 "$scratch/bank/Bank_Accounts.bin" | tr '\n' ' ')"
[ "${#bytes[@]}" -eq 16 ] || fail "the account file holds ${#bytes[@]} bytes, not one block of 16"
expected=(07 00 00 00 d2 04 00 00 26 02 00 00 01 00 00 00)
for i in 0 1 2 3 4 5 6 7 8 9 10 11 12 14; do
  [ "${bytes[$i]}" = "${expected[$i]}" ] || fail "byte $i of the account file is ${bytes[$i]}, not ${expected[$i]}: ${bytes[*]}"
done
rm -rf "$scratch"
