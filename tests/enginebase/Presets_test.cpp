// Presets and subsets: the tables and their JSON forms, property changes by
// path, and the subset store and recall.

#include "EngineTestFixture.h"
#include "StdoutCapture.h"
#include "StorageTestFiles.h"

#include "devicelink/JsonRemoveMember.h"
#include "json/Json.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace oem_ui_process;
using quarna_test::CRecordingDeviceLink;
using quarna_test::EngineTestFixture;
using quarna_test::HasTrace;
using quarna_test::ListTree;
using quarna_test::PathExists;
using quarna_test::ReadTextFile;
using quarna_test::StdoutCapture;
using quarna_test::WriteTextFile;

namespace {

std::string EntryText(int id, bool empty, const std::string& name = "", const std::string& comment = "",
                      const std::string& color = "#000000", bool readOnly = false)
{
    return R"({"id":)" + std::to_string(id) + R"(,"read_only":)" + (readOnly ? "true" : "false") +
           R"(,"name":")" + name + R"(","comment":")" + comment + R"(","color":")" + color +
           R"(","empty":)" + (empty ? "true" : "false") + "}";
}

std::string EmptyTableText()
{
    std::string text = "[";
    for (int i = 0; i < 18; ++i)
        text += (i ? "," : "") + EntryText(i, true);
    return text + "]";
}

class Presets : public EngineTestFixture {
protected:
    std::string PresetsText()
    {
        JsonDocument document;
        engine->PresetsToJson(document, document.GetAllocator());
        return JsonToString(document);
    }
    std::string SubsetsText()
    {
        JsonDocument document;
        engine->SubsetsToJson(document, document.GetAllocator());
        return JsonToString(document);
    }
    // The JSON form of one entry of the tables ("presets" or "<category>").
    std::string Entry(const std::string& table, int id)
    {
        JsonDocument document;
        if (table == "presets")
            engine->PresetsToJson(document, document.GetAllocator());
        else
            engine->SubsetsToJson(document, document.GetAllocator());
        const std::string path = table == "presets" ? "$[" + std::to_string(id) + "]"
                                                    : "$." + table + "[" + std::to_string(id) + "]";
        const JsonValue* entry = JsonPathFind("$", static_cast<const JsonValue*>(&document), path);
        return entry ? JsonToString(*entry) : std::string("<none>");
    }
    std::string BusReverb(int bus) const
    {
        return Root() + ".music.mixer.busses[?(@.id==" + std::to_string(bus) + ")][0].reverb";
    }
    static SharedJsonDocument Value(const std::string& text) { return CRecordingDeviceLink::ParseDocument(text); }
};

class PresetsWithRepeatedCategory : public Presets {
protected:
    std::vector<std::string> Categories() const override { return {"reverb", "eq", "reverb", "dynamics"}; }
};

} // namespace

TEST_F(Presets, AnEmptyStorageDirGivesEighteenEmptyEntriesPerTable)
{
    EXPECT_EQ(PresetsText(), EmptyTableText());
    EXPECT_EQ(SubsetsText(), R"({"dynamics":)" + EmptyTableText() + R"(,"eq":)" + EmptyTableText() +
                                 R"(,"reverb":)" + EmptyTableText() + "}");

    // The engine's tree carries both tables.
    JsonDocument tree;
    engine->ToJson(true, tree, tree.GetAllocator());
    const JsonValue* presets = JsonPathFind("$", static_cast<const JsonValue*>(&tree), "$.presets");
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(JsonToString(*presets), EmptyTableText());
}

TEST_F(PresetsWithRepeatedCategory, ACategoryNamedTwiceHasOneTable)
{
    EXPECT_EQ(SubsetsText(), R"({"dynamics":)" + EmptyTableText() + R"(,"eq":)" + EmptyTableText() +
                                 R"(,"reverb":)" + EmptyTableText() + "}");
}

