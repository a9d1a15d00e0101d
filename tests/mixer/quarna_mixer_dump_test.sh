#!/bin/sh
# Runs `quarna-mixer dump` in both forms and checks what the default mixer
# holds, looking values up with `quarna-json find`.
# Usage: quarna_mixer_dump_test.sh QUARNA_MIXER QUARNA_JSON
mixer_tool="$1"
json_tool="$2"
failed=0
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

for form in full storage; do
    if ! "$mixer_tool" dump "--$form" > "$dir/$form.json"; then
        echo "FAIL: dump --$form exited with $?"
        failed=1
    fi
done

check() {
    form="$1"
    expected="$2"
    path="$3"
    output="$("$json_tool" find "$dir/$form.json" "$path")"
    if [ "$output" != "$expected" ]; then
        echo "FAIL: $form '$path': got '$output', want '$expected'"
        failed=1
    else
        echo "ok: $form '$path' -> $output"
    fi
}

i=0
while [ $i -lt 8 ]; do
    check full "\"GRP $((i + 1))\"" "\$.groups[$i].name"
    i=$((i + 1))
done
check full 'absent' '$.groups[8]'
check full '3' '$.outputs[31].type'
check full 'absent' '$.outputs[32]'
check full '"MAIN OUT-L"' '$.outputs[0].name'
check full '"HP2-R"' '$.outputs[?(@.id==7)][0].name'
check full '""' '$.outputs[8].name'
check full '21' '$.dsp_ressources.max_eqs'
check full '-200' '$.settings.ref_level'
check storage 'absent' '$.dsp_ressources'
check full '5' '$.inputs[131].type'
check full 'false' '$.inputs[?(@.id==1247)][0]._link_with_left'
check full 'absent' '$.inputs[132]'
check full '50' '$.inputs[?(@.id==8)][0].module_id'
check full '51' '$.inputs[?(@.id==9)][0].module_id'
check full '1' '$.inputs[?(@.id==0)][0].linked_input_id'
check full '-1' '$.inputs[?(@.id==1200)][0].module_id'
check full '0' '$.inputs[?(@.id==1200)][0].connection_state'
check full 'false' '$.inputs[?(@.id==999)][0]._link_with_right'
check full '4000' '$.inputs[?(@.id==1003)][0].eq.eq_bands[3].freq'
check full '-1440' '$.inputs[?(@.id==1000)][0].dynamics.dynamics_bands[0].threshold'
check storage 'absent' '$.inputs[?(@.id==0)][0].hard_link'
check storage 'absent' '$.inputs[?(@.id==999)][0]._link_with_right'
check storage '""' '$.inputs[?(@.id==1000)][0].name'
check storage '"#67d6c9"' '$.groups[7].color'
check full '"MIXER-ALT"' '$.busses[1].name'
check full '"CUE5"' '$.busses[?(@.id==6)][0].name'
check full '"#ffc90e"' '$.busses[8].color'
check full '50' '$.busses[?(@.id==7)][0].reverb.reverb_params.decay'
check full 'true' '$.busses[0].eq.enabled'
check full '-1' '$.busses[0].cue_to_monitoring'
check full 'absent' '$.busses[12]'
check storage 'absent' '$.busses[2].talking_to_cue'
check storage 'true' '$.busses[11].pan_linked'
check full '"AUX1-L"' '$.strips[?(@.id==102)][0].name'
check full '"#a5f448"' '$.strips[?(@.id==102)][0].color'
check full '"TALK"' '$.strips[30].name'
check full '"AES67-48"' '$.strips[131].name'
check full 'absent' '$.strips[132]'
check full '-1445' '$.strips[131].sends[11].gain'
check full 'absent' '$.strips[131].sends[12]'
check full 'true' '$.strips[?(@.id==998)][0].sends[3].solo_safe'
check full '-1445' '$.strips[?(@.id==104)][0].sends[0].gain'
check full '0' '$.strips[?(@.id==104)][0].sends[3].gain'
check full '-100' '$.strips[?(@.id==104)][0].sends[3].pan'
check full '{"id":1000,"display_number":0}' '$.displayed_strips[0]'
check full '0' '$._reset_displayed_strips'
check storage 'absent' '$.strips[0].sends[0].solo'
check storage 'false' '$.strips[?(@.id==1000)][0].sends[0].mute'

"$mixer_tool" dump > /dev/null 2>&1
if [ $? -ne 2 ]; then
    echo "FAIL: a missing form must exit 2"
    failed=1
fi
exit $failed
