#!/bin/sh
# Runs `quarna-json fmt`: its output formats to itself, and a text with
# anything but blanks after the root value is refused at that offset.
# Usage: quarna_json_fmt_test.sh QUARNA_JSON FIXTURE
tool="$1"
file="$2"
failed=0
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

fail() {
    echo "FAIL: $*"
    failed=1
}

# Numbers whose 17 digits the library's own conversion reads one unit off.
printf '%s\n' '[0.31014530556183547,-144.49999999999997,5e-324,1.7976931348623157e308,' \
    '2.2250738585072009e-308,0.10000000000000001,123456789.12345679,-0,18446744073709551615]' \
    >"$dir/numbers.json"
for input in "$file" "$dir/numbers.json"; do
    if ! "$tool" fmt <"$input" >"$dir/once"; then
        fail "fmt refuses $input"
        continue
    fi
    "$tool" fmt <"$dir/once" >"$dir/twice"
    if cmp -s "$dir/once" "$dir/twice"; then
        echo "ok: fmt is idempotent on $input"
    else
        fail "fmt of its own output of $input differs"
        diff "$dir/once" "$dir/twice" | head -5
    fi
done

# The input is given to printf as its format, so \0 stands for a NUL byte.
refused() {
    format="$1"
    offset="$2"
    # shellcheck disable=SC2059
    printf "$format" | "$tool" fmt >"$dir/out" 2>"$dir/err"
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q "at offset $offset:" "$dir/err" || [ -s "$dir/out" ]; then
        fail "fmt '$format': status $status, stderr '$(cat "$dir/err")', want offset $offset"
    else
        echo "ok: fmt '$format' refused at offset $offset"
    fi
}

refused '[1]\0garbage' 3
refused '[1] \0' 4
refused '{"a":1}x' 7
refused '"a\0b"' 2

output="$(printf '[1]  \n' | "$tool" fmt)"
[ "$output" = '[1]' ] || fail "fmt '[1]  \\n' gives '$output'"
output="$(printf '"a\\u0000b"' | "$tool" fmt)"
[ "$output" = '"a\u0000b"' ] || fail "fmt of an escaped NUL gives '$output'"
exit $failed