TEST_F(Presets, EntriesShowWhatTheirFilesHold)
{
    const std::string properties =
        R"({"state":1,"_config_properties":{"read_only":true,"name":"Live","comment":"Friday","color":"#FF0000"}})";
    struct Case {
        const char* what;
        const char* table;
        int id;
        const char* engineText; // nullptr: no file
        const char* lumoText;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"preset without a lumo file", "presets", 0, "{}", nullptr, EntryText(0, true)},
        {"preset without an engine file", "presets", 1, nullptr, properties.c_str(), EntryText(1, true)},
        {"preset with both files", "presets", 2, "{}", properties.c_str(),
         EntryText(2, false, "Live", "Friday", "#FF0000", true)},
        {"preset properties come from the lumo file", "presets", 3, properties.c_str(), "{}", EntryText(3, false)},
        {"unreadable properties give the defaults", "presets", 4, "{}", "{\"_config_prop", EntryText(4, false)},
        {"properties of the wrong type", "presets", 5, "{}",
         R"({"_config_properties":{"read_only":1,"name":5,"comment":["x"],"color":null}})",
         EntryText(5, false, "", "", "#000000", true)},
        {"properties that are no object", "presets", 6, "{}", R"({"_config_properties":"Live"})",
         EntryText(6, false)},
        {"subset with an engine file", "reverb", 7, properties.c_str(), nullptr,
         EntryText(7, false, "Live", "Friday", "#FF0000", true)},
        {"subset without one", "eq", 8, nullptr, nullptr, EntryText(8, true)},
    };
    for (const Case& c : cases) {
        const std::string name = (std::string(c.table) == "presets" ? "preset" : c.table) + ("_" + std::to_string(c.id));
        if (c.engineText)
            WriteTextFile(EngineFile(name), c.engineText);
        if (c.lumoText)
            WriteTextFile(LumoFile(name), c.lumoText);
    }
    const std::set<std::string> files = ListTree(engine->GetStorageDir());
    engine->InitPresets();
    engine->InitSubsets();
    for (const Case& c : cases)
        EXPECT_EQ(Entry(c.table, c.id), c.expected) << c.what;
    // Reading changes no file, not even an unreadable one.
    EXPECT_EQ(ListTree(engine->GetStorageDir()), files);
}

TEST_F(Presets, SavingAPresetPublishesThePresetTable)
{
    WriteTextFile(LumoFile("preset_3"), R"({"_config_properties":{"name":"Show"}})");
    engine->slotEngine_Save("preset_3");

    ASSERT_EQ(link->Publishes().size(), 1u);
    const auto publishes = link->Publishes();
    const auto& record = publishes[0];
    EXPECT_EQ(record.channel, "/ravenna/settings");
    std::string expected = "[" + EntryText(0, true);
    for (int i = 1; i < 18; ++i)
        expected += "," + (i == 3 ? EntryText(3, false, "Show") : EntryText(i, true));
    EXPECT_EQ(record.text, R"([{"path":")" + Root() + R"(.presets","value":)" + expected + "]}]");
}

