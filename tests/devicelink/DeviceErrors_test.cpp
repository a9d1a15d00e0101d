#include "devicelink/DeviceErrorCode.h"
#include "devicelink/device_errors_client.h"
#include "json/Json.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using quarna_test::StdoutCapture;
using Texts = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Texts

struct CodeText {
    std::int32_t code;
    const char* text;
    bool device; // known to DeviceErrorText
    bool log;    // known to LogCodeText
};

const CodeText kCodeTexts[] = {
    {-2051, "Engine unmuted", false, true},
    {-2050, "Engine muted", false, true},
    {-2003, "ASIO Clock error: latency of the master Pellan/Tiro and ASIO driver must be set accordingly.", true, false},
    {-2002, "ASIO Clock sample rate doesn't match driver's sample rate", true, false},
    {-2001, "ASIO Clock domain doesn't match driver's domain", true, false},
    {-2000, "ASIO Clock missing; is there an Pellan/Tiro/SEVRA properly configured on the network?", true, false},
    {-1039, "Ethernet output: Unknown error", true, true},
    {-1030, "Ethernet output: Input data overrun", true, true},
    {-1020, "Ethernet input: Unknown error", true, true},
    {-1019, "Ethernet input: Wrong sequence number", true, true},
    {-1018, "Ethernet input: CRC error", true, true},
    {-1017, "Ethernet input: SSRC mismatch", true, true},
    {-1016, "Ethernet input: Command pipeline full", true, true},
    {-1015, "Ethernet input: Command pipeline empty", true, true},
    {-1014, "Ethernet input: Audio pipeline full", true, true},
    {-1013, "Ethernet input: Audio pipeline empty", true, true},
    {-1012, "Ethernet input: Audio packet still pending", true, true},
    {-1011, "Ethernet input: GP descriptors fifo overrun", true, true},
    {-1010, "Ethernet input: GP fifo overrun", true, true},
    {-1008,
     "Internal audio routing has failed. Please contact Orvelle's tech support providing a debug report and a "
     "description of the actions that led to this error.",
     true, true},
    {-1006, "48V power failure: all A/D 48V forced off until next reboot.", true, true},
    {-1004, "Temperature too high", true, true},
    {-1001, "Power supply failure", true, true},
    {-70, "IP address has changed; reboot required", true, false},
    {-60, "Digilink: Module in unsupported slot, use 3 or 6", true, false},
    {-50, "AnalogIn: Reboot FPGA failed", true, false},
    {-39, "FPGA memory: Unknown error", true, false},
    {-33, "FPGA memory: Audio unmuted", true, false},
    {-32, "FPGA memory: Audio muted", true, false},
    {-30, "FPGA memory: Timeout", true, false},
    {-19, "Ethernet input: Unknown error", true, false},
    {-18, "Ethernet input: SSRC mismatch", true, false},
    {-17, "Ethernet input: Audio buffer too small", true, false},
    {-16, "Ethernet input: Queue mux error", true, false},
    {-15, "Ethernet input: CRC error", true, false},
    {-14, "Ethernet input: Wrong sequence number", true, false},
    {-13, "Ethernet input: Audio pipeline too small", true, false},
    {-12, "Ethernet input: Audio packet still pending", true, false},
    {-11, "Ethernet input: GP descriptors fifo overrun", true, false},
    {-10, "Ethernet input: GP fifo overrun", true, false},
    {-6, "48V power failure: all A/D 48V forced off until next reboot.", true, false},
    {-5, "Fan failure", true, false},
    {-4, "Temperature too high", true, false},
    {-3, "Two power supplies required", true, false},
    {-2, "Secondary power supply failure", true, false},
    {-1, "Primary power supply failure", true, false},
    // Codes that neither lookup knows, the application's own log code among them.
    {-2100, "Unknown", false, false},
    {0, "Unknown", false, false},
    {1, "Unknown", false, false},
    {-7, "Unknown", false, false},
    {-20, "Unknown", false, false},
    {-1000, "Unknown", false, false},
    {-1021, "Unknown", false, false},
    {-2052, "Unknown", false, false},
    {INT32_MIN, "Unknown", false, false},
    {INT32_MAX, "Unknown", false, false},
};

