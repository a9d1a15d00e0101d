#include "json/Json.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kTree = R"({
  "a": {
    "b": [
      {},
      {"x": "id after x", "id": 21, "id": 22},
      {"id": 3, "x": 7},
      {"id": "s", "x": "text id"},
      {"id": "", "x": "empty id"},
      {"id": 16, "x": 16},
      {"id": 8, "x": 8},
      {"id": 5, "x": 5},
      {"id": -2, "x": -2},
      {"id": 2147483647, "x": "max"},
      {"id": -2147483648, "x": "min"},
      {"id": 4294967296, "x": "beyond 32 bits"},
      {"id": 4.0, "x": "double id"},
      {"id": "7", "x": "text seven"},
      {"x": "no id"},
      {"id": 7, "x": "seven"},
      {"id": 12, "n": null},
      {"id": "a.b", "x": "dotted id"}
    ],
    "n": null,
    "5": "five",
    "arr": [10, 11, 12, 13, 14, 15, 16],
    "Low Cut": 1,
    "nested": {"c": {"d": [[1, 2], [3, {"e": true}]]}}
  },
  "one_non_object": [1, {"id": 9, "v": 9}],
  "id": "root id"
})";

class JsonPathFindTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(JsonParse(m_document, kTree)); }

    // The compact text of what the lookup finds, or "absent".
    std::string Find(const char* prefix, const JsonValue* value, const char* wanted)
    {
        const JsonValue* found = JsonPathFind(prefix, value, wanted);
        return found ? JsonToString(*found) : std::string("absent");
    }
    std::string Find(const char* wanted) { return Find("$", &m_document, wanted); }

    JsonDocument m_document;
};

struct LookupCase {
    const char* path;
    const char* expected;
};

TEST_F(JsonPathFindTest, PlainLookups)
{
    const std::string root = JsonToString(m_document);
    const std::string arrayB = JsonToString(JsonFindMember(JsonFindMember(m_document, "a"), "b"));
    const LookupCase cases[] = {
        // Members, indexes and the walk's end.
        {"$.a.arr[2]", "12"},
        {"$.a.arr[0x2]", "12"},
        {"$.a.arr[6]", "16"},
        {"$.a.arr[7]", "absent"},
        {"$.a.arr[-1]", "absent"},
        {"$.a.arr[4294967298]", "absent"},
        {"$.a.arr.5", "15"},
        {"$.a.5", "\"five\""},
        {"$.a.Low Cut", "1"},
        {"$.a.nested.c.d[1][1].e", "true"},
        {"$.a.nested.c.d[1][1].e.f", "absent"},
        {"$.a.zz", "absent"},
        {"$.zz.yy", "absent"},
        {"$.a.arr.x", "absent"},
        {"$..a...arr[[2]]", "12"},
        // Nulls give no result, wherever they are met.
        {"$.a.n", "absent"},
        {"$.a.n.x", "absent"},
        {"$.a.b[?(@.id==12)][0].n", "absent"},
        // Integer filters with base detection.
        {"$.a.b[?(@.id==3)][0].x", "7"},
        {"$.a.b[?(@.id==0x10)][0].x", "16"},
        {"$.a.b[?(@.id==0X10)][0].x", "16"},
        {"$.a.b[?(@.id==010)][0].x", "8"},
        {"$.a.b[?(@.id==-2)][0].x", "-2"},
        {"$.a.b[?(@.id==-0x2)][0].x", "-2"},
        {"$.a.b[?(@.id==+5)][0].x", "5"},
        {"$.a.b[?(@.id== \t5)][0].x", "5"},
        {"$.a.b[?(@.id==5x)][0].x", "absent"},
        {"$.a.b[?(@.id==08)][0].x", "absent"},
        {"$.a.b[?(@.id==0x)][0].x", "absent"},
        {"$.a.b[?(@.id==-)][0].x", "absent"},
        {"$.a.b[?(@.id==5 )][0].x", "absent"},
        // Ids that do not fit 32 bits name no element: neither saturated
        // to the limit nor wrapped around to a small number.
        {"$.a.b[?(@.id==2147483647)][0].x", "\"max\""},
        {"$.a.b[?(@.id==-2147483648)][0].x", "\"min\""},
        {"$.a.b[?(@.id==2147483648)][0].x", "absent"},
        {"$.a.b[?(@.id==-2147483649)][0].x", "absent"},
        {"$.a.b[?(@.id==0x80000000)][0].x", "absent"},
        {"$.a.b[?(@.id==4294967296)][0].x", "absent"},
        {"$.a.b[?(@.id==4294967299)][0].x", "absent"},
        {"$.a.b[?(@.id==99999999999999999999999)][0].x", "absent"},
        // A number matches integer ids only; a quoted text string ids only.
        {"$.a.b[?(@.id==4)][0].x", "absent"},
        {"$.a.b[?(@.id==7)][0].x", "\"seven\""},
        {"$.a.b[?(@.id==\"7\")][0].x", "\"text seven\""},
        {"$.a.b[?(@.id=='7')][0].x", "\"text seven\""},
        {"$.a.b[?(@.id==\"s\")][0].x", "\"text id\""},
        {"$.a.b[?(@.id=='s')][0].x", "\"text id\""},
        {"$.a.b[?(@.id==\"3\")][0].x", "absent"},
        {"$.a.b[?(@.id==\"\")][0].x", "\"empty id\""},
        {"$.a.b[?(@.id==\")][0].x", "\"empty id\""},
        {"$.a.b[?(@.id==99)][0].x", "absent"},
        {"$.a.b[?(@.id==21)][0].x", "\"id after x\""},
        {"$.a.b[?(@.id==22)][0].x", "absent"},
        // The token after a filter is skipped unread, whatever it is.
        {"$.a.b[?(@.id==3)]", "{\"id\":3,\"x\":7}"},
        {"$.a.b[?(@.id==3)][3]", "{\"id\":3,\"x\":7}"},
        {"$.a.b[?(@.id==3)][3].x", "7"},
        {"$.a.b[?(@.id==3)].x", "{\"id\":3,\"x\":7}"},
        // A filter applies to arrays only.
        {"$.a[?(@.id==3)][0]", "absent"},
        // "id" always opens a filter: such a member cannot be addressed.
        {"$.id", root.c_str()},
        {"$.a.b.id", arrayB.c_str()},
        // Separators split quoted texts and blanks around "==" spoil a filter.
        {"$.a.b[?(@.id==\"a.b\")][0].x", "absent"},
        {"$.a.b[?(@.id == 3)][0].x", "absent"},
    };
    for (const LookupCase& c : cases) {
        const std::string expected = c.expected;
        EXPECT_EQ(Find(c.path), expected) << c.path;
    }
}

