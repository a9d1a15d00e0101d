#pragma once

// Whether a change document, or a list of them, may be taken by the device
// twice and leave it as taken once. Only a plain value set is: {"path",
// "value"} on a value path, with a value that names nothing that acts. An
// action at any depth ("actions"), a forwarded front-panel or trigger event
// ("remote_hw_event" and below) and a member that acts each time it is taken
// ("_move_left", "_move_group_right", any name that starts with "_move") act
// again when taken again; so may anything of another form.

#include "json/MemoryPoolAllocator.h"

bool IsRepeatableChange(const JsonValue& change);
