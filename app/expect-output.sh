#!/bin/sh
# expect-output.sh CODE PATTERN... -- COMMAND...
# Runs COMMAND, shows what it printed (stdout and stderr), and succeeds when
# it exited with CODE and, for every PATTERN, some line matches it (grep -E);
# a PATTERN written !PATTERN must match no line.
code=$1
shift
count=0
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  count=$((count + 1))
  eval "pattern_$count=\$1"
  shift
done
[ "$1" = "--" ] || { echo "expect-output: no -- before the command" >&2; exit 2; }
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
failed=0
if [ "$status" -ne "$code" ]; then
  echo "expect-output: exit code $status, expected $code" >&2
  failed=1
fi
i=1
while [ $i -le $count ]; do
  eval "pattern=\$pattern_$i"
  case $pattern in
    !*)
      if printf '%s\n' "$output" | grep -Eq -- "${pattern#!}"; then
        echo "expect-output: a line matches '${pattern#!}'" >&2
        failed=1
      fi
      ;;
    *)
      if ! printf '%s\n' "$output" | grep -Eq -- "$pattern"; then
        echo "expect-output: no line matches '$pattern'" >&2
        failed=1
      fi
      ;;
  esac
  i=$((i + 1))
done
exit $failed
