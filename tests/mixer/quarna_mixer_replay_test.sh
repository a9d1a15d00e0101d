#!/bin/sh
# Replays change documents with `quarna-mixer replay` and checks what each
# change published and sent the device, looking values up with
# `quarna-json find`.
# Usage: quarna_mixer_replay_test.sh QUARNA_MIXER QUARNA_JSON FIXTURES_DIR
mixer_tool="$1"
json_tool="$2"
fixtures="$3"
failed=0
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mixer='$._oem_ui_process_engine.music.mixer'

# The output line of change $2 of replay $1, as a file of its own.
line_file() {
    sed -n "$2p" "$dir/$1.out" > "$dir/$1.$2.json"
    echo "$dir/$1.$2.json"
}

check() {
    file="$1"
    expected="$2"
    path="$3"
    output="$("$json_tool" find "$file" "$path")"
    if [ "$output" != "$expected" ]; then
        echo "FAIL: $(basename "$file") '$path': got '$output', want '$expected'"
        failed=1
    else
        echo "ok: $(basename "$file") '$path' -> $output"
    fi
}

# A mute on bus 2: its echo, its change kind and both of its matrix
# documents, every cell of its columns silent.
cat > "$dir/mute.in" <<IN
{"path": "$mixer.busses[?(@.id==2)][0]", "value": {"mute": true}}
IN
"$mixer_tool" replay "$dir/mute.in" > "$dir/mute.out" || { echo "FAIL: replay of the mute exited $?"; failed=1; }
f="$(line_file mute 1)"
check "$f" "\"$mixer.busses[?(@.id==2)][0]\"" '$.published[0].path'
check "$f" 'true' '$.published[0].value.mute'
check "$f" '2' '$.change_set.bus_state[0]'
check "$f" '"$._modules[?(@.id==50)][0].nodes!"' '$.device[0].path'
check "$f" '"-1445"' '$.device[0].value.N0_4'
check "$f" '"$._modules[?(@.id==53)][0].nodes!"' '$.device[1].path'
check "$f" '"-1445"' '$.device[1].value.N8_5'
check "$f" 'absent' '$.device[2]'

# Two strips join group 1; a group gain on one of them moves both.
cat > "$dir/group.in" <<IN
{"path": "$mixer.strips[?(@.id==1000)][0]", "value": {"group_id": 1}}
{"path": "$mixer.strips[?(@.id==1001)][0]", "value": {"group_id": 1}}
{"path": "$mixer.strips[?(@.id==1001)][0].sends[?(@.id==2)][0]", "value": {"gain": -60}}
{"path": "$mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0]", "value": {"group_gain": -100}}
IN
"$mixer_tool" replay "$dir/group.in" > "$dir/group.out" || { echo "FAIL: replay of the group exited $?"; failed=1; }
f="$(line_file group 4)"
check "$f" '2' '$.change_set.send_gain[0]'
check "$f" "\"$mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0]\"" '$.published[1].path'
check "$f" '-100' '$.published[1].value.gain'
check "$f" "\"$mixer.strips[?(@.id==1001)][0].sends[?(@.id==2)][0]\"" '$.published[2].path'
check "$f" '-160' '$.published[2].value.gain'
check "$f" '-100' '$.published[2].value.group_gain'
check "$f" '"$._modules[?(@.id==53)][0].nodes!"' '$.device[1].path'

# The device's IO description, then its connection table, as the device
# reports them: the peer channels name their strips, an AES67 source is
# published. The mixer traces on standard error; standard output holds the
# results alone, one JSON object a line, without colour escapes.
printf '{"path": "$.ios", "value": %s}\n' "$(tr -d '\n' < "$fixtures/mixer-ios-peers.json")" > "$dir/ios.in"
printf '{"path": "$._connections", "value": %s}\n' "$(tr -d '\n' < "$fixtures/mixer-connections.json")" >> "$dir/ios.in"
printf '{"path": "$.ios", "value": %s}\n' "$(tr -d '\n' < "$fixtures/mixer-ios-malformed.json")" >> "$dir/ios.in"
"$mixer_tool" replay "$dir/ios.in" > "$dir/ios.out" 2> "$dir/ios.err" ||
    { echo "FAIL: replay of the IO description exited $?"; failed=1; }
esc="$(printf '\033')"
if grep -q "$esc" "$dir/ios.out"; then
    echo "FAIL: colour escapes in the results"
    failed=1
fi
if [ "$(grep -c '^{"line":[0-9]*,.*}$' "$dir/ios.out")" != 3 ] || [ "$(wc -l < "$dir/ios.out")" != 3 ]; then
    echo "FAIL: the results are not three result lines:"
    cat "$dir/ios.out"
    failed=1
fi
if ! grep -q 'IO description: ' "$dir/ios.err"; then
    echo "FAIL: the trace of the malformed description is not on standard error"
    failed=1
fi
f="$(line_file ios 1)"
check "$f" '"Mics: Kick"' '$.peered_strips[?(@.id==1500)][0].name'
check "$f" '44' '$.peered_strips[0].row'
check "$f" '"Mics: Snare"' '$.peered_strips[1].name'
check "$f" 'absent' '$.peered_strips[2]'
check "$f" "\"$mixer.displayed_strips\"" '$.published[0].path'
check "$f" '"$._modules[?(@.id==50)][0].nodes!"' '$.device[0].path'
check "$f" '"2003"' '$.device[12].value.ins[4].io_group_id'
f="$(line_file ios 2)"
check "$f" "\"$mixer.inputs[?(@.id==1200)][0]\"" '$.published[1].path'
check "$f" 'true' '$.published[1].value.peered'
check "$f" '1' '$.published[1].value.connection_state'
check "$f" 'false' '$.published[2].value.peered'
check "$f" '"$.actions.create_path"' '$.device[7].path'
check "$f" '"5000"' '$.device[7].value.ins[0].io_group_id'

# Lines that are not changes of the mixer are reported and skipped.
printf 'not json\n{"path": "$.x", "value": 1}\n' > "$dir/bad.in"
"$mixer_tool" replay "$dir/bad.in" > "$dir/bad.out"
if [ $? -ne 1 ]; then
    echo "FAIL: a bad line must exit 1"
    failed=1
fi
f="$(line_file bad 2)"
check "$f" '2' '$.line'
check "$f" "\"the path does not lie in the mixer $mixer\"" '$.error'
exit $failed
