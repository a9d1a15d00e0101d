// The device state cache, its in-place merge and its growth watch.

#include "StdoutCapture.h"
#include "WideMergeCases.h"

#include "devicelink/remote/CCacheGrowthWatch.h"
#include "devicelink/remote/CRavennaDeviceCache.h"
#include "devicelink/remote/MergeFrom_Parser.h"
#include "json/CJsonMemberIndex.h"
#include "json/Json.h"
#include "json/JsonDepth.h"
#include "json/JsonResizeInPlace.h"

#include <gtest/gtest.h>

using quarna_test::StdoutCapture;

namespace {

const char* const kDeviceTree = R"({"identity":{"name":"DEV"},"sessions":{"sources":[{"id":1,"name":"a"},)"
                                R"({"id":7,"name":"b","streams":[{"x":1}]}],"sinks":[{"id":7,"name":"s"}]},)"
                                R"("x":{"_oem_ui_process_engine":{"y":1}}})";
const char* const kEngineTree = R"({"music":{"mixer":{"strips":[{"id":3,"name":"Vox","gain":0},{"id":4,"name":"Gtr"}]}},)"
                                R"("a":{"_oem_ui_process_engine":{"b":1}}})";

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    EXPECT_TRUE(JsonParse(*document, text)) << text;
    return document;
}

std::string Change(const std::string& path, const std::string& value)
{
    return "{\"path\":\"" + path + "\",\"value\":" + value + "}";
}

void Settings(CRavennaDeviceCache& cache, const std::string& change)
{
    cache.Update("/ravenna/settings", Parse(change));
}

std::string DeviceText(CRavennaDeviceCache& cache)
{
    const SharedJsonDocument copy = cache.CopyDeviceTree();
    return copy ? JsonToString(*copy) : "none";
}

std::string EngineText(CRavennaDeviceCache& cache)
{
    const SharedJsonDocument copy = cache.CopyEngineTree();
    return copy ? JsonToString(*copy) : "none";
}

class RemoteDeviceCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings(cache, Change("$", kDeviceTree));
        Settings(cache, Change("$._oem_ui_process_engine", kEngineTree));
    }

    std::string Device() { return DeviceText(cache); }
    std::string Engine() { return EngineText(cache); }

    CRavennaDeviceCache cache;
};

TEST(RemoteDeviceCache, DeviceTreeIsMadeOnlyByAWholeStateWithIdentityAndSessions)
{
    CRavennaDeviceCache cache;
    Settings(cache, Change("$", R"({"identity":{"name":"DEV"}})"));
    EXPECT_EQ(DeviceText(cache), "none");
    EXPECT_FALSE(cache.HasDeviceTree());
    Settings(cache, Change("$", R"({"identity":{"name":"DEV"},"sessions":{}})"));
    EXPECT_EQ(DeviceText(cache), R"({"identity":{"name":"DEV"},"sessions":{}})");
    // Without both members it is a merge into the tree.
    Settings(cache, Change("$", R"({"identity":{"serial":"1"},"extra":true})"));
    EXPECT_EQ(DeviceText(cache), R"({"identity":{"name":"DEV","serial":"1"},"sessions":{},"extra":true})");
    // With both, the tree is replaced.
    Settings(cache, Change("$", R"({"identity":{"name":"NEW"},"sessions":{"sinks":[]}})"));
    EXPECT_EQ(DeviceText(cache), R"({"identity":{"name":"NEW"},"sessions":{"sinks":[]}})");
    EXPECT_FALSE(cache.HasEngineTree());
    EXPECT_EQ(EngineText(cache), "none");
}

