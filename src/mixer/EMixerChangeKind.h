#pragma once

namespace oem_ui_process::music_engine {

// What a change set records, one list of element ids per kind. The values are
// fixed: the screens keep change sets of their own with the same kinds, and
// values without a name are never recorded.
enum EMixerChangeKind : unsigned {
    EMCK_input_added = 1,
    EMCK_input_removed = 2,
    EMCK_inputs_changed = 3,
    EMCK_connection_state = 7,
    EMCK_input_link = 8,
    EMCK_input_collapsed_link = 9,
    EMCK_output_added = 10,
    EMCK_output_removed = 11,
    EMCK_outputs_changed = 12,
    EMCK_bus_added = 16,
    EMCK_bus_removed = 17,
    EMCK_busses_changed = 18,
    EMCK_bus_enabled = 19,
    EMCK_bus_name = 20,
    EMCK_bus_color = 21,
    EMCK_bus_returns = 22,
    EMCK_bus_master_gain = 23,
    EMCK_bus_solo = 24,
    EMCK_bus_state = 25,
    EMCK_bus_outputs = 26,
    EMCK_strip_added = 27,
    EMCK_strip_removed = 28,
    EMCK_strips_changed = 29,
    EMCK_strip_enabled = 30,
    EMCK_strip_name = 31,
    EMCK_strip_color = 32,
    EMCK_strip_group = 33,
    EMCK_strip_self_cue = 34,
    EMCK_strip_daw_to_all = 35,
    EMCK_strip_daw_isolate = 36,
    EMCK_strip_state = 37,
    EMCK_send_added = 38,
    EMCK_send_removed = 39,
    EMCK_sends_changed = 40,
    EMCK_send_gain = 42,
    EMCK_send_pan = 43,
    EMCK_send_solo = 44,
    EMCK_send_mute = 45,
    EMCK_send_visibility = 46,
    EMCK_group_added = 47,
    EMCK_group_removed = 48,
    EMCK_groups_changed = 49,
    EMCK_group_enabled = 50,
    EMCK_group_name = 51,
    EMCK_group_color = 52,
    EMCK_group_collapsed = 53,
};

// Kinds 0 to 60 have a list; 61 and above are ignored.
constexpr unsigned kMixerChangeKindCount = 61;

} // namespace oem_ui_process::music_engine
