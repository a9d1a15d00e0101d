#!/usr/bin/env bash
# scripts/run on the display of this test (run it under xvfb-run) with the
# programs of the test tree: it says when the first screen is up, the
# device's mission file is there, and a "reboot" the program sends (the
# firmware overlay's Reboot button, pressed through the X server) brings the
# device and the program up again, with a second first screen. Ctrl-D then
# ends both.
#
#   RunRestart.sh SOURCE_DIR BIN_DIR
#
# Exit 77 (skipped) without a display or without xdotool.
set -uo pipefail
source_dir="$1"
bin_dir="$2"

[ -n "${DISPLAY:-}" ] || { echo "skipped: no display"; exit 77; }
command -v xdotool >/dev/null || { echo "skipped: xdotool is not installed"; exit 77; }

run_dir="$PWD/run-restart"
rm -rf "$run_dir"
mkdir -p "$run_dir"
out="$run_dir/out.txt"
input="$run_dir/input"
mkfifo "$input"

QUARNA_RUN_BIN="$bin_dir" QUARNA_RUN_DIR="$run_dir" "$source_dir/scripts/run" < "$input" > "$out" 2>&1 &
script=$!
exec 3>"$input"

fail() {
    echo "FAILED: $*"
    echo "--- scripts/run said:"; cat "$out"
    echo "--- the simulator said:"; tail -n 20 "$run_dir/devicesim.log"
    echo "--- the program's trace ends:"; tail -n 40 "$run_dir/program.log"
    exec 3>&-
    kill -TERM "$script" 2>/dev/null
    wait "$script"
    exit 1
}

# Waits up to $2 seconds for $1 lines matching $3 in file $4.
wait_lines() {
    local count="$1" seconds="$2" pattern="$3" file="$4" deadline=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ "$(grep -ac -- "$pattern" "$file" 2>/dev/null || true)" -ge "$count" ] && return 0
        kill -0 "$script" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

wait_lines 1 180 '^First screen CMusic_MonitorWidget up' "$out" || fail "no first screen"
mission="$run_dir/home/Documents/QVEN/quarna_desk/mnt_oem_config/mission.cfg"
[ "$(cat "$mission" 2>/dev/null)" = '{"version":1,"mission_id":3}' ] || fail "no mission file of the music mission"

# The device reports a firmware update done; once the program has taken the
# report, its overlay offers Reboot. The line comes in two parts a moment
# apart, as typing does: the script's wait for input ends between them, and
# the line still reaches the simulator whole.
printf '%s' '{"publish":"/ravenna/settings",' >&3
sleep 1.5
echo '"doc":{"path":"$._firmware_update.state","value":{"state":4,"percent":100,"text":"Done"}}}' >&3
wait_lines 1 60 '"ok":"send","send":"publish"' "$run_dir/devicesim.log" || fail "the report was not sent"
window="$(xdotool search --onlyvisible --class quarna | head -n 1)"
[ -n "$window" ] || fail "no window of the program"
# It draws without the machine's GL driver (the test's environment keeps the
# X platform from loading one; scripts/run passes it on).
program_pid="$(xdotool getwindowpid "$window")"
[ -n "$program_pid" ] || fail "no process of the window"
gl="$(grep -aoE '[^/]*(_dri\.so|libGLX_[^/]*|libEGL_[^/]*)$' "/proc/$program_pid/maps" 2>/dev/null | sort -u | tr '\n' ' ')"
[ -z "$gl" ] || fail "the program loaded a GL driver: $gl"
# The button's middle, in the overlay's middle at (50, 160, 740, 200). The
# program may take the report a moment after the simulator sent it: the
# press is repeated until the reboot has been sent.
rebooted=0
for _ in $(seq 1 30); do
    xdotool mousemove --window "$window" 420 280 click 1
    if wait_lines 1 2 '"command":"reboot"' "$run_dir/device.jsonl"; then
        rebooted=1
        break
    fi
done
[ "$rebooted" -eq 1 ] || fail "no reboot sent"
wait_lines 1 60 '^The device restarts' "$out" || fail "no restart"
wait_lines 2 180 '^First screen CMusic_MonitorWidget up' "$out" || fail "no second first screen"
# The program runs again on the home it had: its stored state is kept.
wait_lines 2 60 'Engine_Load_Done' "$run_dir/program.log" || fail "no state loaded by the second start"

# Ctrl-D ends both.
exec 3>&-
status=0
wait "$script" || status=$?
[ "$status" -eq 0 ] || { echo "scripts/run ended with status $status"; cat "$out"; exit 1; }
# Nothing of the run is left: the simulator and the program had its home.
left="$(grep -lzx "HOME=$run_dir/home" /proc/[0-9]*/environ 2>/dev/null || true)"
[ -z "$left" ] || { echo "left running: $left"; exit 1; }
cat "$out"
exit 0