TEST(DeviceErrorTexts, EachLookupKnowsItsOwnCodes)
{
    for (const CodeText& row : kCodeTexts) {
        EXPECT_STREQ(DeviceErrorText(row.code), row.device ? row.text : "Unknown") << row.code;
        EXPECT_STREQ(LogCodeText(row.code), row.log ? row.text : "Unknown") << row.code;
    }
}

// ---------------------------------------------------------------------------
// The errors client

// A status change at "$" whose modules are given as JSON text.
SharedJsonDocument Status(const std::string& modules, const std::string& path = "$")
{
    auto document = std::make_shared<JsonDocument>();
    const std::string text = path == "$" ? R"({"path":"$","value":{"_modules":)" + modules + "}}"
                                         : R"({"path":")" + path + R"(","value":)" + modules + "}";
    EXPECT_TRUE(JsonParse(*document, text)) << text;
    return document;
}

// One module holding one error entry under the key "psu".
std::string OneEntry(const std::string& entry)
{
    return R"([{"id":1,"state":{"errors":{"psu":)" + entry + "}}}]";
}

std::string Entry(unsigned counter, unsigned severity, int code, const char* text = nullptr)
{
    std::string entry = R"({"counter":)" + std::to_string(counter) + R"(,"severity":)" + std::to_string(severity) +
                        R"(,"code":)" + std::to_string(code);
    if (text)
        entry += R"(,"text":")" + std::string(text) + "\"";
    return entry + "}";
}

struct Update {
    Texts errors;
    Texts warnings;
    std::string out; // standard output during the update
};

Update Apply(device_errors_client& client, const SharedJsonDocument& status)
{
    Update update;
    StdoutCapture capture;
    client.update(*status, update.errors, update.warnings);
    update.out = capture.Text();
    return update;
}

const JsonValue* CachedEntry(const device_errors_client& client, unsigned module, const char* key)
{
    const JsonDocument& cache = client.GetCache();
    if (!cache.IsArray() || cache.Size() <= module)
        return nullptr;
    return JsonPathFind("$", &cache[module], std::string("$.state.errors.") + key);
}

TEST(DeviceErrorsClient, TheFirstStatusIsTheBaselineAndLaterMovesAreReportedOncePerClear)
{
    device_errors_client client;

    Update first = Apply(client, Status(OneEntry(Entry(3, 2, -1001))));
    EXPECT_NE(first.out.find("new error: code -1001 module 0"), std::string::npos) << first.out;
    EXPECT_TRUE(first.errors.empty());
    EXPECT_TRUE(first.warnings.empty());
    EXPECT_FALSE(client.HasError());

    Update moved = Apply(client, Status(OneEntry(Entry(4, 2, -1001))));
    EXPECT_EQ(moved.errors, Texts{"Power supply failure"});
    EXPECT_TRUE(moved.warnings.empty());
    EXPECT_TRUE(client.HasError());
    EXPECT_FALSE(client.HasWarning());
    EXPECT_EQ(moved.out.find("new error"), std::string::npos);

    Update again = Apply(client, Status(OneEntry(Entry(5, 2, -1001))));
    EXPECT_TRUE(again.errors.empty()) << "reported once per clear";
    EXPECT_TRUE(client.HasError());

    client.reset();
    EXPECT_FALSE(client.HasError());
    Update rebased = Apply(client, Status(OneEntry(Entry(5, 2, -1001))));
    EXPECT_TRUE(rebased.errors.empty());
    EXPECT_FALSE(client.HasError());

    Update afterClear = Apply(client, Status(OneEntry(Entry(6, 2, -1001))));
    EXPECT_EQ(afterClear.errors, Texts{"Power supply failure"});
    EXPECT_TRUE(client.HasError());
}