TEST_F(Presets, PropertyChangesRewriteThePropertiesFileAndAreEchoed)
{
    const std::string lumo = LumoFile("preset_2");
    const std::string original =
        R"({"state":1,"_config_properties":{"read_only":true,"name":"Old","comment":"c","color":"#00FF00"}})";
    WriteTextFile(EngineFile("preset_2"), "{}");
    WriteTextFile(lumo, original);
    engine->InitPresets();

    const std::string path = "[?(@.id==2)][0]";
    SharedJsonDocument changes = NewJsonDocument();
    engine->SetPreset(path, *Value(R"({"name":"Live","comment":"","color":"#FF0000"})"), changes);

    EXPECT_EQ(ReadTextFile(lumo),
              R"({"state":1,"_config_properties":{"read_only":true,"comment":"","name":"Live","color":"#FF0000"}})");
    EXPECT_EQ(ReadTextFile(lumo + ".bak"), original);
    EXPECT_EQ(Entry("presets", 2), EntryText(2, false, "Live", "", "#FF0000", true));
    EXPECT_EQ(JsonToString(*changes), R"([{"path":")" + Root() + R"(.presets[?(@.id==2)][0]",)"
                                          R"("value":{"name":"Live","comment":"","color":"#FF0000"}}])");

    // A member left out clears its property.
    engine->SetPreset(path, *Value(R"({"name":"Live 2"})"), changes);
    EXPECT_EQ(Entry("presets", 2), EntryText(2, false, "Live 2", "", "#000000", true));
    EXPECT_EQ(ReadTextFile(lumo),
              R"({"state":1,"_config_properties":{"read_only":true,"name":"Live 2","comment":"","color":"#000000"}})");
    EXPECT_EQ(changes->Size(), 2u);
}

TEST_F(Presets, PresetChangesThatChangeNothing)
{
    WriteTextFile(EngineFile("preset_2"), "{}");
    WriteTextFile(LumoFile("preset_2"), R"({"_config_properties":{"name":"Old"}})");
    engine->InitPresets();
    const std::string value = R"({"name":"New"})";
    struct Case {
        const char* what;
        std::string path;
        std::string value;
        const char* trace; // level 3, or nullptr for none
        bool echoed;
    };
    const std::vector<Case> cases = {
        {"index past the table", "[?(@.id==18)][0]", value, "Preset index(18) out of range\n", false},
        {"index past 32 bits", "[?(@.id==99999999999)][0]", value, "Preset index(4294967295) out of range\n",
         false},
        {"no id filter", ".name", value, nullptr, false},
        {"filter without digits", "[?(@.id==x)][0]", value, nullptr, false},
        {"empty slot", "[?(@.id==5)][0]", value, nullptr, true},
        {"value without properties", "[?(@.id==2)][0]", R"({"read_only":true})", nullptr, true},
        {"value that is no object", "[?(@.id==2)][0]", R"("New")", nullptr, true},
        {"same properties", "[?(@.id==2)][0]", R"({"name":"Old"})", nullptr, true},
    };
    const std::set<std::string> files = ListTree(engine->GetStorageDir());
    const std::string table = PresetsText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedJsonDocument changes = NewJsonDocument();
        StdoutCapture capture;
        engine->SetPreset(c.path, *Value(c.value), changes);
        const std::string output = capture.Text();
        if (c.trace) {
            EXPECT_TRUE(HasTrace(output, 3, c.trace)) << output;
        } else {
            EXPECT_EQ(output, "");
        }
        if (c.echoed) {
            EXPECT_EQ(JsonToString(*changes),
                      R"([{"path":")" + Root() + ".presets" + c.path + R"(","value":)" + c.value + "}]");
        } else {
            EXPECT_TRUE(changes->IsNull());
        }
    }
    EXPECT_EQ(ListTree(engine->GetStorageDir()), files);
    EXPECT_EQ(PresetsText(), table);
}

TEST_F(Presets, AnEntryKeepsItsPropertiesWhenTheFileCannotBeWritten)
{
    const std::string lumo = LumoFile("preset_2");
    WriteTextFile(EngineFile("preset_2"), "{}");
    WriteTextFile(lumo, R"({"_config_properties":{"name":"Old"}})");
    WriteTextFile(lumo + ".tmp/occupant", "x");
    engine->InitPresets();

    SharedJsonDocument changes = NewJsonDocument();
    StdoutCapture capture;
    engine->SetPreset("[?(@.id==2)][0]", *Value(R"({"name":"New"})"), changes);
    const std::string output = capture.Text();

    EXPECT_TRUE(HasTrace(output, 3, "write_configuration_to_storage(" + lumo + ") failed\n")) << output;
    EXPECT_EQ(Entry("presets", 2), EntryText(2, false, "Old"));
    EXPECT_EQ(ReadTextFile(lumo), R"({"_config_properties":{"name":"Old"}})");
    // The change is still echoed as received.
    EXPECT_EQ(changes->Size(), 1u);
}

TEST_F(Presets, SubsetPropertyChanges)
{
    const std::string file = EngineFile("reverb_4");
    WriteTextFile(file, R"({"reverb":{"time":3}})");
    engine->InitSubsets();
    const std::string value = R"({"name":"Hall","color":"#0000FF"})";
    struct Case {
        const char* what;
        std::string path;
        const char* trace;
        bool echoed;
    };
    const std::vector<Case> cases = {
        {"a path that goes on after the filter", "reverb[?(@.id==4)][0].name", nullptr, false},
        {"a category without a table", "delay[?(@.id==4)][0]", "strPath delay[?(@.id==4)][0] invalid\n", false},
        {"index past the table", "reverb[?(@.id==18)][0]", "Preset index(18) out of range\n", false},
        {"the entry", "reverb[?(@.id==4)][0]", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedJsonDocument changes = NewJsonDocument();
        StdoutCapture capture;
        engine->SetSubset(c.path, *Value(value), changes);
        const std::string output = capture.Text();
        if (c.trace) {
            EXPECT_TRUE(HasTrace(output, 3, c.trace)) << output;
        } else {
            EXPECT_EQ(output, "");
        }
        if (c.echoed) {
            EXPECT_EQ(JsonToString(*changes),
                      R"([{"path":")" + Root() + ".subsets." + c.path + R"(","value":)" + value + "}]");
        } else {
            EXPECT_TRUE(changes->IsNull());
        }
    }
    EXPECT_EQ(ReadTextFile(file), R"({"reverb":{"time":3},"_config_properties":{"name":"Hall","comment":"",)"
                                  R"("color":"#0000FF"}})");
    EXPECT_EQ(Entry("reverb", 4), EntryText(4, false, "Hall", "", "#0000FF"));
}

TEST_F(Presets, ASubsetStoredFromOneElementIsRecalledOntoAnother)
{
    const std::string file = EngineFile("reverb_3");
    const std::string section = engine->ValueText(BusReverb(7));
    ASSERT_EQ(section, R"({"enabled":true,"time":25,"predelay":10,"damping":0.5})");

    engine->slotEngine_Store("reverb_3", BusReverb(7));
    EXPECT_EQ(ReadTextFile(file), R"({"reverb":)" + section + "}");
    ASSERT_EQ(link->Publishes().size(), 1u);
    EXPECT_EQ(link->Publishes()[0].channel, "/ravenna/settings");
    const JsonValue* published = JsonPathFind("$", link->Publishes()[0].document.get(), "$[0].value.reverb[3]");
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(JsonToString(*published), EntryText(3, false));
    const JsonValue* path = JsonPathFind("$", link->Publishes()[0].document.get(), "$[0].path");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(JsonReadString(*path), Root() + ".subsets");

    engine->slotEngine_Recall("reverb_3", BusReverb(8));
    ASSERT_EQ(link->Sets().size(), 1u);
    EXPECT_EQ(link->Sets()[0].text, R"({"path":")" + BusReverb(8) + R"(","value":)" + section + "}");

    // Storing the same section again writes nothing.
    link->ClearRecords();
    engine->slotEngine_Store("reverb_3", BusReverb(7));
    EXPECT_FALSE(PathExists(file + ".bak"));
    EXPECT_TRUE(link->Publishes().empty());

    // Another section replaces the stored one; the old file is the backup.
    engine->slotEngine_Store("reverb_3", BusReverb(8));
    EXPECT_EQ(ReadTextFile(file), R"({"reverb":)" + engine->ValueText(BusReverb(8)) + "}");
    EXPECT_EQ(ReadTextFile(file + ".bak"), R"({"reverb":)" + section + "}");
}

TEST_F(Presets, StoringReplacesOnlyItsCategoryInTheFile)
{
    const std::string file = EngineFile("eq_1");
    WriteTextFile(file, R"({"eq":{"old":1},"_config_properties":{"name":"Warm"},"extra":2})");
    engine->InitSubsets();
    const std::string strip = Root() + ".music.mixer.strips[?(@.id==1)][0].eq";

    engine->slotEngine_Store("eq_1", strip);
    // The category's member is taken out (the last member moves into its
    // place) and the new section appended.
    EXPECT_EQ(ReadTextFile(file),
              R"({"extra":2,"_config_properties":{"name":"Warm"},"eq":)" + engine->ValueText(strip) + "}");
    EXPECT_EQ(Entry("eq", 1), EntryText(1, false, "Warm"));
}

TEST_F(Presets, StoreAndRecallRefusals)
{
    WriteTextFile(EngineFile("reverb_6"), R"({"eq":{}})");
    WriteTextFile(EngineFile("reverb_7"), "not json");
    engine->InitSubsets();
    struct Case {
        const char* what;
        bool store;
        std::string name;
        std::string path;
        std::string trace;
    };
    const std::vector<Case> cases = {
        {"store: no dot", true, "reverb_1", "reverb", "invalid SourceTarget: reverb\n"},
        {"store: ends with a dot", true, "reverb_1", Root() + ".", "invalid SourceTarget: " + Root() + ".\n"},
        {"store: unknown category", true, "reverb_1", Root() + ".music.mixer.busses[?(@.id==7)][0].delay",
         "invalid subset category: delay\n"},
        {"store: nothing at the path", true, "reverb_1", BusReverb(9),
         BusReverb(9) + " not found in engine json tree\n"},
        {"recall: no dot", false, "reverb_6", "reverb", "invalid SourceTarget: reverb\n"},
        {"recall: unknown category", false, "reverb_6", Root() + ".music.mixer.busses[?(@.id==7)][0].delay",
         "invalid subset category: delay\n"},
        {"recall: no file", false, "reverb_5", BusReverb(8), "unable to load from reverb_5\n"},
        {"recall: file without the category", false, "reverb_6", BusReverb(8),
         "Category reverb not present in subset file " + EngineFile("reverb_6") + "\n"},
        {"recall: file that does not parse", false, "reverb_7", BusReverb(8), "unable to load from reverb_7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::set<std::string> files = ListTree(engine->GetStorageDir());
        StdoutCapture capture;
        if (c.store)
            engine->slotEngine_Store(c.name, c.path);
        else
            engine->slotEngine_Recall(c.name, c.path);
        const std::string output = capture.Text();
        EXPECT_TRUE(HasTrace(output, 3, c.trace)) << output;
        if (c.name != "reverb_7") {
            EXPECT_EQ(ListTree(engine->GetStorageDir()), files);
        }
    }
    EXPECT_TRUE(link->Sets().empty());
    EXPECT_TRUE(link->Publishes().empty());
    // The unreadable subset file was set aside, not deleted.
    EXPECT_EQ(ReadTextFile(EngineFile("reverb_7") + ".corrupt"), "not json");
}

TEST(JsonRemoveMember, TheLastMemberTakesThePlaceOfTheRemovedOne)
{
    JsonDocument document;
    ASSERT_TRUE(JsonParse(document, R"({"a":1,"b":2,"c":3,"a":4})"));
    EXPECT_TRUE(JsonRemoveMember(document, "a"));
    EXPECT_EQ(JsonToString(document), R"({"a":4,"b":2,"c":3})");
    EXPECT_FALSE(JsonRemoveMember(document, "x"));
    EXPECT_TRUE(JsonRemoveMember(document, "c"));
    EXPECT_EQ(JsonToString(document), R"({"a":4,"b":2})");

    JsonValue number(5);
    EXPECT_FALSE(JsonRemoveMember(number, "a"));
}
