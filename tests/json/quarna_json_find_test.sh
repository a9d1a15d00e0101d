#!/bin/sh
# Runs `quarna-json find` on a small file and checks output and exit code.
# Usage: quarna_json_find_test.sh QUARNA_JSON FIXTURE
tool="$1"
file="$2"
failed=0

check() {
    expected_output="$1"
    expected_status="$2"
    path="$3"
    output="$("$tool" find "$file" "$path")"
    status=$?
    if [ "$output" != "$expected_output" ] || [ "$status" -ne "$expected_status" ]; then
        echo "FAIL: find '$path': got '$output' ($status), want '$expected_output' ($expected_status)"
        failed=1
    else
        echo "ok: find '$path' -> $output ($status)"
    fi
}

check '{"gain":-144.5,"names":["L","R"]}' 0 '$.a.b[?(@.id==3)][0].x'
check '{"id":"s","x":1,"on":true}' 0 '$.a.b[?(@.id=="s")][0]'
check '"R"' 0 '$.a.b[?(@.id==0x3)][0].x.names[1]'
check 'absent' 1 '$.a.b[?(@.id==4)][0]'
check 'absent' 1 '$.a.b[?(@.id==4294967299)][0]'

"$tool" find "$file.missing" '$' 2>/dev/null
if [ $? -ne 2 ]; then
    echo "FAIL: an unreadable file must exit 2"
    failed=1
fi
exit $failed