TEST_F(RemoteDeviceCacheTest, EngineChangesMergeIntoTheNodeTheyName)
{
    Settings(cache, Change("$._oem_ui_process_engine.music.mixer.strips[?(@.id==3)][0]", R"({"name":"Lead"})"));
    EXPECT_EQ(Engine(), R"({"music":{"mixer":{"strips":[{"id":3,"name":"Lead","gain":0},{"id":4,"name":"Gtr"}]}},)"
                        R"("a":{"_oem_ui_process_engine":{"b":1}}})");
    const std::string engine = Engine();
    const std::string device = Device();
    Settings(cache, Change("$._oem_ui_process_engine.music.mixer.strips[?(@.id==9)][0]", R"({"name":"None"})"));
    Settings(cache, Change("$._oem_ui_process_engine.music.mixer.strips[?(@.id==3)][0]", "null"));
    Settings(cache, Change("$.identity", "null"));
    EXPECT_EQ(Engine(), engine);
    EXPECT_EQ(Device(), device);
}

TEST_F(RemoteDeviceCacheTest, OnlyTheLeadingEngineRootIsRemovedFromAPath)
{
    Settings(cache, Change("$.x._oem_ui_process_engine.y", "2"));
    Settings(cache, Change("$._oem_ui_process_engine.a._oem_ui_process_engine.b", "5"));
    const SharedJsonDocument device = cache.CopyDeviceTree();
    const SharedJsonDocument engine = cache.CopyEngineTree();
    EXPECT_EQ(JsonToString(*JsonPathFind("$", device.get(), "$.x")), R"({"_oem_ui_process_engine":{"y":2}})");
    EXPECT_EQ(JsonToString(*JsonPathFind("$", engine.get(), "$.a")), R"({"_oem_ui_process_engine":{"b":5}})");
}

struct SessionCase {
    const char* name;
    std::string path;
    const char* value;
    const char* sessions; // the device tree's "sessions" afterwards
};

TEST(RemoteDeviceCache, SessionChanges)
{
    const std::string src = "$.sessions.sources[?(@.id==";
    const std::string sink = "$.sessions.sinks[?(@.id==";
    const SessionCase cases[] = {
        {"merge", src + "7)][0]", R"({"name":"B","on":true})",
         R"({"sources":[{"id":1,"name":"a"},{"id":7,"name":"B","streams":[{"x":1}],"on":true}],"sinks":[{"id":7,"name":"s"}]})"},
        {"append", src + "8)][0]", R"({"id":8,"name":"c"})",
         R"({"sources":[{"id":1,"name":"a"},{"id":7,"name":"b","streams":[{"x":1}]},{"id":8,"name":"c"}],"sinks":[{"id":7,"name":"s"}]})"},
        {"remove", src + "7)][0]", "null",
         R"({"sources":[{"id":1,"name":"a"}],"sinks":[{"id":7,"name":"s"}]})"},
        {"remove missing", src + "9)][0]", "null",
         R"({"sources":[{"id":1,"name":"a"},{"id":7,"name":"b","streams":[{"x":1}]}],"sinks":[{"id":7,"name":"s"}]})"},
        {"stream merges into the session", sink + "7)][0].streams[0]", R"({"address":"239.0.0.1"})",
         R"({"sources":[{"id":1,"name":"a"},{"id":7,"name":"b","streams":[{"x":1}]}],"sinks":[{"id":7,"name":"s","address":"239.0.0.1"}]})"},
        {"deeper path", sink + "7)][0].name", R"("t")",
         R"({"sources":[{"id":1,"name":"a"},{"id":7,"name":"b","streams":[{"x":1}]}],"sinks":[{"id":7,"name":"s"}]})"},
        {"leading zeros", src + "007)][0]", R"({"name":"z"})",
         R"({"sources":[{"id":1,"name":"a"},{"id":7,"name":"z","streams":[{"x":1}]}],"sinks":[{"id":7,"name":"s"}]})"},
        {"largest id", src + "4294967295)][0]", R"({"id":4294967295})",
         R"({"sources":[{"id":1,"name":"a"},{"id":7,"name":"b","streams":[{"x":1}]},{"id":4294967295}],"sinks":[{"id":7,"name":"s"}]})"},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRavennaDeviceCache cache;
        Settings(cache, Change(c.path, c.value));
        Settings(cache, Change("$", kDeviceTree));
        Settings(cache, Change(c.path, c.value));
        const SharedJsonDocument device = cache.CopyDeviceTree();
        EXPECT_EQ(JsonToString(JsonFindMember(*device, "sessions")), c.sessions);
    }
}

