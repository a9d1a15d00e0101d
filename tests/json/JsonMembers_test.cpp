#include "json/ChangeDocument.h"
#include "json/FixedCapacityString.h"
#include "json/Json.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fcs = fixed_capacity_string;

std::string Text(const JsonValue& v)
{
    return std::string(v.GetString(), v.GetStringLength());
}

TEST(JsonMembers, LookupsAndTheirDiagnostics)
{
    JsonDocument doc;
    ASSERT_TRUE(JsonParse(doc, R"({"a": 1, "ab": 2, "a": 3})"));

    quarna_test::StdoutCapture capture;
    EXPECT_EQ(JsonFindMember(doc, "a").GetInt(), 1) << "the first match wins";
    EXPECT_EQ(JsonFindMember(doc, std::string("ab")).GetInt(), 2);
    const JsonValue& missing1 = JsonFindMember(doc, "zz");
    const JsonValue& missing2 = JsonFindMember(doc, "yy");
    EXPECT_TRUE(missing1.IsNull());
    EXPECT_EQ(&missing1, &missing2) << "one shared null";
    EXPECT_EQ(&missing1, &JsonSharedNull());

    JsonValue array(rapidjson::kArrayType);
    EXPECT_FALSE(JsonHasMember(array, "x"));
    EXPECT_TRUE(JsonHasMember(doc, "ab"));
    EXPECT_FALSE(JsonHasMember(doc, "b"));
    EXPECT_EQ(JsonLocateMember(array, "y"), nullptr);
    EXPECT_EQ(capture.Text(), "rapidJson: member zz not found; please fix it!\n"
                              "rapidJson: member yy not found; please fix it!\n"
                              "not an object [x]\n"
                              "not an object [y]\n");
}

TEST(JsonMembers, GetOrAddAndAddHelpers)
{
    JsonDocument doc;
    auto& a = doc.GetAllocator();
    doc.SetInt(5);
    JsonValue& member = JsonGetOrAddMember(doc, "name", a);
    EXPECT_TRUE(member.IsNull());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.MemberCount(), 1u);
    member.SetInt(7);
    EXPECT_EQ(&JsonGetOrAddMember(doc, "name", a), &member);

    std::string key = "copied";
    JsonGetOrAddMemberCopy(doc, key, a).SetBool(true);
    key = "changed";
    EXPECT_TRUE(JsonFindMember(doc, "copied").GetBool()) << "the name was copied";

    JsonAddStringMember(doc, "label", "Main", a, 64);
    JsonAddIntMember(doc, "count", -3, a);
    JsonAddBoolMember(doc, "on", false, a);
    JsonAddStringMember(doc, "label", "Second", a);
    EXPECT_EQ(JsonToString(doc), R"({"name":7,"copied":true,"label":"Main","count":-3,"on":false,"label":"Second"})");
    EXPECT_EQ(fcs::Capacity(JsonFindMember(doc, "label")), 65u);

    // A rename within the reserved room does not touch the allocator.
    const std::size_t used = a.Size();
    JsonValue& label = JsonLocateMember(doc, "label")->value;
    UpdateString(label, "A much longer channel name", 26, nullptr);
    EXPECT_EQ(Text(label), "A much longer channel name");
    EXPECT_EQ(a.Size(), used);
}

TEST(JsonMembers, Conversions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        JsonValue value;
        bool asBool;
        double asDouble;
    } cases[] = {
        {JsonValue(), false, 0.0},
        {JsonValue(true), true, 0.0},
        {JsonValue(0.0), false, 0.0},
        {JsonValue(-2.5), true, -2.5},
        {JsonValue(0), false, 0.0},
        {JsonValue(-7), true, -7.0},
        {JsonValue(4000000000u), true, 4000000000.0},
        {JsonValue(std::int64_t{-5000000000}), true, -5000000000.0},
        {JsonValue(std::uint64_t{1} << 63), true, 9223372036854775808.0},
        {JsonValue(rapidjson::StringRef("1")), false, 0.0},
        {JsonValue(rapidjson::kObjectType), false, 0.0},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(JsonToBool(cases[i].value), cases[i].asBool) << i;
        EXPECT_EQ(JsonToDouble(cases[i].value), cases[i].asDouble) << i;
    }
    EXPECT_TRUE(JsonToBool(JsonValue(nan)));
}

