#!/bin/sh
# A serving brastle without --restores ends with status 0 at SIGNAL, once it serves.
# Usage: signal_end.sh PROGRAM SIGNAL
program=$1
signal=$2
out=$(mktemp)
"$program" >"$out" 2>&1 &
pid=$!
tries=0
until grep -q "made: 2000" "$out"; do
  tries=$((tries + 1))
  if [ $tries -gt 600 ]; then echo "brastle did not start serving"; kill -KILL $pid; rm -f "$out"; exit 1; fi
  sleep 0.1
done
# The line is written before the launch is answered and before the receive loop:
# a signal that comes this early must wait for the loop all the same.
kill -s "$signal" $pid
wait $pid
status=$?
cat "$out"
rm -f "$out"
if [ $status -ne 0 ]; then echo "brastle ended with status $status at $signal"; exit 1; fi
exit 0