TEST_F(RemoteDeviceCacheTest, SessionIdBeyond32BitsIsDroppedAndUpdatesGoOn)
{
    const std::string before = Device();
    StdoutCapture out;
    EXPECT_NO_THROW(Settings(cache, Change("$.sessions.sources[?(@.id==4294967296)][0]", R"({"id":1})")));
    EXPECT_NO_THROW(Settings(cache, Change("$.sessions.sinks[?(@.id==99999999999999999999999)][0]", "null")));
    const std::string text = out.Text();
    EXPECT_EQ(Device(), before);
    EXPECT_NE(text.find("session id too large"), std::string::npos) << text;
    Settings(cache, Change("$.identity", R"({"name":"STILL"})"));
    EXPECT_NE(Device().find("STILL"), std::string::npos);
}

TEST_F(RemoteDeviceCacheTest, WhatIsNotASettingsChangeChangesNothing)
{
    const std::string device = Device();
    const std::string engine = Engine();
    Settings(cache, Change("$._connections", "[1]"));
    Settings(cache, "[" + Change("$.identity", R"({"name":"A"})") + "]");
    Settings(cache, R"({"path":1,"value":{"name":"A"}})");
    Settings(cache, R"({"value":{"name":"A"}})");
    cache.Update("/ravenna/status", Parse(Change("$.identity", R"({"name":"A"})")));
    cache.Update("/ravenna/settings", nullptr);
    EXPECT_EQ(Device(), device);
    EXPECT_EQ(Engine(), engine);
}

TEST_F(RemoteDeviceCacheTest, CopiesAreIndependentAndSessionsAreFoundById)
{
    SharedJsonDocument copy = cache.CopyDeviceTree();
    JsonGetOrAddMember(*copy, "added", copy->GetAllocator()).SetInt(1);
    EXPECT_EQ(Device().find("added"), std::string::npos);
    ASSERT_NE(cache.FindSession("sources", 7), nullptr);
    EXPECT_EQ(JsonReadStdString(JsonFindMember(*cache.FindSession("sources", 7), "name")), "b");
    EXPECT_EQ(cache.FindSession("sinks", 1), nullptr);
}

// --- the merge -------------------------------------------------------------

class MergeTest : public ::testing::Test {
protected:
    std::string Merge(const std::string& source)
    {
        SharedJsonDocument parsed = Parse(source);
        MergeFrom_Parser(*parsed, target, target.GetAllocator());
        return JsonToString(target);
    }

    JsonDocument target;
};

TEST_F(MergeTest, ArraysHideAndReviveTheirElements)
{
    Merge("[9,9,9,9,9]");
    EXPECT_EQ(Merge("[1,2,3]"), "[1,2,3]");
    EXPECT_TRUE(JsonIsHiddenElement(target, 3));
    EXPECT_TRUE(JsonIsHiddenElement(target, 4));
    {
        StdoutCapture out;
        EXPECT_EQ(Merge("[4,5,6,7]"), "[4,5,6,7]");
        EXPECT_EQ(out.Text(), "");
    }
    EXPECT_TRUE(JsonIsHiddenElement(target, 4));
    StdoutCapture out;
    EXPECT_EQ(Merge("[1,2,3,4,5,6]"), "[1,2,3,4,5,6]");
    EXPECT_EQ(out.Text(), "rapidjson: MergeFrom_Parser: index(5) out of range\n");
}

TEST_F(MergeTest, RevivedElementKeepsItsContentForTheMergeThatFollows)
{
    Merge(R"([{"a":1,"b":"long text that lives on the heap"},{"a":2,"b":"x"}])");
    Merge(R"([{"a":1}])");
    EXPECT_EQ(Merge(R"([{"a":1},{"a":3}])"), R"([{"a":1,"b":"long text that lives on the heap"},{"a":3,"b":"x"}])");
}