TEST_F(JsonPathFindTest, WholeValueAndPrefixMismatch)
{
    EXPECT_EQ(JsonPathFind("$", &m_document, "$"), &m_document);
    EXPECT_EQ(JsonPathFind("$.a", JsonPathFind("$", &m_document, "$.a"), "$.a.5"),
              JsonPathFind("$", &m_document, "$.a.5"));

    const JsonValue null;
    EXPECT_EQ(JsonPathFind("$", &null, "$"), nullptr);
    EXPECT_EQ(JsonPathFind("$", static_cast<const JsonValue*>(nullptr), "$"), nullptr);
    EXPECT_EQ(Find("$.a.b", &m_document, "$.a"), "absent");
    EXPECT_EQ(Find("$.b", &m_document, "$.a.arr"), "absent");
    EXPECT_EQ(Find("#", &m_document, "$"), "absent");
    // The prefix is compared byte for byte; "$" is no separator.
    EXPECT_EQ(Find("", &m_document, "$.a.5"), "absent");
    EXPECT_EQ(Find("", &m_document, ".a.5"), "\"five\"");
}

TEST_F(JsonPathFindTest, ChangeFiltering)
{
    JsonDocument change;
    ASSERT_TRUE(JsonParse(change, R"({"path": "$.a.b[?(@.id==3)][0]", "value": {"x": 1, "y": {"z": 2}, "c": {"d": 4}}})"));
    const char* path = "$.a.b[?(@.id==3)][0]";
    const JsonValue* value = &JsonFindMember(change, "value");

    EXPECT_EQ(Find(path, value, "$.a.b[?(@.id==3)][0].y.z"), "2");
    EXPECT_EQ(JsonPathFind(path, value, path), value);
    EXPECT_EQ(Find(path, value, "$.a.b[?(@.id==3)][0].w"), "absent");
    EXPECT_EQ(Find(path, value, "$.a.b[?(@.id==4)][0].x"), "absent");
    EXPECT_EQ(Find(path, value, "$.a.b"), "absent");
    // No boundary test: a prefix ending inside a member name goes on with
    // the rest of that name.
    EXPECT_EQ(Find("$.a.b", value, "$.a.bc.d"), "4");
}

