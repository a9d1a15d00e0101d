#include "mixer/MixerJson.h"

#include "json/Json.h"

#include <gtest/gtest.h>

namespace {

namespace mixer = oem_ui_process::music_engine;

TEST(PublishList, AppendsCopiesOfChangesInOrder)
{
    const SharedJsonDocument list = mixer::NewPublishList();
    ASSERT_TRUE(list);
    EXPECT_EQ(JsonToString(*list), "[]");
    {
        JsonDocument source;
        ASSERT_TRUE(JsonParse(source, R"({"name":"Drums","flags":[true,false]})"));
        mixer::AppendChange(list, "$.a.groups[?(@.id==2)][0]", source);
        mixer::AppendChange(list, "$.a.groups[?(@.id==2)][0].collapsed_on_bus[1]", source["flags"][0]);
    }
    // The source document is gone: the list holds copies.
    EXPECT_EQ(JsonToString(*list), R"([{"path":"$.a.groups[?(@.id==2)][0]","value":{"name":"Drums",)"
                                   R"("flags":[true,false]}},)"
                                   R"({"path":"$.a.groups[?(@.id==2)][0].collapsed_on_bus[1]","value":true}])");
}

TEST(PublishList, EmptyHandleAndOtherRootsPublishNothing)
{
    const JsonValue value(5);
    mixer::AppendChange(nullptr, "$.x", value);

    const SharedJsonDocument fresh = NewJsonDocument();
    mixer::AppendChange(fresh, "$.x", value);
    EXPECT_EQ(JsonToString(*fresh), R"([{"path":"$.x","value":5}])") << "a null root becomes the list";

    const SharedJsonDocument object = NewJsonDocument();
    object->SetObject();
    mixer::AppendChange(object, "$.x", value);
    EXPECT_EQ(JsonToString(*object), "{}");
}

} // namespace
