#pragma once

// What the send tests share: reaching one send of the default mixer, its
// path, and the mixer settings and objects that the send rules read.

#include "mixer/CGroups.h"
#include "mixer/CInput.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/CSends.h"
#include "mixer/CStrips.h"

#include "json/Json.h"

#include "MixerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace quarna_test {

// Strips of the default mixer that the send tests use.
constexpr int kComboA = 1000;   // physical, row 40
constexpr int kComboB = 1001;   // physical, row 41
constexpr int kJackA = 1002;    // physical, row 42
constexpr int kJackB = 1003;    // physical, row 43
constexpr int kTalk = 998;      // talk, row 30

inline std::shared_ptr<oem_ui_process::music_engine::CStrip> StripOf(
    const oem_ui_process::music_engine::CMixer& mixer, int stripId)
{
    return mixer.GetStrips()->Find(stripId);
}

inline std::shared_ptr<oem_ui_process::music_engine::CSend> SendOf(
    const oem_ui_process::music_engine::CMixer& mixer, int stripId, int busId)
{
    const auto strip = StripOf(mixer, stripId);
    return strip ? strip->GetSends()->Find(busId) : nullptr;
}

inline std::string SendPath(int stripId, int busId)
{
    return std::string(kMixerPath) + ".strips[?(@.id==" + std::to_string(stripId) + ")][0].sends[?(@.id=="
           + std::to_string(busId) + ")][0]";
}

// Settings as a stored file brings them: stored, with none of the live
// side effects.
inline void ApplySettings(oem_ui_process::music_engine::CMixer& mixer, const std::string& json)
{
    mixer.UpdateSettings(true, "", *ParseJson(json), SharedJsonDocument());
}

inline void JoinGroup(oem_ui_process::music_engine::CMixer& mixer, int stripId, int groupId)
{
    StripOf(mixer, stripId)->SetGroup(mixer.GetGroups()->Find(groupId));
}

// A soft stereo link between the two strips' inputs.
inline void LinkInputs(oem_ui_process::music_engine::CMixer& mixer, int left, int right)
{
    const auto inputs = mixer.GetInputs();
    ASSERT_TRUE(oem_ui_process::music_engine::CInput::Link(inputs->Find(left), inputs->Find(right), false));
}

// The distance of two floats in units in the last place; the largest int
// for values of different sign (but zeros) or NaN.
inline std::int64_t UlpDistance(float a, float b)
{
    if (a == b)
        return 0;
    if (a != a || b != b || (a < 0) != (b < 0))
        return INT64_MAX;
    std::int32_t ia = 0;
    std::int32_t ib = 0;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return std::llabs(static_cast<std::int64_t>(ia) - static_cast<std::int64_t>(ib));
}

template <typename Write>
std::string ObjectText(Write write)
{
    JsonDocument document;
    document.SetObject();
    write(document, document.GetAllocator());
    return JsonToString(document);
}

} // namespace quarna_test
