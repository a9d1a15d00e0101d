#include "engine/FrontPanelControls.h"

namespace oem_ui_process::music_engine {

namespace {

constexpr SFrontPanelControl kFrontPanelControls[] = {
    {0, "Home", -1, 11},         {1, "Speaker A", 150, 4}, {2, "Speaker B", 151, 1}, {3, "Headphone 1", 152, 3},
    {4, "Headphone 2", 153, 2}, {5, "Talk", 154, 5},      {6, "Mute", -1, 0},       {101, "VKey 1", -1, 0},
    {102, "VKey 2", -1, 5},      {103, "VKey 3", -1, 6},   {104, "VKey 4", -1, 9},
};

constexpr CTriggerColor kMusicLedColors[] = {
    {255, 0, 0},     {255, 63, 0},    {191, 191, 0},   {16, 215, 8},    {94, 201, 193},  {0, 31, 255},
    {186, 119, 184}, {243, 94, 182}, {127, 127, 127}, {255, 191, 255}, {0, 0, 0},       {15, 31, 63},
};

} // namespace

const SFrontPanelControl& FindFrontPanelControl(int id)
{
    for (const SFrontPanelControl& control : kFrontPanelControls) {
        if (control.id == id)
            return control;
    }
    return kFrontPanelControls[0];
}

CTriggerColor GetMusicLedColor(int index)
{
    if (index < 0 || index >= static_cast<int>(sizeof kMusicLedColors / sizeof kMusicLedColors[0]))
        return CTriggerColor(0, 0, 0);
    return kMusicLedColors[index];
}

} // namespace oem_ui_process::music_engine