TEST(DeviceErrorsClient, SeverityChoosesTheListAndTheFlag)
{
    struct Case {
        unsigned severity;
        const char* text;
        int code;
        bool warning;
        const char* reported;
    };
    const Case cases[] = {
        {1, "Fan slow", -5, true, "Fan slow"},
        {1, nullptr, -5, true, "Fan failure"},
        {2, nullptr, -4, false, "Temperature too high"},
        {2, "Too hot", -4, false, "Too hot"},
        {0, "Odd severity", -3, false, "Odd severity"},
        {3, nullptr, -3, false, "Two power supplies required"},
        {9, nullptr, 12345, false, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.severity);
        device_errors_client client;
        Apply(client, Status(OneEntry(Entry(0, c.severity, c.code, c.text))));
        Update moved = Apply(client, Status(OneEntry(Entry(1, c.severity, c.code, c.text))));
        EXPECT_EQ(c.warning ? moved.warnings : moved.errors, Texts{c.reported});
        EXPECT_TRUE((c.warning ? moved.errors : moved.warnings).empty());
        EXPECT_EQ(client.HasWarning(), c.warning);
        EXPECT_EQ(client.HasError(), !c.warning);
    }
}

TEST(DeviceErrorsClient, AnEntryThatAppearsAfterTheBaselineIsReported)
{
    device_errors_client client;
    Apply(client, Status(OneEntry(Entry(1, 2, -1001))));
    const std::string two =
        R"([{"state":{"errors":{"psu":{"counter":1,"severity":2,"code":-1001},)"
        R"("fan":{"counter":2,"severity":1,"code":-5}}}}])";
    Update update = Apply(client, Status(two));
    EXPECT_NE(update.out.find("new error: code -5 module 0"), std::string::npos);
    EXPECT_TRUE(update.errors.empty());
    EXPECT_EQ(update.warnings, Texts{"Fan failure"});
}

TEST(DeviceErrorsClient, EntriesOfTheWrongShapeOrTypeAreSkipped)
{
    const char* const entries[] = {
        R"({"counter":1,"severity":2})",
        R"({"severity":2,"code":-1})",
        R"({"counter":1,"code":-1})",
        R"({"counter":"1","severity":2,"code":-1})",
        R"({"counter":1,"severity":"2","code":-1})",
        R"({"counter":1,"severity":2,"code":"-1"})",
        R"({"counter":1,"severity":2,"code":[-1]})",
        R"({"counter":-1,"severity":2,"code":-1})",
        R"({"counter":4294967296,"severity":2,"code":-1})",
        R"({"counter":1,"severity":-2,"code":-1})",
        R"({"counter":1,"severity":2,"code":3000000000})",
        R"({"counter":true,"severity":2,"code":-1})",
        R"(7)",
        R"("psu")",
        R"([1,2,-1])",
        R"(null)",
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        device_errors_client client;
        // A well-formed sibling after the bad entry is still taken.
        const std::string modules = std::string(R"([{"state":{"errors":{"bad":)") + entry +
                                    R"(,"good":{"counter":1,"severity":2,"code":-4}}}}])";
        Update first = Apply(client, Status(modules));
        EXPECT_EQ(first.out.find("code -1 "), std::string::npos) << first.out;
        EXPECT_NE(first.out.find("new error: code -4 module 0"), std::string::npos) << first.out;
        EXPECT_EQ(CachedEntry(client, 0, "bad"), nullptr);
        EXPECT_NE(CachedEntry(client, 0, "good"), nullptr);
    }
}