TEST(JsonReads, NeverAssertAndKeepRanges)
{
    JsonDocument doc;
    ASSERT_TRUE(JsonParse(doc, R"([null, true, "5", 7, -7, 2147483648, 4294967296, -2147483649,
                                  12.9, -12.9, 1e300, 18446744073709551615, [], {}])"));
    const struct {
        std::int32_t i32;
        std::uint32_t u32;
        std::int64_t i64;
    } expected[] = {
        {0, 0, 0},                                 // null
        {0, 0, 0},                                 // true
        {0, 0, 0},                                 // "5"
        {7, 7, 7},                                 //
        {-7, 0, -7},                               //
        {0, 2147483648u, 2147483648},              // beyond int32
        {0, 0, 4294967296},                        // beyond uint32
        {0, 0, -2147483649},                       //
        {12, 12, 12},                              // doubles truncate
        {-12, 0, -12},                             //
        {0, 0, 0},                                 // out of every range
        {0, 0, 0},                                 // beyond int64
        {0, 0, 0},                                 // []
        {0, 0, 0},                                 // {}
    };
    ASSERT_EQ(doc.Size(), std::size(expected));
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        EXPECT_EQ(JsonReadInt32(doc[i]), expected[i].i32) << i;
        EXPECT_EQ(JsonReadUint32(doc[i]), expected[i].u32) << i;
        EXPECT_EQ(JsonReadInt64(doc[i]), expected[i].i64) << i;
    }
    EXPECT_EQ(JsonReadString(doc[2]), "5");
    EXPECT_EQ(JsonReadString(doc[3]), "");
    EXPECT_TRUE(JsonReadBool(doc[1]));
    EXPECT_FALSE(JsonReadBool(doc[3]));
    EXPECT_EQ(JsonReadDouble(doc[4]), -7.0);
    EXPECT_EQ(JsonReadDouble(doc[2]), 0.0);

    std::int32_t out = 99;
    EXPECT_FALSE(JsonTryReadInt32(doc[5], out));
    EXPECT_EQ(out, 99);
    EXPECT_TRUE(JsonTryReadInt32(doc[0 + 4], out));
    EXPECT_EQ(out, -7);
}

TEST(FixedCapacityString, LayoutIsSound)
{
    EXPECT_TRUE(fcs::FixedCapacityLayoutIsSound());
}

TEST(FixedCapacityString, CapacitySequence)
{
    JsonDocument doc;
    auto& a = doc.GetAllocator();
    JsonValue v;
    SetStringRaw(v, "abc", 3, &a, 10);
    EXPECT_EQ(fcs::Capacity(v), 11u);
    EXPECT_EQ(Text(v), "abc");

    const std::string twenty = "01234567890123456789";
    SetStringRaw(v, twenty.data(), twenty.size(), &a, 10);
    EXPECT_EQ(fcs::Capacity(v), 21u);
    EXPECT_EQ(Text(v), twenty);

    const std::string thirty = twenty + "ABCDEFGHIJ";
    quarna_test::StdoutCapture capture;
    SetStringRaw(v, thirty.data(), thirty.size(), nullptr, 0);
    EXPECT_EQ(capture.Text(), "rapidjson: SetStringRaw: fixed string too small\n");
    EXPECT_EQ(Text(v), twenty);
    EXPECT_EQ(fcs::Capacity(v), 21u);

    // Shorter texts never shrink the buffer and never allocate.
    const std::size_t used = a.Size();
    SetStringRaw(v, "x", 1, &a, 0);
    EXPECT_EQ(Text(v), "x");
    EXPECT_EQ(fcs::Capacity(v), 21u);
    EXPECT_EQ(a.Size(), used);
}