TEST_F(JsonPathFindTest, NonObjectElementsAreReportedAndPassedOver)
{
    quarna_test::StdoutCapture capture;
    const JsonValue* found = JsonPathFind("$", &m_document, "$.one_non_object[?(@.id==9)][0].v");
    const std::string printed = capture.Text();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(JsonToString(*found), "9");
    EXPECT_EQ(printed, "not an object [id]\n");
}

// One line per lookup however many elements it passes over, in any number
// of filters.
TEST(JsonPathFind, ManyNonObjectElementsPrintOneLine)
{
    JsonDocument document(rapidjson::kObjectType);
    MemoryPoolAllocator& allocator = document.GetAllocator();
    constexpr unsigned kElements = 2'000'000;
    JsonValue numbers(rapidjson::kArrayType);
    numbers.Reserve(kElements, allocator);
    for (unsigned i = 0; i < kElements; ++i)
        numbers.PushBack(JsonValue(i), allocator);
    JsonValue inner(rapidjson::kArrayType);
    inner.PushBack(JsonValue(true), allocator);
    JsonValue last(rapidjson::kObjectType);
    last.AddMember("id", JsonValue(1), allocator);
    last.AddMember("y", inner, allocator);
    numbers.PushBack(last, allocator);
    document.AddMember("x", numbers, allocator);

    quarna_test::StdoutCapture capture;
    EXPECT_EQ(JsonPathFind("$", &document, "$.x[?(@.id==2)][0]"), nullptr);
    EXPECT_EQ(capture.Text(), "not an object [id]: 2000000 elements passed over\n");
    quarna_test::StdoutCapture both;
    const JsonValue* found = JsonPathFind("$", &document, "$.x[?(@.id==1)][0].y[?(@.id==1)][0]");
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(both.Text(), "not an object [id]: 2000001 elements passed over\n");
}

