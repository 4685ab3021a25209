#!/bin/sh
# Runs a program as a user might in a hostile setting (standard output on a
# full device, little memory) and checks its exit status and standard error.
# Usage: hostile_run.sh STATUS STDERR STDOUT_TARGET MEMORY_KB PROGRAM ARG...
# STDERR is the whole expected standard error without its line end; MEMORY_KB
# limits the virtual memory, or is - for no limit.
status=$1
expected=$2
target=$3
memory=$4
shift 4
err=$(mktemp)
(
  if [ "$memory" != - ]; then ulimit -v "$memory" || exit 99; fi
  exec "$@" >"$target" 2>"$err"
)
actual=$?
failed=0
if [ "$actual" -ne "$status" ]; then echo "exit status $actual, expected $status"; failed=1; fi
if [ "$(cat "$err")" != "$expected" ]; then
  echo "standard error differs; expected:"; echo "$expected"; echo "actual:"; cat "$err"; failed=1
fi
rm -f "$err"
exit $failed