TEST_F(MergeTest, ANewArrayRevivesNothing)
{
    target.SetInt(5);
    StdoutCapture out;
    EXPECT_EQ(Merge("[1,2]"), "[1,2]");
    EXPECT_EQ(out.Text(), "rapidjson: MergeFrom_Parser: index(0) out of range: 2 elements appended\n");
}

// However many elements a merge appends or finds in conflict, it prints one
// line of each kind, its text cut.
TEST_F(MergeTest, ReportsEachKindOnceWithItsCount)
{
    Merge(R"({"n":[1,2,3],"s":["a","b"]})");
    StdoutCapture out;
    const std::string longText(300, 'x');
    Merge(R"({"n":["p","q","r",[4],[5,6]],"s":[1,2,3],"t":[")" + longText + R"("]})");
    EXPECT_EQ(out.Text(), "rapidjson: MergeFrom_Parser: index(3) out of range: 3 elements appended\n"
                          "rapidjson: UpdateFrom_Parser: source(p) is a string but target is not: 3 values left as "
                          "they were\n"
                          "rapidjson: UpdateFrom_Parser: target(a) is a string but source is not neither a null: 2 "
                          "values left as they were\n");
    EXPECT_EQ(JsonToString(target), R"({"n":[1,2,3,[4],[5,6]],"s":["a","b",3],"t":[")" + longText + R"("]})");

    StdoutCapture cut;
    Merge(R"({"t":[1]})");
    EXPECT_EQ(cut.Text(), "rapidjson: UpdateFrom_Parser: target(" + std::string(128, 'x') +
                              ") is a string but source is not neither a null\n");
}

TEST(JsonResizeInPlace, RevivesOnlyTheMarkedRunFromTheEnd)
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    auto make = [&](std::initializer_list<int> values) {
        JsonValue array(rapidjson::kArrayType);
        JsonReserveArray(array, 8, allocator);
        for (int v : values) {
            JsonValue element(v);
            JsonAppendElement(array, element, allocator);
        }
        return array;
    };

    // Reserved slots were never elements.
    JsonValue reserved = make({});
    JsonResizeInPlace(reserved, 4);
    EXPECT_EQ(reserved.Size(), 0u);

    // An erase leaves a copy of the moved element behind the end, unmarked,
    // which ends the run before the hidden elements after it.
    JsonValue erased = make({1, 2, 3, 4});
    JsonResizeInPlace(erased, 2);
    erased.Erase(erased.Begin());
    JsonResizeInPlace(erased, 4);
    EXPECT_EQ(JsonToString(erased), "[2]");

    // An append takes the first hidden slot; the rest stay revivable.
    JsonValue appended = make({1, 2, 3, 4});
    JsonResizeInPlace(appended, 1);
    JsonValue nine(9);
    JsonAppendElement(appended, nine, allocator);
    JsonResizeInPlace(appended, 8);
    EXPECT_EQ(JsonToString(appended), "[1,9,3,4]");

    // Growth beyond the capacity keeps the hidden elements.
    JsonValue grown = make({1, 2, 3, 4, 5, 6, 7, 8});
    JsonResizeInPlace(grown, 6);
    JsonReserveArray(grown, 32, allocator);
    JsonResizeInPlace(grown, 32);
    EXPECT_EQ(JsonToString(grown), "[1,2,3,4,5,6,7,8]");
}

struct ScalarCase {
    const char* name;
    const char* target;
    const char* source;
    const char* result;
    const char* printed;
};

TEST_F(MergeTest, ScalarsAndObjects)
{
    const ScalarCase cases[] = {
        {"string into number", "5", R"("text")", "5",
         "rapidjson: UpdateFrom_Parser: source(text) is a string but target is not\n"},
        {"number into string", R"("text")", "5", R"("text")",
         "rapidjson: UpdateFrom_Parser: target(text) is a string but source is not neither a null\n"},
        {"null into string", R"("text")", "null", R"("")", ""},
        {"longer string", R"("ab")", R"("a much longer text than before")", R"("a much longer text than before")", ""},
        {"number into object", R"({"a":1})", "2.5", "2.5", ""},
        {"boolean into array", "[1]", "true", "true", ""},
        {"large integer", "0", "18446744073709551615", "18446744073709551615", ""},
        {"object into array", "[1]", R"({"a":1})", R"({"a":1})", ""},
        {"members kept and added", R"({"a":1,"b":{"c":2}})", R"({"b":{"d":3},"e":"f"})",
         R"({"a":1,"b":{"c":2,"d":3},"e":"f"})", ""},
    };
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(c.name);
        SharedJsonDocument start = Parse(c.target);
        target.SetNull();
        JsonCopyFrom(target, *start, target.GetAllocator());
        StdoutCapture out;
        EXPECT_EQ(Merge(c.source), c.result);
        EXPECT_EQ(out.Text(), c.printed);
    }
}