TEST(FixedCapacityString, RefusalsAndEmptyText)
{
    JsonDocument doc;
    auto& a = doc.GetAllocator();
    JsonValue v;
    quarna_test::StdoutCapture capture;
    SetStringRaw(v, "hello", 5, &a, 0);
    EXPECT_TRUE(v.IsNull());
    SetStringRaw(v, "hello", 5, nullptr, 8);
    EXPECT_TRUE(v.IsNull());
    JsonValue number(42);
    UpdateString(number, "text", 4, &a);
    EXPECT_EQ(number.GetInt(), 42);
    JsonValue constant(rapidjson::StringRef("const"));
    UpdateString(constant, "text", 4, &a);
    EXPECT_EQ(Text(constant), "const");
    const std::string out = capture.Text();
    EXPECT_NE(out.find("rapidjson: SetStringRaw(hello): error: allocator("), std::string::npos) << out;
    EXPECT_NE(out.find("missing or max_length(0) == 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("missing or max_length(8) == 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("rapidjson::UpdateString: (text) not a string or fixed length(0) is null\n"), std::string::npos);

    SetStringRaw(v, "", 0, &a, 0);
    ASSERT_TRUE(v.IsString());
    EXPECT_EQ(v.GetStringLength(), 0u);
    EXPECT_EQ(fcs::Capacity(v), 1u);
}

TEST(FixedCapacityString, ProhibitedAllocator)
{
    JsonDocument doc;
    auto& a = doc.GetAllocator();
    JsonValue fixed;
    SetStringRaw(fixed, "abc", 3, &a, 10);
    a.SetProhibited(true);

    quarna_test::StdoutCapture capture;
    JsonValue v;
    SetString(v, "new", 3, a, 10);
    EXPECT_TRUE(v.IsNull());
    // Rewriting within the capacity needs no allocation, so nothing is reported.
    SetStringRaw(fixed, "defg", 4, &a, 10);
    EXPECT_EQ(Text(fixed), "defg");
    EXPECT_EQ(capture.Text(), "rapidJson: SetString(new): Allocation is Prohibited\n");

    quarna_test::StdoutCapture second;
    SetStringRaw(v, "new", 3, &a, 10);
    const std::string out = second.Text();
    EXPECT_EQ(out.rfind("rapidjson: SetStringRaw(new): error: allocation prohibited\n"
                        "rapidJson: Malloc: allocation prohibited, size = 11\n",
                        0),
              0u)
        << out;
    EXPECT_EQ(Text(v), "new");
}

TEST(FixedCapacityString, CutNeverSplitsACharacter)
{
    JsonDocument doc;
    JsonValue v;
    SetStringRaw(v, "", 0, &doc.GetAllocator(), 5); // capacity 6: room for 5 bytes
    const std::string text = "ab\xC3\xA9\xE2\x82\xAC"; // "ab", e-acute (2 bytes), euro sign (3 bytes)
    quarna_test::StdoutCapture capture;
    UpdateString(v, text.data(), text.size(), nullptr);
    EXPECT_EQ(Text(v), "ab\xC3\xA9");
    UpdateString(v, "\xE2\x82\xAC\xE2\x82\xAC", 6, nullptr);
    EXPECT_EQ(Text(v), "\xE2\x82\xAC");
}

TEST(FixedCapacityString, ParsedStringsAreRewrittenInPlace)
{
    JsonDocument doc;
    ASSERT_TRUE(JsonParse(doc, R"({"short": "abc", "long": "a text of twenty-two"})"));
    JsonValue& shortText = JsonLocateMember(doc, "short")->value;
    JsonValue& longText = JsonLocateMember(doc, "long")->value;
    EXPECT_EQ(fcs::Capacity(shortText), fcs::kInlineCapacity);
    EXPECT_EQ(fcs::Capacity(longText), 21u);

    const std::size_t used = doc.GetAllocator().Size();
    UpdateString(shortText, "thirteen char", 13, nullptr);
    UpdateString(longText, "shorter", 7, nullptr);
    EXPECT_EQ(Text(shortText), "thirteen char");
    EXPECT_EQ(Text(longText), "shorter");
    EXPECT_EQ(fcs::Capacity(longText), 21u) << "the capacity survives a shorter text";
    EXPECT_EQ(doc.GetAllocator().Size(), used);

    // Growing beyond the value's own room moves it into the pool.
    UpdateString(shortText, "now longer than thirteen", 24, &doc.GetAllocator());
    EXPECT_EQ(Text(shortText), "now longer than thirteen");
    EXPECT_EQ(fcs::Capacity(shortText), 25u);
    EXPECT_EQ(JsonToString(doc), R"({"short":"now longer than thirteen","long":"shorter"})");

    // A library copy of a marked string is an ordinary string again.
    JsonValue copy(longText, doc.GetAllocator());
    EXPECT_EQ(fcs::Capacity(copy), fcs::kInlineCapacity);
}

TEST(UpdateFromParser, RefreshesWithoutAllocating)
{
    JsonDocument target;
    ASSERT_TRUE(JsonParse(target, R"({"name": "channel one", "gain": 0, "on": false, "list": [1, 2],
                                      "nested": {"x": 1, "y": "keep"}, "obj": {"a": 1}})"));
    JsonDocument source;
    ASSERT_TRUE(JsonParse(source, R"({"name": "ch 2", "gain": -12.5, "extra": 1, "on": true,
                                      "list": [5, 6, 7], "nested": {"x": "str"}, "obj": 3})"));
    const std::size_t used = target.GetAllocator().Size();
    quarna_test::StdoutCapture capture;
    UpdateFrom_Parser(source, target);
    EXPECT_EQ(capture.Text(), "rapidjson: UpdateFrom_Parser: member(extra) not found in target\n"
                              "rapidjson: UpdateFrom_Parser: index(2) out of range\n"
                              "rapidjson: UpdateFrom_Parser: source(str) is a string but target is not\n");
    EXPECT_EQ(JsonToString(target),
              R"({"name":"ch 2","gain":-12.5,"on":true,"list":[5,6],"nested":{"x":1,"y":"keep"},"obj":3})");
    EXPECT_EQ(target.GetAllocator().Size(), used);
}

// An object of many members the target lacks names the first and counts
// the others in one more line, however many there are; the known members
// between them are still taken.
TEST(UpdateFromParser, UnknownMembersAreNamedOnceAndCounted)
{
    JsonDocument target;
    ASSERT_TRUE(JsonParse(target, R"({"gain": 0})"));
    std::string text = R"({"k0":0)";
    for (int i = 1; i < 100000; ++i)
        text += ",\"k" + std::to_string(i) + "\":0";
    text += R"(,"gain":3})";
    JsonDocument source;
    ASSERT_TRUE(JsonParse(source, text.c_str()));
    quarna_test::StdoutCapture capture;
    UpdateFrom_Parser(source, target);
    EXPECT_EQ(capture.Text(), "rapidjson: UpdateFrom_Parser: member(k0) not found in target\n"
                              "rapidjson: UpdateFrom_Parser: 99999 more members not found in target\n");
    EXPECT_EQ(JsonToString(target), R"({"gain":3})");
}

TEST(UpdateFromParser, StringCases)
{
    JsonDocument target;
    ASSERT_TRUE(JsonParse(target, R"({"s": "a long enough text", "t": "x", "n": 5})"));
    JsonValue& s = JsonLocateMember(target, "s")->value;
    const auto capacity = fcs::Capacity(s);

    JsonDocument source;
    ASSERT_TRUE(JsonParse(source, R"({"s": null, "t": 7, "n": "five"})"));
    quarna_test::StdoutCapture capture;
    UpdateFrom_Parser(source, target);
    EXPECT_EQ(capture.Text(), "rapidjson: UpdateFrom_Parser: target(x) is a string but source is not neither a null\n"
                              "rapidjson: UpdateFrom_Parser: source(five) is a string but target is not\n");
    EXPECT_EQ(Text(s), "");
    EXPECT_EQ(fcs::Capacity(s), capacity);
    EXPECT_EQ(JsonToString(target), R"({"s":"","t":"x","n":5})");

    // A longer text than the target holds is cut, never grown.
    JsonDocument longer;
    ASSERT_TRUE(JsonParse(longer, R"({"t": "far too long for the value's own room"})"));
    quarna_test::StdoutCapture second;
    UpdateFrom_Parser(longer, target);
    EXPECT_EQ(second.Text(), "rapidjson: SetStringRaw: fixed string too small\n");
    EXPECT_EQ(Text(JsonFindMember(target, "t")), "far too long ");
}

TEST(JsonCopyFrom, DeepCopyWithCapacityAndRefusal)
{
    JsonDocument source;
    ASSERT_TRUE(JsonParse(source, R"({"a": [1, "two", {"b": null}], "c": 2.5})"));
    source.AddMember("ref", rapidjson::StringRef("constant"), source.GetAllocator());

    JsonDocument target;
    JsonValue& slot = JsonGetOrAddMember(target, "copy", target.GetAllocator());
    JsonCopyFrom(slot, source, target.GetAllocator(), 32);
    EXPECT_EQ(JsonToString(slot), R"({"a":[1,"two",{"b":null}],"c":2.5,"ref":"constant"})");
    const JsonValue& two = slot["a"][1];
    EXPECT_EQ(fcs::Capacity(two), 33u);
    EXPECT_EQ(JsonFindMember(slot, "ref").GetString(), JsonFindMember(source, "ref").GetString())
        << "constant text stays a reference";

    JsonDocument plain;
    JsonCopyFrom(plain, source, plain.GetAllocator());
    EXPECT_EQ(JsonToString(plain), JsonToString(source));

    JsonDocument refused;
    refused.GetAllocator().SetProhibited(true);
    JsonValue& member = JsonGetOrAddMember(refused, "m", refused.GetAllocator());
    quarna_test::StdoutCapture capture;
    JsonCopyFrom(member, source, refused.GetAllocator());
    const std::string out = capture.Text();
    EXPECT_NE(out.find("rapidJson: CopyFrom Allocation is prohibited from this allocator\n"), std::string::npos);
    EXPECT_TRUE(member.IsNull());
}

// A document that leaves its caller owns its strings: texts it was built
// from may be gone by the time another thread reads it.
TEST(JsonCopyOwned, EveryStringIsOwnedReferencesIncluded)
{
    auto name = std::make_unique<std::string>("mute");
    auto text = std::make_unique<std::string>("a text referenced, not copied");
    JsonDocument source(rapidjson::kObjectType);
    source.AddMember(rapidjson::StringRef(name->c_str()), true, source.GetAllocator());
    source.AddMember(rapidjson::StringRef("list"), JsonValue(rapidjson::kArrayType), source.GetAllocator());
    source["list"].PushBack(rapidjson::StringRef(text->c_str()), source.GetAllocator());
    EXPECT_FALSE(JsonOwnsAllStrings(source));

    JsonDocument copy;
    JsonCopyOwned(copy, source, copy.GetAllocator());
    const SharedJsonDocument change = NewChangeDocument("$.a", source);
    const SharedJsonDocument publication = NewJsonDocument();
    AppendChangeDocument(publication, "$.b", source);
    const SharedConstJsonDocument owning = JsonOwningDocument(std::make_shared<JsonDocument>(std::move(source)));

    // The texts are gone: reading a reference to them would be a
    // use after free.
    name.reset();
    text.reset();
    const std::vector<const JsonValue*> copies = {&copy, &(*change)["value"], &(*publication)[0]["value"],
                                                  owning.get()};
    for (const JsonValue* value : copies) {
        EXPECT_TRUE(JsonOwnsAllStrings(*value));
        EXPECT_EQ(JsonToString(*value), R"({"mute":true,"list":["a text referenced, not copied"]})");
    }
    EXPECT_TRUE(JsonOwnsAllStrings(*change));
    EXPECT_EQ(JsonToString(*publication), R"([{"path":"$.b","value":{"mute":true,"list":["a text referenced, not copied"]}}])");

    // A document that owns its strings already is handed on as it is.
    JsonDocument parsed;
    ASSERT_TRUE(JsonParse(parsed, R"({"a": ["b", {"c": "a longer text than fits inline"}]})"));
    EXPECT_TRUE(JsonOwnsAllStrings(parsed));
    const SharedConstJsonDocument handle = std::make_shared<JsonDocument>(std::move(parsed));
    EXPECT_EQ(JsonOwningDocument(handle), handle);

    JsonDocument refused;
    refused.GetAllocator().SetProhibited(true);
    quarna_test::StdoutCapture capture;
    JsonCopyOwned(refused, *handle, refused.GetAllocator());
    EXPECT_EQ(capture.Text(), "rapidJson: CopyFrom Allocation is prohibited from this allocator\n");
    EXPECT_TRUE(refused.IsNull());
}

} // namespace
