#include "json/ChangeDocument.h"
#include "devicelink/LogJsonValue.h"

#include "StdoutCapture.h"
#include "json/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NewChangeDocument, HoldsThePathAndACopyOfTheValue)
{
    JsonDocument source;
    ASSERT_TRUE(JsonParse(source, R"({"gain":-605,"name":"a name longer than thirteen bytes","on":[true,null]})"));
    const std::string path = "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1201)][0].sends[?(@.id==4)][0]";

    SharedJsonDocument change = NewChangeDocument(path, source);
    ASSERT_TRUE(change);
    const std::string expected = R"({"path":")" + path + R"(","value":{"gain":-605,"name":"a name longer than thirteen bytes","on":[true,null]}})";
    EXPECT_EQ(JsonToString(*change), expected);

    // The copy lives in the change's own document.
    source.SetNull();
    source.GetAllocator().Clear();
    EXPECT_EQ(JsonToString(*change), expected);
}

TEST(NewChangeDocument, TakesScalarsAndTheEmptyPath)
{
    EXPECT_EQ(JsonToString(*NewChangeDocument("$.a.b", JsonValue(7))), R"({"path":"$.a.b","value":7})");
    EXPECT_EQ(JsonToString(*NewChangeDocument("$.a", JsonValue())), R"({"path":"$.a","value":null})");
    EXPECT_EQ(JsonToString(*NewChangeDocument("", JsonValue(true))), R"({"path":"","value":true})");
}

TEST(LogJsonValue, TracesNameEqualsAndCompactText)
{
    JsonDocument empty;
    empty.SetObject();
    JsonDocument numbers;
    ASSERT_TRUE(JsonParse(numbers, R"({"a":[0.1,2]})"));

    quarna_test::StdoutCapture capture;
    LogJsonValue(6, "Mixer: jsConnectionsToDelete", empty);
    LogJsonValue(3, "numbers", numbers);
    LogJsonValue(8, "dropped", numbers);
    const std::string text = capture.Text();

    EXPECT_NE(text.find("Mixer: jsConnectionsToDelete= {}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("numbers= {\"a\":[0.10000000000000001,2]}\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("dropped"), std::string::npos) << text;
    EXPECT_NE(text.find("LogJsonValue.cpp"), std::string::npos) << text;
}

} // namespace
