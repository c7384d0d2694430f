#!/bin/sh
# expect-diamond-road.sh PRICE BALANCES -- COMMAND...
# Runs COMMAND (a headless session), shows what it printed, and succeeds when
# its diamond lines tell a sound road: every level ended collects diamonds;
# each payout is the level's diamonds times its multiplier (more than 1 for a
# won level, 1 for a lost one) and adds exactly that to the balance; the
# balances after each level are BALANCES (space separated, in order); and the
# balance reaches PRICE before the last level ends.
price=$1
balances=$2
shift 2
[ "$1" = "--" ] || { echo "expect-diamond-road: no -- before the command" >&2; exit 2; }
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || { echo "expect-diamond-road: exit code $status" >&2; exit 1; }
printf '%s\n' "$output" | awk -v price="$price" -v expected="$balances" '
  function fail(why) { print "expect-diamond-road: " why > "/dev/stderr"; failed = 1 }
  / level complete$/ { won = 1 }
  / level fail$/ { won = 0 }
  / diamonds: [0-9]+ collected in / {
    collected = $0; sub(/.* diamonds: /, "", collected); sub(/ .*/, "", collected)
    collected += 0
  }
  / payout: [0-9]+ \(x[0-9]+\), balance [0-9]+$/ {
    ++levels
    line = $0; sub(/.* payout: /, "", line); gsub(/[(x),]/, "", line)
    split(line, f, " ")
    paid = f[1] + 0; multiplier = f[2] + 0; balance = f[4] + 0
    if (collected <= 0) fail("level " levels " collected no diamond")
    if (paid != collected * multiplier) fail("level " levels " paid " paid ", not " collected " x " multiplier)
    if (won && multiplier < 2) fail("won level " levels " ends with the multiplier " multiplier)
    if (!won && multiplier != 1) fail("lost level " levels " ends with the multiplier " multiplier)
    if (balance != previous + paid) fail("level " levels " took the balance from " previous " to " balance)
    if (reached == 0 && balance >= price) reached = levels
    previous = balance
    seen = seen (seen == "" ? "" : " ") balance
    collected = 0
  }
  END {
    if (seen != expected) fail("balances \"" seen "\", expected \"" expected "\"")
    if (reached == 0 || reached >= levels) fail("the balance reaches " price " after level " reached " of " levels)
    exit failed
  }'
