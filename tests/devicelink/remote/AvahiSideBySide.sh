#!/usr/bin/env bash
# Runs of the DNS-SD tests side by side on one machine, each with the message
# bus and avahi daemon of its own that scripts/avahi-private gives it: two
# runs at once both pass, while a third starts and ends (stopping what it
# started) among them.
#
#   AvahiSideBySide.sh SOURCE_DIR PROGRAM [PROGRAM ARGUMENTS...]
#
# PROGRAM is the DNS-SD discovery tests' program. Exit 77 (skipped) where no
# avahi daemon can be started here.
set -uo pipefail
source_dir="$1"
shift

for tool in avahi-daemon dbus-daemon avahi-publish avahi-browse; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
    echo "skipped: starting an avahi daemon needs root"
    exit 77
fi

private="$source_dir/scripts/avahi-private"
export QUARNA_REQUIRE_AVAHI=1 AVAHI_COMPAT_NOWARN=1
"$private" "$@" >first.log 2>&1 &
first=$!
"$private" "$@" >second.log 2>&1 &
second=$!
# Its own daemon answers, and then it stops it.
"$private" avahi-browse -a -t -p >short.log 2>&1
short=$?
status=0
[ "$short" -eq 0 ] || { echo "the short run failed:"; cat short.log; status=1; }
wait "$first" || { echo "the first run's tests failed:"; cat first.log; status=1; }
wait "$second" || { echo "the second run's tests failed:"; cat second.log; status=1; }
exit "$status"