TEST_F(MergeTest, ProhibitedAllocatorReportsCopiesAndNames)
{
    Merge(R"({"a":1})");
    target.GetAllocator().SetProhibited(true);
    StdoutCapture out;
    Merge(R"({"b":{"c":1}})");
    const std::string text = out.Text();
    target.GetAllocator().SetProhibited(false);
    EXPECT_NE(text.find("rapidjson: SetStringRaw(b): error: allocation prohibited\n"), std::string::npos) << text;
    EXPECT_NE(text.find("rapidJson: CopyFrom Allocation is prohibited from this allocator\n"), std::string::npos);
    EXPECT_EQ(JsonToString(target), R"({"a":1,"b":null})");
}

TEST_F(MergeTest, WideObjectsKeepTheirOrderAndEveryRule)
{
    // Narrow changes scan the target, wide ones index it: both must merge alike.
    for (std::size_t width : {3u, 40u}) {
        for (const quarna_test::WideMergeCase& c : quarna_test::WideMergeCases(width)) {
            SCOPED_TRACE(c.name + ", " + std::to_string(width) + " members");
            SharedJsonDocument start = Parse(c.target);
            target.SetNull();
            JsonCopyFrom(target, *start, target.GetAllocator());
            EXPECT_EQ(Merge(c.change), c.expected);
        }
    }
}

TEST_F(MergeTest, WorkGrowsLinearlyWithTheWidthOfTheChange)
{
    const auto probesPerMember = [this](std::size_t width) {
        const quarna_test::WideMergeCase c = quarna_test::WideMixedMerge(width);
        SharedJsonDocument start = Parse(c.target);
        target.SetNull();
        JsonCopyFrom(target, *start, target.GetAllocator());
        SharedJsonDocument change = Parse(c.change);
        const std::uint64_t before = CJsonMemberIndex::ProbeCount();
        MergeFrom_Parser(*change, target, target.GetAllocator());
        EXPECT_EQ(target.MemberCount(), width + width / 2);
        return static_cast<double>(CJsonMemberIndex::ProbeCount() - before) / static_cast<double>(width);
    };
    const double narrow = probesPerMember(1000);
    const double wide = probesPerMember(100000);
    // A scan per member would cost hundreds of probes each at the first
    // width and a hundred times more at the second.
    EXPECT_LT(narrow, 16.0);
    EXPECT_LT(wide, 2 * narrow) << "per member: " << narrow << " at 1000, " << wide << " at 100000";
}

// --- growth ----------------------------------------------------------------