TEST(DeviceErrorsClient, NullNumbersCountAsZeroAndATextThatIsNotAStringAsEmpty)
{
    device_errors_client client;
    Apply(client, Status(OneEntry(R"({"counter":null,"severity":2,"code":null,"text":"x"})")));
    Update update = Apply(client, Status(OneEntry(R"({"counter":1,"severity":null,"code":-70,"text":42})")));
    // Severity null is 0: an error; the text 42 counts as empty.
    EXPECT_EQ(update.errors, Texts{"IP address has changed; reboot required"});
    const JsonValue* cached = CachedEntry(client, 0, "psu");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(JsonReadString(JsonFindMember(*cached, "text")), "");

    device_errors_client nullCode;
    Apply(nullCode, Status(OneEntry(R"({"counter":0,"severity":2,"code":null})")));
    EXPECT_EQ(Apply(nullCode, Status(OneEntry(R"({"counter":1,"severity":2,"code":null})"))).errors,
              Texts{"Unknown"});
}

TEST(DeviceErrorsClient, ALongTextIsCutToItsFirstHundredBytesOnACharacterBoundary)
{
    struct Case {
        std::string text;
        std::string kept;
    };
    const std::string hundred(100, 'a');
    std::string marks;
    while (marks.size() < (1u << 20))
        marks += "\xE2\x80\x8F";
    std::string thirtyThreeMarks;
    for (int i = 0; i < 33; ++i)
        thirtyThreeMarks += "\xE2\x80\x8F";
    const Case cases[] = {
        {std::string(150, 'x'), std::string(100, 'x')},
        {std::string(1 << 20, 'x'), std::string(100, 'x')},
        {marks, thirtyThreeMarks},
        {hundred, hundred},
        {std::string(99, 'b') + "\xc3\xa9" + "cd", std::string(99, 'b')},
        {std::string(98, 'b') + "\xc3\xa9" + "cd", std::string(98, 'b') + "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        device_errors_client client;
        Apply(client, Status(OneEntry(Entry(0, 2, -1, c.text.c_str()))));
        Update update = Apply(client, Status(OneEntry(Entry(1, 2, -1, c.text.c_str()))));
        EXPECT_EQ(update.errors, Texts{c.kept});
        EXPECT_EQ(update.out.find("too small"), std::string::npos) << update.out;
    }
}

TEST(DeviceErrorsClient, ModulesOfTheWrongShapeArePassedOver)
{
    device_errors_client client;
    const std::string modules =
        R"([5,{"state":3},{"state":{"errors":[1]}},{"state":{"errors":7}},{"id":9},)"
        R"({"state":{"errors":{"psu":{"counter":1,"severity":2,"code":-1}}}}])";
    Update update = Apply(client, Status(modules));
    EXPECT_NE(update.out.find("not an object [state]"), std::string::npos) << update.out;
    EXPECT_NE(update.out.find("new error: code -1 module 5"), std::string::npos) << update.out;
    ASSERT_TRUE(client.GetCache().IsArray());
    EXPECT_EQ(client.GetCache().Size(), 6u);
    EXPECT_NE(CachedEntry(client, 5, "psu"), nullptr);
}

TEST(DeviceErrorsClient, OnlyStatusDocumentsThatHoldTheModulesAreRead)
{
    struct Case {
        const char* name;
        SharedJsonDocument status;
        bool read;
    };
    const std::string modules = OneEntry(Entry(1, 2, -1));
    auto parsed = [](const char* text) {
        auto document = std::make_shared<JsonDocument>();
        EXPECT_TRUE(JsonParse(*document, text));
        return document;
    };
    const Case cases[] = {
        {"whole status", Status(modules), true},
        {"modules path", Status(modules, "$._modules"), true},
        {"other branch", Status(modules, "$.identity"), false},
        {"one module", Status(R"({"state":{"errors":{"psu":{"counter":1,"severity":2,"code":-1}}}})",
                              "$._modules[?(@.id==1)][0]"),
         false},
        {"empty modules", Status("[]"), false},
        {"modules not an array", Status(R"({"a":1})"), false},
        {"no value", parsed(R"({"path":"$"})"), false},
        {"path not a text", parsed(R"({"path":1,"value":{"_modules":[]}})"), false},
        {"array root", parsed(R"([{"path":"$","value":{}}])"), false},
        {"null root", parsed("null"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_errors_client client;
        Apply(client, c.status);
        EXPECT_EQ(CachedEntry(client, 0, "psu") != nullptr, c.read);
    }
}

TEST(DeviceErrorsClient, AClearWaitsForAStatusThatHoldsTheModules)
{
    device_errors_client client;
    Apply(client, Status(OneEntry(Entry(3, 2, -1001))));
    ASSERT_EQ(Apply(client, Status(OneEntry(Entry(4, 2, -1001)))).errors.size(), 1u);

    client.reset();
    // Other parts of the status arrive between the clear and the next modules.
    Apply(client, Status(R"({"name":"quarna"})", "$.identity"));
    Update unchanged = Apply(client, Status(OneEntry(Entry(4, 2, -1001))));
    EXPECT_TRUE(unchanged.errors.empty());
    EXPECT_FALSE(client.HasError()) << "a counter that did not move since the clear raises nothing";

    Update moved = Apply(client, Status(OneEntry(Entry(5, 2, -1001))));
    EXPECT_EQ(moved.errors, Texts{"Power supply failure"}) << "reported again after the clear";
    EXPECT_TRUE(client.HasError());
}

// nModules modules, each holding nEntries entries, entry e under key(e) with
// the text "t<e>"; the counter of every entry is `counter`, but for the
// entry under `moved`, whose counter is one more.
std::string Modules(int nModules, int nEntries, unsigned counter, const std::function<std::string(int)>& key,
                    const std::string& moved = std::string())
{
    std::string text = "[";
    for (int m = 0; m < nModules; ++m) {
        text += std::string(m ? "," : "") + R"({"id":)" + std::to_string(m) + R"(,"state":{"errors":{)";
        for (int e = 0; e < nEntries; ++e) {
            const std::string name = key(e);
            text += std::string(e ? "," : "") + "\"" + name + R"(":{"counter":)" +
                    std::to_string(counter + (name == moved ? 1 : 0)) + R"(,"severity":2,"code":-1,"text":"t)" +
                    std::to_string(e) + "\"}";
        }
        text += "}}}";
    }
    return text + "]";
}

std::string Key(int e)
{
    return "error_" + std::to_string(e);
}

TEST(DeviceErrorsClient, EntriesAreFoundByTheirKeyWhateverTheirOrder)
{
    device_errors_client client;
    Apply(client, Status(Modules(1, 50, 0, Key)));
    const auto reversed = [](int e) { return Key(49 - e); };
    Update update = Apply(client, Status(Modules(1, 50, 0, reversed, Key(17))));
    EXPECT_EQ(update.errors, Texts{"t32"}) << "the text of the last status, at the entry's own key";
    EXPECT_TRUE(update.out.empty()) << update.out;
    const JsonValue* cached = CachedEntry(client, 0, "error_17");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(JsonFindMember(*cached, "counter").GetUint(), 1u);
    EXPECT_EQ(JsonFindMember(*CachedEntry(client, 0, "error_16"), "counter").GetUint(), 0u);
}

TEST(DeviceErrorsClient, TheCacheIsBoundedAndTellsOnceWhatItLeavesOut)
{
    using Client = device_errors_client;
    constexpr int kEntries = static_cast<int>(Client::kMaxEntriesPerModule);
    constexpr int kModules = static_cast<int>(Client::kMaxModules);
    const auto longKey = [](int e) { return e == 1 ? std::string(Client::kMaxKeyLength + 1, 'k') : Key(e); };
    const auto keyAtTheBound = [](int e) { return e == 1 ? std::string(Client::kMaxKeyLength, 'k') : Key(e); };
    struct Case {
        const char* what;
        int nModules;
        int nEntries;
        std::function<std::string(int)> key;
        int nCachedModules;
        int nCachedPerModule;
        std::size_t nLeftOut;
    };
    const Case cases[] = {
        {"20,000 entries in one module", 1, 20000, Key, 1, kEntries, 20000 - kEntries},
        {"one entry beyond the bound", 1, kEntries + 1, Key, 1, kEntries, 1},
        {"entries at the bound", 1, kEntries, Key, 1, kEntries, 0},
        {"modules beyond the bound", kModules + 2, 2, Key, kModules, 2, 4},
        {"a key longer than the bound", 1, 3, longKey, 1, 2, 1},
        {"a key at the bound", 1, 3, keyAtTheBound, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device_errors_client client;
        const std::string leftOut = "device errors: " + std::to_string(c.nLeftOut) + " entries left out";
        Update first = Apply(client, Status(Modules(c.nModules, c.nEntries, 0, c.key)));
        EXPECT_EQ(first.out.find("left out") != std::string::npos, c.nLeftOut > 0) << first.out.substr(0, 500);
        if (c.nLeftOut > 0) {
            EXPECT_NE(first.out.find(leftOut), std::string::npos) << first.out.substr(0, 500);
            EXPECT_EQ(first.out.find("left out", first.out.find("left out") + 1), std::string::npos) << "once";
        }
        ASSERT_TRUE(client.GetCache().IsArray());
        EXPECT_EQ(client.GetCache().Size(), static_cast<rapidjson::SizeType>(c.nCachedModules));
        for (int m = 0; m < c.nCachedModules; ++m) {
            const JsonValue* errors = JsonPathFind("$", &client.GetCache()[m], "$.state.errors");
            ASSERT_NE(errors, nullptr);
            EXPECT_EQ(errors->MemberCount(), static_cast<rapidjson::SizeType>(c.nCachedPerModule));
        }

        // The same status again: nothing new, nothing told again.
        Update again = Apply(client, Status(Modules(c.nModules, c.nEntries, 0, c.key)));
        EXPECT_EQ(again.out.find("left out"), std::string::npos) << again.out.substr(0, 500);
        EXPECT_TRUE(again.errors.empty());

        // Every counter moves: the entries held are reported, once each.
        Update moved = Apply(client, Status(Modules(c.nModules, c.nEntries, 1, c.key)));
        EXPECT_EQ(moved.errors.size(), static_cast<std::size_t>(c.nCachedModules * c.nCachedPerModule));
        EXPECT_TRUE(client.HasError());
    }
}

// A module as the device lists it: each entry an error whose text is its key.
std::string ErrorsModule(const std::vector<std::pair<std::string, unsigned>>& entries)
{
    std::string text = R"({"state":{"errors":{)";
    for (std::size_t e = 0; e < entries.size(); ++e) {
        text += (e ? ",\"" : "\"") + entries[e].first + R"(":{"counter":)" + std::to_string(entries[e].second) +
                R"(,"severity":2,"code":-1,"text":")" + entries[e].first + "\"}";
    }
    return text + "}}}";
}

std::string ModuleList(const std::vector<std::string>& modules)
{
    std::string text = "[";
    for (std::size_t m = 0; m < modules.size(); ++m)
        text += (m ? "," : "") + modules[m];
    return text + "]";
}

// The cache's shape: entries per cached module, -1 for a position that holds
// no module.
std::vector<int> CacheShape(const device_errors_client& client)
{
    std::vector<int> shape;
    const JsonDocument& cache = client.GetCache();
    for (rapidjson::SizeType m = 0; cache.IsArray() && m < cache.Size(); ++m) {
        const JsonValue* errors = cache[m].IsNull() ? nullptr : JsonPathFind("$", &cache[m], "$.state.errors");
        shape.push_back(errors ? static_cast<int>(errors->MemberCount()) : -1);
    }
    return shape;
}

// What a status does not list leaves the cache, so the bound holds only what
// the device reports now, and an entry that comes back is a new occurrence.
TEST(DeviceErrorsClient, TheCacheHoldsWhatTheLastStatusListed)
{
    struct Step {
        std::string modules;
        Texts errors;           // reported by this status
        std::vector<int> shape; // of the cache after it
        bool clearBefore = false;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    constexpr int kEntries = static_cast<int>(device_errors_client::kMaxEntriesPerModule);
    const std::string full = Modules(1, kEntries, 0, Key);
    Texts everyText;
    for (int e = 0; e < kEntries; ++e)
        everyText.push_back("t" + std::to_string(e));
    const Case cases[] = {
        {"a module's slots taken by keys it no longer lists",
         {{full, {}, {128}},
          {ModuleList({ErrorsModule({{"REALKEY", 1}})}), {"REALKEY"}, {1}},
          {ModuleList({ErrorsModule({{"REALKEY", 2}})}), {}, {1}},
          {ModuleList({ErrorsModule({{"REALKEY", 3}})}), {}, {1}},
          {ModuleList({ErrorsModule({{"REALKEY", 4}})}), {}, {1}, true},
          {ModuleList({ErrorsModule({{"REALKEY", 5}})}), {"REALKEY"}, {1}},
          {full, {}, {128}}}},
        {"other keys fill the slots the old ones left",
         {{full, {}, {128}},
          {Modules(1, kEntries, 1, [](int e) { return "new_" + Key(e); }), everyText, {128}}}},
        {"a key that comes back",
         {{ModuleList({ErrorsModule({{"a", 1}, {"b", 1}})}), {}, {2}},
          {ModuleList({ErrorsModule({{"a", 2}})}), {"a"}, {1}},
          {ModuleList({ErrorsModule({{"a", 2}, {"b", 1}})}), {"b"}, {2}},
          {ModuleList({ErrorsModule({{"a", 2}, {"b", 1}})}), {}, {2}},
          {ModuleList({ErrorsModule({{"a", 2}})}), {}, {1}},
          {ModuleList({ErrorsModule({{"a", 2}, {"b", 0}})}), {}, {2}}}},
        {"a key that comes back with the first status after a clear is the baseline",
         {{ModuleList({ErrorsModule({{"a", 1}, {"b", 1}})}), {}, {2}},
          {ModuleList({ErrorsModule({{"a", 1}})}), {}, {1}},
          {ModuleList({ErrorsModule({{"a", 1}, {"b", 5}})}), {}, {2}, true},
          {ModuleList({ErrorsModule({{"a", 1}, {"b", 6}})}), {"b"}, {2}}}},
        {"modules that leave",
         {{ModuleList({ErrorsModule({{"a", 1}}), ErrorsModule({{"b", 1}}), ErrorsModule({{"c", 1}})}), {}, {1, 1, 1}},
          {ModuleList({ErrorsModule({{"a", 1}})}), {}, {1}},
          {ModuleList({ErrorsModule({{"a", 1}}), "5", ErrorsModule({{"c", 1}})}), {"c"}, {1, -1, 1}},
          {ModuleList({"5", R"({"state":{}})", ErrorsModule({{"c", 1}})}), {}, {-1, -1, 1}},
          {ModuleList({ErrorsModule({{"a", 1}}), R"({"state":{"errors":{}}})"}), {"a"}, {1, 0}}}},
        {"a key named twice counts once",
         {{ModuleList({ErrorsModule({{"a", 1}, {"b", 1}})}), {}, {2}},
          {ModuleList({ErrorsModule({{"a", 1}, {"a", 1}})}), {}, {1}}}},
        {"a key listed with a broken entry",
         {{ModuleList({ErrorsModule({{"a", 1}, {"b", 1}})}), {}, {2}},
          {R"([{"state":{"errors":{"a":{"counter":1,"severity":2,"code":-1,"text":"a"},"b":7}}}])", {}, {2}},
          {ModuleList({ErrorsModule({{"a", 1}, {"b", 1}})}), {}, {2}}}},
        {"an empty module list tells nothing",
         {{ModuleList({ErrorsModule({{"a", 1}})}), {}, {1}}, {"[]", {}, {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device_errors_client client;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("status " + std::to_string(i));
            const Step& step = c.steps[i];
            if (step.clearBefore)
                client.reset();
            Update update = Apply(client, Status(step.modules));
            EXPECT_EQ(update.errors, step.errors);
            EXPECT_EQ(CacheShape(client), step.shape);
            EXPECT_EQ(update.out.find("left out"), std::string::npos) << update.out.substr(0, 500);
        }
    }
}

// Keys that come and go without end leave nothing behind in the pool, which
// never frees a block: the cache is rebuilt from what a status lists.
TEST(DeviceErrorsClient, KeysThatComeAndGoDoNotGrowThePool)
{
    device_errors_client client;
    const auto round = [](int r) {
        return [r](int e) { return std::string(200, 'k') + std::to_string(r) + "_" + std::to_string(e); };
    };
    constexpr int kEntries = static_cast<int>(device_errors_client::kMaxEntriesPerModule);
    Apply(client, Status(Modules(4, kEntries, 1, round(0))));
    const std::size_t used = client.GetAllocator().Size();
    for (int r = 1; r <= 50; ++r) {
        Update update = Apply(client, Status(Modules(4, kEntries, 1, round(r))));
        ASSERT_EQ(update.errors.size(), static_cast<std::size_t>(4 * kEntries)) << "round " << r;
        ASSERT_LE(client.GetAllocator().Size(), used + used / 4) << "round " << r;
        ASSERT_TRUE(client.GetAllocator().IsProhibited());
        ASSERT_EQ(client.GetAllocator().GetTag(), device_errors_client::kAllocatorTag);
    }
    EXPECT_EQ(CacheShape(client), std::vector<int>(4, kEntries));
}

TEST(DeviceErrorsClient, KnownEntriesAreUpdatedWithoutAllocating)
{
    device_errors_client client;
    const MemoryPoolAllocator& allocator = client.GetAllocator();
    EXPECT_TRUE(allocator.IsProhibited());
    EXPECT_EQ(allocator.GetTag(), 15466496);

    // 16 modules of 20 entries, with texts that change length and one that is
    // always too long.
    auto modules = [](unsigned counter, bool longTexts) {
        std::string text = "[";
        for (int m = 0; m < 16; ++m) {
            text += m ? "," : "";
            text += R"({"id":)" + std::to_string(100 + m) + R"(,"state":{"errors":{)";
            for (int e = 0; e < 20; ++e) {
                const std::string message = longTexts ? std::string(90 + e * 3, 'a' + e) : std::string(e, 'z');
                text += (e ? "," : "") + std::string("\"error_") + std::to_string(e) + R"(":{"counter":)" +
                        std::to_string(counter + e) + R"(,"severity":)" + std::to_string(e % 3) +
                        R"(,"code":)" + std::to_string(-1 - e) + (e % 4 ? R"(,"text":")" + message + "\"" : "") +
                        "}";
            }
            text += "}}}";
        }
        return text + "]";
    };

    StdoutCapture capture;
    Texts errors;
    Texts warnings;
    client.update(*Status(modules(0, false)), errors, warnings);
    const std::size_t used = allocator.Size();
    for (unsigned round = 1; round <= 6; ++round) {
        if (round == 4)
            client.reset();
        client.update(*Status(modules(round, round % 2 == 0)), errors, warnings);
    }
    const std::string out = capture.Text();
    EXPECT_EQ(out.find("allocation prohibited"), std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(out.find("Prohibited"), std::string::npos);
    EXPECT_EQ(allocator.Size(), used);
    EXPECT_TRUE(allocator.IsProhibited());
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(warnings.empty());
}

} // namespace
