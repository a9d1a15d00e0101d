#pragma once

// What the mixer tests share: a mixer built on the test engine, and helpers
// that turn documents into text for comparisons.

#include "mixer/CMixer.h"

#include "json/Json.h"

#include "CTestMixerEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace quarna_test {

constexpr const char* kMixerPath = "$._oem_ui_process_engine.music.mixer";

struct MixerUnderTest {
    std::shared_ptr<CTestMixerEngine> engine;
    std::shared_ptr<oem_ui_process::music_engine::CMixer> mixer;
};

// A mixer at kMixerPath with id 0 on a new test engine; Init run when asked.
MixerUnderTest NewMixer(bool bInit = true);

// A parsed document; a test failure and an empty document when it does not
// parse.
SharedJsonDocument ParseJson(const std::string& text);

// The entries of a publish list as compact texts, one per change.
std::vector<std::string> PublishedChanges(const SharedJsonDocument& publishList);

// The mixer's JSON in compact form.
std::string MixerJson(const oem_ui_process::music_engine::CMixer& mixer, bool bStorage);

// The names of a JSON object's members, in order.
std::vector<std::string> MemberNames(const std::string& json);

// The path of input `id` under kMixerPath.
std::string InputPath(int id);

// The texts of the changes that the engine's device link received through
// Set, in order.
std::vector<std::string> SetTexts(const CTestMixerEngine& engine);

} // namespace quarna_test