TEST(CCacheGrowthWatch, RebuildsAfterFourfoldGrowthAndNamesTheDocument)
{
    SharedJsonDocument slot = Parse(kDeviceTree);
    ASSERT_EQ(slot->GetAllocator().Capacity(), 65536u);
    CCacheGrowthWatch watch(slot);
    EXPECT_EQ(watch.Threshold(), 262144u);

    // Exactly four times is not beyond it.
    slot->GetAllocator().Malloc(262144 - 65536);
    ASSERT_EQ(slot->GetAllocator().Capacity(), 262144u);
    JsonDocument* before = slot.get();
    watch.Check();
    EXPECT_EQ(slot.get(), before);

    slot->GetAllocator().Malloc(16);
    StdoutCapture out;
    watch.Check();
    const std::string text = out.Text();
    EXPECT_NE(slot.get(), before);
    EXPECT_EQ(JsonToString(*slot), JsonToString(*Parse(kDeviceTree)));
    EXPECT_EQ(slot->GetAllocator().GetTag(), -1);
    EXPECT_EQ(watch.Threshold(), 4 * slot->GetAllocator().Capacity());
    EXPECT_NE(text.find("DEV: Cache document has been reconstructed as it has exceeded 4 times its initial capacity "
                        "of 65536 bytes"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("New capacity = 65536 bytes"), std::string::npos) << text;

    SharedJsonDocument engine = Parse(kEngineTree);
    CCacheGrowthWatch engineWatch(engine);
    engine->GetAllocator().Malloc(262144);
    StdoutCapture engineOut;
    engineWatch.Check();
    const std::string engineText = engineOut.Text();
    EXPECT_NE(engineText.find("QVEN Engine: Cache document has been reconstructed"), std::string::npos)
        << engineText;
}

TEST_F(RemoteDeviceCacheTest, GrowingTreeIsRebuiltWithItsContent)
{
    // Every longer text leaves the old buffer behind in the pool.
    StdoutCapture out;
    for (int i = 1; i <= 40; ++i)
        Settings(cache, Change("$.identity", R"({"blob":")" + std::string(i * 8192, 'x') + "\"}"));
    Settings(cache, Change("$.identity", R"({"blob":")" + std::string(16, 'x') + "\"}"));
    const std::string text = out.Text();
    EXPECT_NE(text.find("DEV: Cache document has been reconstructed as it has exceeded 4 times its initial capacity "
                        "of 65536 bytes"),
              std::string::npos);
    EXPECT_EQ(Device(), R"({"identity":{"name":"DEV","blob":"xxxxxxxxxxxxxxxx"},"sessions":{"sources":[{"id":1,)"
                        R"("name":"a"},{"id":7,"name":"b","streams":[{"x":1}]}],"sinks":[{"id":7,"name":"s"}]},)"
                        R"("x":{"_oem_ui_process_engine":{"y":1}}})");
}

// --- hostile changes --------------------------------------------------------

// `depth` objects nested as {"a":{"a":...{"a":1}...}}, built in place so that
// it may be deeper than any text the parser takes.
JsonValue Nested(unsigned depth, MemoryPoolAllocator& allocator)
{
    JsonValue value(1);
    for (unsigned i = 0; i < depth; ++i) {
        JsonValue outer(rapidjson::kObjectType);
        outer.AddMember("a", value, allocator);
        value = outer;
    }
    return value;
}

