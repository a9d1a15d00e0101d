// The change lists' copy rule and the AES67 input count that takes effect.

#include "StdoutCapture.h"

#include "engine/EngineChange.h"
#include "engine/RavennaInputs.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using quarna_test::StdoutCapture;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(EngineChange, ChangeIsLeftOutWhenItsValueCannotBeCopied)
{
    JsonDocument value;
    JsonParse(value, R"({"mute":true})");

    const SharedJsonDocument list = NewJsonDocument();
    list->SetArray();
    EXPECT_TRUE(oem_ui_process::AppendCopiedChange(list, "$.a", value));
    EXPECT_EQ(JsonToString(*list), R"([{"path":"$.a","value":{"mute":true}}])");

    list->GetAllocator().SetProhibited(true);
    StdoutCapture capture;
    EXPECT_FALSE(oem_ui_process::AppendCopiedChange(list, "$.b", value));
    list->GetAllocator().SetProhibited(false);
    EXPECT_THAT(capture.Text(), HasSubstr("change of $.b not sent"));
    EXPECT_EQ(list->Size(), 1u);

    EXPECT_FALSE(oem_ui_process::AppendCopiedChange(SharedJsonDocument(), "$.c", value));
}

TEST(RavennaInputs, CountInEffectIsClampedToTheInputsThatExist)
{
    namespace engine = oem_ui_process::music_engine;
    struct Row {
        int configured;
        int active;
        bool bTraced;
    };
    for (const Row& row : {Row{8, 8, false}, Row{0, 0, false}, Row{48, 48, false}, Row{49, 48, true},
                           Row{1000000, 48, true}, Row{-3, 0, true}}) {
        SCOPED_TRACE(row.configured);
        engine::g_nRavennaInputs = row.configured;
        StdoutCapture capture;
        EXPECT_EQ(engine::ActivateRavennaInputs(), row.active);
        const std::string text = capture.Text();
        EXPECT_EQ(engine::g_nActiveRavennaInputs, row.active);
        EXPECT_EQ(engine::g_nRavennaInputs, row.configured);
        if (row.bTraced)
            EXPECT_THAT(text, HasSubstr("out of range"));
        else
            EXPECT_THAT(text, IsEmpty());
    }
    engine::g_nRavennaInputs = 0;
    engine::g_nActiveRavennaInputs = 0;
}

} // namespace