TEST_F(JsonPathFindTest, LevelsCountEachStepAndFilterTaken)
{
    const struct {
        const char* path;
        unsigned levels;
    } cases[] = {
        {"$", 0},
        {"$.a", 1},
        {"$.a.b[?(@.id==3)][0]", 3},
        {"$.a.b[?(@.id==3)][0].x", 4},
        {"$.a.b[?(@.id=='s')][0].x", 4},
        {"$.a.nested.c.d[1][1].e", 7},
        {"$.a.arr[2]", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        unsigned levels = 99;
        ASSERT_NE(JsonPathFind("$", &m_document, c.path, levels), nullptr);
        EXPECT_EQ(levels, c.levels);
    }
    unsigned levels = 99;
    const JsonValue* value = JsonPathFind("$", &m_document, "$.a.nested");
    ASSERT_NE(JsonPathFind("$.a.nested", value, "$.a.nested.c.d", levels), nullptr);
    EXPECT_EQ(levels, 2u);
}

TEST(JsonNestingDepth, CountsContainersAndStopsPastTheLimit)
{
    const struct {
        const char* text;
        unsigned depth;
    } cases[] = {
        {"1", 0}, {"{}", 1}, {"[]", 1}, {R"({"a":[1]})", 2}, {R"([[],[[{"b":{}}]],3])", 5}, {R"({"a":{},"b":[[]]})", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JsonDocument document;
        ASSERT_TRUE(JsonParse(document, c.text));
        EXPECT_EQ(JsonNestingDepth(document), c.depth);
        EXPECT_EQ(JsonNestingDepth(document, c.depth), c.depth);
        if (c.depth > 0) {
            EXPECT_EQ(JsonNestingDepth(document, c.depth - 1), c.depth);
        }
    }

    // Far deeper than the parser admits, built in place: measured without
    // recursion.
    JsonDocument deep;
    MemoryPoolAllocator& allocator = deep.GetAllocator();
    JsonValue value(rapidjson::kArrayType);
    for (int i = 0; i < 200'000; ++i) {
        JsonValue outer(rapidjson::kArrayType);
        outer.PushBack(value, allocator);
        value = outer;
    }
    EXPECT_EQ(JsonNestingDepth(value), kJsonMaxDepth + 1);
    EXPECT_EQ(JsonNestingDepth(value, 300'000), 200'001u);
}

TEST_F(JsonPathFindTest, MissesPrintNothing)
{
    quarna_test::StdoutCapture capture;
    EXPECT_EQ(Find("$.a.zz.y"), "absent");
    EXPECT_EQ(Find("$.a.b[?(@.id==99)][0]"), "absent");
    EXPECT_EQ(Find("$.a.5.x[3]"), "absent");
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(JsonPathFindTest, WritableVariantPointsIntoTheDocumentAndAllocatesNothing)
{
    const std::size_t used = m_document.GetAllocator().Size();
    JsonValue* x = JsonPathFind("$", &m_document, "$.a.b[?(@.id==0x10)][0].x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x, JsonPathFind("$", static_cast<const JsonValue*>(&m_document), "$.a.b[?(@.id==16)][0].x"));
    EXPECT_EQ(JsonPathFind("$", &m_document, "$.a.b[?(@.id==404)][0].x"), nullptr);
    EXPECT_EQ(m_document.GetAllocator().Size(), used);

    x->SetInt(17);
    EXPECT_EQ(Find("$.a.b[?(@.id==16)][0].x"), "17");
}

// The parser stores short names in place; names may also refer to constant
// text or be copied to the heap, and a name may begin like "id".
TEST(JsonPathFindNames, AreReadHoweverTheyAreStored)
{
    JsonDocument doc;
    ASSERT_TRUE(JsonParse(doc, R"({"list": [{"idx": 1, "id": 2, "x": "after idx"}, {"i": 1, "x": "i"}]})"));
    auto& allocator = doc.GetAllocator();
    JsonValue& list = doc["list"];
    for (int i = 3; i < 5; ++i) {
        JsonValue element(rapidjson::kObjectType);
        element.AddMember(rapidjson::StringRef("id"), JsonValue(i), allocator);
        JsonValue longName("a member name too long to be kept in place", allocator);
        element.AddMember(longName, JsonValue(i * 10), allocator);
        list.PushBack(element, allocator);
    }
    JsonValue last(rapidjson::kObjectType);
    JsonValue first("a name as long as another one", allocator);
    JsonValue id("id", allocator);
    last.AddMember(first, JsonValue(0), allocator);
    last.AddMember(id, JsonValue(5), allocator);
    list.PushBack(last, allocator);

    const LookupCase cases[] = {
        {"$.list[?(@.id==1)][0].x", "absent"},
        {"$.list[?(@.id==2)][0].x", "\"after idx\""},
        {"$.list[?(@.id==4)][0].a member name too long to be kept in place", "40"},
        {"$.list[?(@.id==5)][0].a name as long as another one", "0"},
        {"$.list[2].a member name too long to be kept in place", "30"},
    };
    for (const LookupCase& c : cases) {
        const JsonValue* found = JsonPathFind("$", &doc, c.path);
        EXPECT_EQ(found ? JsonToString(*found) : std::string("absent"), c.expected) << c.path;
    }
}

// Names are compared a word at a time against the path's bytes: lengths
// around the word size and the in-place limit of 13, names that differ only
// in their last character, and tokens at the very end of short and long
// paths, where no byte past the path may be read.
TEST(JsonPathFindNames, LengthsAroundTheWordAndInPlaceLimits)
{
    JsonDocument doc;
    ASSERT_TRUE(JsonParse(doc, R"({"abcdefg": 7, "abcdefgh": 8, "abcdefghi": 9, "abcdefghijkl": 12,
                                 "abcdefghijklm": 13, "abcdefghijklmn": 14, "abcdefghijklmx": "x14",
                                 "abcdefghijklmnopqrstuvwxyz": 26, "q": {"r": 1}})"));
    const LookupCase cases[] = {
        {"$.abcdefg", "7"},
        {"$.abcdefgh", "8"},
        {"$.abcdefghi", "9"},
        {"$.abcdefghijkl", "12"},
        {"$.abcdefghijklm", "13"},
        {"$.abcdefghijklmn", "14"},
        {"$.abcdefghijklmx", "\"x14\""},
        {"$.abcdefghijklmnopqrstuvwxyz", "26"},
        {"$.abcdefghijklmnopqrstuvwxyy", "absent"},
        {"$.abcdefghij", "absent"},
        {"$.abcdefghijklmo", "absent"},
        {"$.abcdefgi", "absent"},
        {"$.abcdefgx", "absent"},
        {"$.q.r", "1"},
        {"$.q.s", "absent"},
        {"q.r", "1"},
        {"$.abcdefghijklm.x", "absent"},
    };
    for (const LookupCase& c : cases) {
        // The path is copied to a buffer of its own size, so that reading
        // past its end would show under the address sanitizer.
        const std::string path(c.path);
        const auto bytes = std::make_unique<char[]>(path.size());
        std::memcpy(bytes.get(), path.data(), path.size());
        const std::string_view view(bytes.get(), path.size());
        const char* prefix = path.front() == '$' ? "$" : "";
        const JsonValue* found = JsonPathFind(prefix, &doc, view);
        EXPECT_EQ(found ? JsonToString(*found) : std::string("absent"), c.expected) << c.path;
    }
}

// The usual filter syntax is passed over in one piece; the same tokens
// spelled otherwise, or cut short, must give what splitting them gives.
TEST_F(JsonPathFindTest, FilterSyntaxSpelledOtherwise)
{
    const std::string arrayB = JsonToString(JsonFindMember(JsonFindMember(m_document, "a"), "b"));
    const LookupCase cases[] = {
        {"$.a.b[?(@.id==3)][0].x", "7"},
        {"$.a.b.id.3.0.x", "7"},
        {"$.a.b[?(@.id==3)]]].x", "{\"id\":3,\"x\":7}"},
        {"$.a.b[?(@.id==3)][0]", "{\"id\":3,\"x\":7}"},
        {"$.a.b[?(@.id==3)][0", "{\"id\":3,\"x\":7}"},
        {"$.a.b[?(@.id==3)][", "{\"id\":3,\"x\":7}"},
        {"$.a.b[?(@.id==", arrayB.c_str()},
        {"$.a.b[?(@.id=", arrayB.c_str()},
        {"$.a.b[?(@.id==[3])][0].x", "7"},
        {"$.a.b[?(@.idx==3)][0].x", "absent"},
        {"$.a.b[?(@.id==3)][0][0].x", "absent"},
    };
    for (const LookupCase& c : cases) {
        const std::string expected = c.expected;
        EXPECT_EQ(Find(c.path), expected) << c.path;
    }
}

// The id scan decides most elements from their raw words; every other
// layout must still be read the general way: ids stored elsewhere than
// first, as constant text or with stale bytes, as other number types,
// objects emptied by removal whose storage still holds an old "id", and
// long collections where the match sits at each place of the scan's
// groups of four.
TEST(JsonPathFindIdScan, AgreesWithTheGeneralRulesForEveryLayout)
{
    JsonDocument doc;
    ASSERT_TRUE(JsonParse(doc, R"({"list": [
        {"id": 1, "x": "first"},
        {"x": "id second", "id": 2},
        {"id": -3, "x": "negative"},
        {"id": 4.0, "x": "double"},
        {"id": 4, "x": "four"},
        {"id": 5, "x": "removed"},
        {"id": 6, "x": "emptied"},
        {"id": 4294967303, "x": "wide"},
        {"id": 7, "x": "seven"}
    ]})"));
    auto& allocator = doc.GetAllocator();
    JsonValue& list = doc["list"];
    // Emptied objects whose first slot still holds an "id": 5 and 6 are
    // absent now.
    list[5].RemoveMember("x");
    list[5].RemoveMember("id");
    list[6].RemoveAllMembers();
    JsonValue constId(rapidjson::kObjectType);
    constId.AddMember(rapidjson::StringRef("id"), JsonValue(8), allocator);
    constId.AddMember("x", "const name", allocator);
    list.PushBack(constId, allocator);
    // An in-place "id" whose bytes past its end still hold an older text.
    JsonValue staleId(rapidjson::kObjectType);
    JsonValue staleName("idxxxxxx", allocator);
    staleName.SetString("id", 2, allocator);
    staleId.AddMember(staleName, JsonValue(9), allocator);
    staleId.AddMember("x", "stale bytes", allocator);
    list.PushBack(staleId, allocator);
    JsonValue int64Id(rapidjson::kObjectType);
    int64Id.AddMember("id", JsonValue(std::int64_t{10}), allocator);
    int64Id.AddMember("x", "int64", allocator);
    list.PushBack(int64Id, allocator);
    JsonValue emptyObject(rapidjson::kObjectType);
    list.PushBack(emptyObject, allocator);
    JsonValue uintId(rapidjson::kObjectType);
    uintId.AddMember("id", JsonValue(11u), allocator);
    uintId.AddMember("x", "uint", allocator);
    list.PushBack(uintId, allocator);

    const LookupCase cases[] = {
        {"$.list[?(@.id==1)][0].x", "\"first\""},
        {"$.list[?(@.id==2)][0].x", "\"id second\""},
        {"$.list[?(@.id==-3)][0].x", "\"negative\""},
        {"$.list[?(@.id==3)][0].x", "absent"},
        {"$.list[?(@.id==4)][0].x", "\"four\""},
        {"$.list[?(@.id==5)][0]", "absent"},
        {"$.list[?(@.id==6)][0]", "absent"},
        {"$.list[?(@.id==7)][0].x", "\"seven\""},
        {"$.list[?(@.id==8)][0].x", "\"const name\""},
        {"$.list[?(@.id==9)][0].x", "\"stale bytes\""},
        {"$.list[?(@.id==10)][0].x", "\"int64\""},
        {"$.list[?(@.id==11)][0].x", "\"uint\""},
        {"$.list[?(@.id==12)][0]", "absent"},
    };
    for (const LookupCase& c : cases) {
        const JsonValue* found = JsonPathFind("$", &doc, c.path);
        EXPECT_EQ(found ? JsonToString(*found) : std::string("absent"), c.expected) << c.path;
    }

    // Every position in a longer collection, first match winning over a
    // later duplicate.
    JsonDocument many;
    std::string text = R"({"v": [)";
    constexpr int kCount = 23;
    for (int i = 0; i < kCount; ++i)
        text += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i * 3) + R"(, "at": )" + std::to_string(i) + "}";
    text += R"(, {"id": 0, "at": "duplicate"}]})";
    ASSERT_TRUE(JsonParse(many, text));
    for (int i = 0; i < kCount; ++i) {
        const std::string path = "$.v[?(@.id==" + std::to_string(i * 3) + ")][0].at";
        const JsonValue* found = JsonPathFind("$", &many, path);
        ASSERT_NE(found, nullptr) << path;
        EXPECT_EQ(JsonToString(*found), std::to_string(i)) << path;
        const std::string missing = "$.v[?(@.id==" + std::to_string(i * 3 + 1) + ")][0].at";
        EXPECT_EQ(JsonPathFind("$", &many, missing), nullptr) << missing;
    }
}

TEST(PathParseInt32, AcceptsWholeNumbersThatFit)
{
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},          {"42", true, 42},         {"-42", true, -42},
        {"+7", true, 7},         {" \t\n\v\f\r7", true, 7}, {"0x1f", true, 31},
        {"0XFF", true, 255},     {"017", true, 15},        {"-017", true, -15},
        {"00", true, 0},         {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},            {"0x7fffffff", true, 2147483647},
        {"-0x80000000", true, -2147483647 - 1},            {"000000000000000000012", true, 10},
        {"", false, 0},          {" ", false, 0},          {"-", false, 0},
        {"+-1", false, 0},       {"- 1", false, 0},        {"1 ", false, 0},
        {"0x", false, 0},        {"0xg", false, 0},        {"09", false, 0},
        {"1e3", false, 0},       {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"0x100000000", false, 0}, {"4294967295", false, 0}, {"18446744073709551617", false, 0},
        {"040000000000", false, 0},
    };
    for (const auto& c : cases) {
        int value = 12345;
        EXPECT_EQ(PathParseInt32(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(PathStartsWith, CutsThePrefixAndOneDot)
{
    const struct {
        const char* path;
        const char* prefix;
        bool starts;
        const char* rest;
    } cases[] = {
        {"$.a.b.c", "$.a.b", true, "c"},
        {"$.a.bc", "$.a.b", true, "c"},
        {"$.a.b", "$.a.b", true, ""},
        {"$.a..c", "$.a", true, ".c"},
        {"$.a[0].x", "$.a", true, "[0].x"},
        {"$.a", "", true, "$.a"},
        {"$.a", "$.a.b", false, "untouched"},
        {"$.x.b", "$.a", false, "untouched"},
    };
    for (const auto& c : cases) {
        std::string_view rest = "untouched";
        EXPECT_EQ(PathStartsWith(c.path, c.prefix, rest), c.starts) << c.path << " / " << c.prefix;
        EXPECT_EQ(rest, c.rest) << c.path << " / " << c.prefix;
    }
}

TEST(PathRemainder, CutsWithoutComparing)
{
    EXPECT_EQ(PathRemainder("preamp", "preamp.gain"), "gain");
    EXPECT_EQ(PathRemainder("eq", "eq[0].freq"), "[0].freq");
    EXPECT_EQ(PathRemainder("eq", "xy.z"), "z");
    EXPECT_EQ(PathRemainder("dynamics", "dynamics"), "");
    EXPECT_EQ(PathRemainder("dynamics", "dyn"), "");
}

} // namespace