SharedJsonDocument NestedChange(const std::string& path, unsigned depth)
{
    SharedJsonDocument change = NewJsonDocument();
    MemoryPoolAllocator& allocator = change->GetAllocator();
    change->SetObject();
    JsonValue text;
    text.SetString(path.data(), static_cast<rapidjson::SizeType>(path.size()), allocator);
    change->AddMember("path", text, allocator);
    change->AddMember("value", Nested(depth, allocator), allocator);
    return change;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Each change is a short document well within the parser's limit, but each
// sets the deepest "a" to another 500 levels: merged without a bound, the
// tree grows without one until copying it overflows the stack.
TEST_F(RemoteDeviceCacheTest, ChangesThatStackDepthStopAtTheParsersLimit)
{
    constexpr unsigned kLevelsPerChange = 500;
    Settings(cache, Change("$", R"({"a":1})"));
    std::string path = "$.a";
    std::string accepted;
    StdoutCapture out;
    for (int i = 0; i < 160; ++i) {
        std::string value;
        for (unsigned level = 0; level < kLevelsPerChange; ++level)
            value += "{\"a\":";
        value += "1" + std::string(kLevelsPerChange, '}');
        Settings(cache, Change(path, value));
        if (i == 0)
            accepted = Device();
        for (unsigned level = 0; level < kLevelsPerChange; ++level)
            path += ".a";
    }
    const std::string text = out.Text();

    const SharedJsonDocument copy = cache.CopyDeviceTree();
    ASSERT_TRUE(copy);
    EXPECT_EQ(JsonNestingDepth(*copy), 1 + kLevelsPerChange);
    EXPECT_EQ(JsonToString(*copy), accepted);
    JsonDocument readBack;
    EXPECT_TRUE(JsonParse(readBack, accepted));
    // The first change too deep is refused; the later ones name a node the
    // tree never got.
    EXPECT_EQ(Count(text, "refused: the tree would nest deeper than 512 levels"), 1u) << text.substr(0, 2000);
}

struct DepthCase {
    const char* name;
    std::string path;
    unsigned level; // where the value lands below "$"
    bool engine;    // in the engine tree
};

// A value that brings its node's branch exactly to the limit is taken; one
// level more is refused with one trace and changes nothing.
TEST(RemoteDeviceCache, DepthIsBoundedWhereverAChangeLands)
{
    const std::string engine = "$._oem_ui_process_engine";
    const DepthCase cases[] = {
        {"device root", "$", 0, false},
        {"device member", "$.identity", 1, false},
        {"engine root", engine, 1, true},
        {"engine member", engine + ".music", 2, true},
        {"engine element", engine + ".music.mixer.strips[?(@.id==3)][0]", 5, true},
        {"engine element's member", engine + ".music.mixer.strips[?(@.id==3)][0].name", 6, true},
        {"session", "$.sessions.sources[?(@.id==7)][0]", 3, false},
        {"session's stream", "$.sessions.sinks[?(@.id==7)][0].streams[0]", 3, false},
        {"new session", "$.sessions.sources[?(@.id==8)][0]", 3, false},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRavennaDeviceCache cache;
        Settings(cache, Change("$", kDeviceTree));
        Settings(cache, Change("$._oem_ui_process_engine", kEngineTree));
        const auto tree = [&] { return c.engine ? EngineText(cache) : DeviceText(cache); };
        const std::string before = tree();

        StdoutCapture out;
        cache.Update("/ravenna/settings", NestedChange(c.path, kJsonMaxDepth - c.level + 1));
        const std::string text = out.Text();
        EXPECT_EQ(tree(), before);
        EXPECT_EQ(Count(text, "refused: the tree would nest deeper than 512 levels"), 1u) << text;

        cache.Update("/ravenna/settings", NestedChange(c.path, kJsonMaxDepth - c.level));
        const SharedJsonDocument copy = c.engine ? cache.CopyEngineTree() : cache.CopyDeviceTree();
        ASSERT_TRUE(copy);
        EXPECT_EQ(JsonNestingDepth(*copy) + (c.engine ? 1 : 0), kJsonMaxDepth);
    }
}

// Trees exactly at the limit, whose deepest value is a number at level 512
// below "$": a plain value may replace it, since the tree stays 512 deep and
// reads back; whatever would nest one level more is refused and changes
// nothing.
TEST(RemoteDeviceCache, APlainValueMayChangeAtTheLimitItself)
{
    struct Case {
        const char* name;
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"number", "7", true},
        {"boolean", "true", true},
        {"empty object", "{}", false},
        {"object", R"({"b":1})", false},
        {"empty array", "[]", false},
        {"array", "[1]", false},
    };
    // "$.deep" holds 511 levels ({"a":...{"a":1}}), the root one more; the
    // engine tree sits one level below "$" and holds 511 levels itself.
    std::string devicePath = "$.deep";
    std::string enginePath = "$._oem_ui_process_engine";
    for (int i = 0; i < 511; ++i)
        devicePath += ".a";
    for (int i = 0; i < 511; ++i)
        enginePath += ".a";
    for (const bool engine : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(engine ? "engine tree, " : "device tree, ") + c.name);
            CRavennaDeviceCache cache;
            SharedJsonDocument device = NewJsonDocument();
            SharedJsonDocument tree = NewJsonDocument();
            ASSERT_TRUE(JsonParse(*device, R"({"identity":{"name":"DEV"},"sessions":{}})"));
            device->AddMember("deep", Nested(511, device->GetAllocator()), device->GetAllocator());
            tree->CopyFrom(Nested(511, tree->GetAllocator()), tree->GetAllocator());
            const auto whole = [](const char* path, SharedJsonDocument value) {
                SharedJsonDocument change = NewJsonDocument();
                MemoryPoolAllocator& allocator = change->GetAllocator();
                change->SetObject();
                change->AddMember("path", rapidjson::StringRef(path), allocator);
                change->AddMember("value", JsonValue(*value, allocator), allocator);
                return change;
            };
            cache.Update("/ravenna/settings", whole("$", device));
            cache.Update("/ravenna/settings", whole("$._oem_ui_process_engine", tree));
            const auto text = [&] { return engine ? EngineText(cache) : DeviceText(cache); };
            const std::string before = text();
            ASSERT_NE(before.find("{\"a\":1}"), std::string::npos) << "the trees were taken";

            StdoutCapture out;
            Settings(cache, Change(engine ? enginePath : devicePath, c.value));
            const std::string printed = out.Text();
            const std::string after = text();
            EXPECT_EQ(after != before, c.taken) << after.substr(after.size() - 40);
            EXPECT_EQ(Count(printed, "refused: the tree would nest deeper than 512 levels"), c.taken ? 0u : 1u)
                << printed;
            if (c.taken) {
                EXPECT_NE(after.find(std::string("{\"a\":") + c.value + "}"), std::string::npos);
            }
            const SharedJsonDocument copy = engine ? cache.CopyEngineTree() : cache.CopyDeviceTree();
            ASSERT_TRUE(copy);
            EXPECT_EQ(JsonNestingDepth(*copy) + (engine ? 1 : 0), kJsonMaxDepth);
            JsonDocument readBack;
            EXPECT_TRUE(JsonParse(readBack, after));
        }
    }
}

// A 4-MB array of numbers under a filter, and one appended by the element:
// each 40-byte change may print one line, never one per element.
TEST_F(RemoteDeviceCacheTest, ChangesOverHugeArraysPrintOneLineEach)
{
    constexpr unsigned kElements = 2'000'000;
    SharedJsonDocument numbers = NewJsonDocument();
    MemoryPoolAllocator& allocator = numbers->GetAllocator();
    numbers->SetObject();
    JsonValue list(rapidjson::kArrayType);
    list.Reserve(kElements, allocator);
    for (unsigned i = 0; i < kElements; ++i)
        list.PushBack(JsonValue(i % 10), allocator);
    numbers->AddMember("path", "$.x", allocator);
    numbers->AddMember("value", list, allocator);

    StdoutCapture out;
    cache.Update("/ravenna/settings", numbers);
    for (int i = 0; i < 20; ++i)
        Settings(cache, Change("$.x[?(@.id==1)][0]", R"({"name":"z"})"));
    const std::string text = out.Text();
    // The cache's growth watch may add its two lines.
    EXPECT_LE(Count(text, "\n"), 23u) << text.substr(0, 2000);
    EXPECT_EQ(Count(text, "rapidjson: MergeFrom_Parser: index(0) out of range: 2000000 elements appended\n"), 1u);
    EXPECT_EQ(Count(text, "not an object [id]: 2000000 elements passed over\n"), 20u);
}

// Sessions are found by "id": a list of elements without one is passed over
// with one line per change.
TEST_F(RemoteDeviceCacheTest, SessionListsWithoutIdsPrintOneLinePerChange)
{
    std::string list = "[";
    for (int i = 0; i < 10'000; ++i)
        list += i == 0 ? "{}" : ",5";
    list += "]";
    Settings(cache, Change("$", R"({"identity":{},"sessions":{"sources":)" + list + "}}"));
    StdoutCapture out;
    Settings(cache, Change("$.sessions.sources[?(@.id==3)][0]", R"({"id":3})"));
    const std::string text = out.Text();
    EXPECT_EQ(Count(text, "\n"), 1u) << text.substr(0, 2000);
    EXPECT_NE(text.find("10000 elements without an \"id\" passed over"), std::string::npos) << text;
    ASSERT_NE(cache.FindSession("sources", 3), nullptr);
}

} // namespace
