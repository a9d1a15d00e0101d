// Loading a stored engine state from the engine's storage folder (under the
// test's own home): unreadable names, the sections re-applied, the AES67
// strip trim, the mixer rebuild, the backup of a corrupted file, and the
// analog pages' link keys kept through writes and restarts.

#include "EngineTestSupport.h"
#include "StdoutCapture.h"

#include "devicelink/enginebase/StorageFile.h"
#include "engine/RavennaInputs.h"
#include "mixer/CInput.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/CStrips.h"

#include "json/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using oem_ui_process::StorageFile;
using quarna_test::EngineTest;
using quarna_test::ParseJson;
using quarna_test::StdoutCapture;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace engine = oem_ui_process::music_engine;

// The colours that open a trace line's message: level 3 and level 6.
const std::string kLevel3 = "\x1b[31m\x1b[1m";
const std::string kLevel6 = "\x1b[32m\x1b[1m";

class EngineLoad : public EngineTest {
protected:
    void SetUp() override
    {
        StartEngine();
        // The storage folder lives as long as the test program: leave no
        // file of one test to the next.
        for (const char* name : {"main", "other", "show"})
            RemoveStored(name);
    }
    void TearDown() override
    {
        for (const char* name : {"main", "other", "show"})
            RemoveStored(name);
    }

    void RemoveStored(const std::string& name)
    {
        const std::string file = m_ptrEngine->GetEngineFilePath(name);
        for (const char* suffix : {"", StorageFile::kBackupSuffix, StorageFile::kCorruptSuffix})
            StorageFile::Remove(file + suffix);
    }

    void Store(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(StorageFile::Write(m_ptrEngine->GetEngineFilePath(name), text));
    }

    // Loads and answers what went to standard output meanwhile.
    std::string Load(const std::string& name)
    {
        StdoutCapture capture;
        m_ptrEngine->slotEngine_Load(name);
        return capture.Text();
    }

    // The paths of the documents sent with Set since the last call.
    std::vector<std::string> SetPaths()
    {
        std::vector<std::string> paths;
        for (const std::string& text : TakeSets())
            paths.push_back(JsonReadStdString(JsonFindMember(*ParseJson(text), "path")));
        return paths;
    }

    // The "id" of each element of an array's text.
    static std::vector<int> Ids(const std::string& array)
    {
        std::vector<int> ids;
        const SharedJsonDocument document = ParseJson(array);
        if (document && document->IsArray()) {
            for (const JsonValue& element : document->GetArray())
                ids.push_back(JsonReadInt32(JsonFindMember(element, "id")));
        }
        return ids;
    }

    std::vector<int> Aes67StripIds(const engine::CStrips::StripList& strips)
    {
        std::vector<int> ids;
        for (const auto& strip : strips) {
            if (strip->GetInput()->GetType() == engine::EIT_aes67)
                ids.push_back(strip->GetId());
        }
        return ids;
    }
};

TEST_F(EngineLoad, UnreadableNamesChangeNothingAndStillEndTheLoad)
{
    // A name may only name a file of the storage folder: with a folder
    // "engine_.." beside the engine files, "../show" would reach the stored
    // file of "show" if the name were not refused.
    Store("show", R"({"onboard_pages":{"Music_MonitorWidget":{"send_id":4}}})");
    const std::string storageDir = m_ptrEngine->GetStorageDir();
    std::filesystem::create_directories(storageDir + "engine_..");
    std::filesystem::copy_file(m_ptrEngine->GetEngineFilePath("show"), storageDir + "engine_../show.cfg",
                               std::filesystem::copy_options::overwrite_existing);

    struct Row {
        const char* name;
        std::string trace;
        std::vector<std::string> commands;
    };
    const Row rows[] = {
        {"main", kLevel6 + "unable to load from main -> load from default", {"load_from_factory"}},
        {"other", kLevel3 + "unable to load from other", {}},
        {"../show", kLevel3 + "invalid storage name refused", {}},
        {"..", kLevel3 + "invalid storage name refused", {}},
        {"a/show", kLevel3 + "invalid storage name refused", {}},
        {"a\\show", kLevel3 + "invalid storage name refused", {}},
    };
    const std::string tree = JsonToString(*Tree());
    int loaded = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_ptrLink->ClearRecords();
        const std::string output = Load(row.name);
        EXPECT_THAT(output, HasSubstr(row.trace));
        EXPECT_THAT(output, HasSubstr("Engine_Load_Done"));
        EXPECT_EQ(m_ptrLink->Commands(), row.commands);
        EXPECT_THAT(m_ptrLink->Publishes(), IsEmpty());
        EXPECT_THAT(m_ptrLink->Sets(), IsEmpty());
        EXPECT_EQ(m_ptrLink->EngineLoadedCount(), ++loaded);
        EXPECT_EQ(JsonToString(*Tree()), tree);
    }
    std::filesystem::remove_all(storageDir + "engine_..");
}

TEST_F(EngineLoad, MixerOnlyFileGetsDefaultActuatorsAFullRebuildAndOnePublication)
{
    Store("main", R"({"music":{"mixer":{"settings":{"dim_level":-300}}}})");
    Load("main");

    EXPECT_EQ(m_ptrLink->EngineLoadedCount(), 1);
    EXPECT_THAT(m_ptrLink->Commands(), IsEmpty());
    ASSERT_EQ(m_ptrLink->Publishes().size(), 1u);
    const SharedJsonDocument published = ParseJson(m_ptrLink->Publishes()[0].text);
    EXPECT_EQ(m_ptrLink->Publishes()[0].channel, "/ravenna/settings");
    ASSERT_EQ(published->Size(), 1u);
    EXPECT_EQ(JsonReadStdString(JsonFindMember((*published)[0], "path")), quarna_test::kRoot);
    const JsonValue& tree = JsonFindMember((*published)[0], "value");
    EXPECT_EQ(quarna_test::TextAt(tree, "$.music.mixer.settings.dim_level"), "-300");
    // The default actuator set: the GPI and GPO triggers and their actuators.
    EXPECT_THAT(Ids(quarna_test::TextAt(tree, "$.actuatoring.triggers")), ElementsAre(0, 1));
    EXPECT_THAT(Ids(quarna_test::TextAt(tree, "$.actuatoring.actuators")), ElementsAre(0, 1));

    // The rebuild writes the whole matrix (six modules), the DSP units, the
    // fixed, input and bus paths and declares the IO groups, in that order.
    const std::vector<std::string> paths = SetPaths();
    std::vector<std::string> matrix;
    for (const std::string& path : paths) {
        if (path.find(".nodes!") != std::string::npos)
            matrix.push_back(path);
    }
    EXPECT_EQ(matrix.size(), 6u);
    EXPECT_THAT(paths, Contains("$.actions.create_path"));
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), "$.actions.set_engine_ios_info");
    const auto firstPath = std::find(paths.begin(), paths.end(), "$.actions.create_path");
    const auto lastMatrix = std::find(paths.rbegin(), paths.rend(), matrix.back());
    EXPECT_LT(paths.rend() - lastMatrix - 1, firstPath - paths.begin());
    // Bus 0's EQ is on in the default mixer: the rebuild handed it units,
    // which Init alone does not.
    const std::string allocated = quarna_test::TextAt(tree, "$.music.mixer.dsp_ressources.allocated_eqs");
    ASSERT_FALSE(allocated.empty());
    EXPECT_GT(std::stoi(allocated), 0);
}

TEST_F(EngineLoad, TriggersWithoutActuatorsReplaceOnlyTheTriggers)
{
    Store("main", R"({"music":{}})");
    Load("main");
    const std::string actuators = At("actuatoring.actuators");
    ASSERT_NE(actuators, "[]");

    Store("show", R"({"actuatoring":{"triggers":[{"id":5}]}})");
    m_ptrLink->ClearRecords();
    Load("show");
    EXPECT_THAT(Ids(At("actuatoring.triggers")), ElementsAre(5));
    EXPECT_EQ(At("actuatoring.actuators"), actuators);
    // Without "music" nothing of the mixer is rebuilt; the tree is still
    // published.
    EXPECT_EQ(m_ptrLink->Publishes().size(), 1u);
    EXPECT_THAT(SetPaths(), IsEmpty());
    EXPECT_EQ(m_ptrLink->EngineLoadedCount(), 2);
}

TEST_F(EngineLoad, OnlyTheAes67InputsInEffectKeepTheirStrips)
{
    struct Row {
        const char* file;
        int active;
    };
    for (const Row row : {Row{R"({"music":{"inputs_settings":{"ravenna_inputs":8}}})", 8},
                          Row{R"({"music":{"mixer":{}}})", 0}}) {
        SCOPED_TRACE(row.file);
        StartEngine();
        engine::g_nRavennaInputs = 0;
        engine::g_nActiveRavennaInputs = 0;
        Store("main", row.file);
        Load("main");
        EXPECT_EQ(engine::g_nActiveRavennaInputs, row.active);

        const std::shared_ptr<engine::CStrips> strips = m_ptrEngine->GetMixer()->GetStrips();
        std::vector<int> expected;
        for (int i = 0; i < row.active; ++i)
            expected.push_back(1200 + i);
        EXPECT_EQ(Aes67StripIds(strips->GetElements()), expected);
        EXPECT_EQ(Aes67StripIds(strips->GetPhysicalStrips()), expected);
        // The inputs stay.
        EXPECT_TRUE(m_ptrEngine->GetMixer()->GetInputs()->Find(1247));
        // The IO description follows the count in effect.
        SharedJsonDocument ios = NewJsonDocument();
        m_ptrEngine->slotEngine_GetIOs(ios);
        EXPECT_EQ(JsonToString(*ios).find("Generic AES67") != std::string::npos, row.active > 0);
    }
}

TEST_F(EngineLoad, CorruptedFileIsSetAsideAndItsBackupLoaded)
{
    Store("main", R"({"onboard_pages":{"Music_MonitorWidget":{"send_id":3}}})");
    Store("main", R"({"onboard_pages":{"Music_MonitorWidget":{"send_id":5}}})");
    std::ofstream(m_ptrEngine->GetEngineFilePath("main"), std::ios::trunc) << R"({"onboard_pages":)";

    Load("main");
    EXPECT_EQ(At("onboard_pages.Music_MonitorWidget.send_id"), "3");
    EXPECT_THAT(m_ptrLink->Commands(), IsEmpty());
    EXPECT_EQ(m_ptrLink->Publishes().size(), 1u);
    EXPECT_EQ(m_ptrLink->EngineLoadedCount(), 1);
}

} // namespace

// A device with more analog inputs than the record's first six pages: the
// link key of a later page comes with its first write, by any of the paths
// a change may take, and is stored and loaded again by a restarted engine.
// Keys no page can have make nothing; a file stored before keeps loading.
TEST_F(EngineLoad, LinkKeysOfLaterAnalogPagesAreKeptAndStored)
{
    const std::string record = "onboard_pages.studio_AnalogInWidget";
    Change(record, R"({"preamp_link_6":true,"preamp_link_4096":true,"preamp_link_07":true,"preamp_link_x":true})");
    Change(record + ".preamp_link_4095", "true");
    Change("onboard_pages", R"({"studio_AnalogInWidget":{"preamp_link_300":true,"preamp_link_1":true}})");
    const std::string expected = R"({"preamp_link_0":false,"preamp_link_1":true,"preamp_link_2":false,)"
                                 R"("preamp_link_3":false,"preamp_link_4":false,"preamp_link_5":false,)"
                                 R"("preamp_link_6":true,"preamp_link_4095":true,"preamp_link_300":true})";
    EXPECT_EQ(At(record), expected);

    m_ptrEngine->slotEngine_Save("main");
    m_ptrEngine.reset();
    StartEngine();
    EXPECT_THAT(At(record), Not(HasSubstr("preamp_link_6")));
    Load("main");
    EXPECT_EQ(At(record), expected);

    Store("other", R"({"onboard_pages":{"studio_AnalogInWidget":{"preamp_link_1":true,"preamp_link_2":false,)"
                   R"("preamp_link_3":false,"preamp_link_4":false,"preamp_link_5":true}}})");
    m_ptrEngine.reset();
    StartEngine();
    Load("other");
    EXPECT_EQ(At(record), R"({"preamp_link_0":false,"preamp_link_1":true,"preamp_link_2":false,)"
                          R"("preamp_link_3":false,"preamp_link_4":false,"preamp_link_5":true})");
}

// A value that is not an object, written over the link record or over the
// pages that hold it, is refused with an error trace and published to
// nobody: the links stay, also in the state a restarted engine loads. A
// stored file holding such a record leaves the defaults.
TEST_F(EngineLoad, TheLinkRecordIsNeverReplacedByAValueThatIsNoObject)
{
    const std::string record = "onboard_pages.studio_AnalogInWidget";
    Change(record, R"({"preamp_link_6":true,"preamp_link_1":true})");
    const std::string links = At(record);
    ASSERT_THAT(links, HasSubstr(R"("preamp_link_6":true)"));
    const std::string pages = At("onboard_pages");
    TakePublished();

    for (const std::string value : {"null", "0", "\"x\"", "[]"}) {
        const std::pair<std::string, std::string> writes[] = {
            {record, value},
            {"onboard_pages", R"({"studio_AnalogInWidget":)" + value + "}"},
            {"onboard_pages", value},
        };
        for (const auto& [rel, written] : writes) {
            SCOPED_TRACE(rel + " = " + written);
            StdoutCapture capture;
            Change(rel, written);
            const std::string text = capture.Text();
            EXPECT_THAT(text, HasSubstr(kLevel3 + "change of \"" + rel + "\" refused")) << text;
            EXPECT_EQ(At(record), links);
            EXPECT_EQ(At("onboard_pages"), pages);
            EXPECT_THAT(TakePublished(), IsEmpty());
        }
    }
    // What the page record does take still goes in beside the refusals.
    Change("onboard_pages", R"({"studio_AnalogInWidget":{"preamp_link_2":true}})");
    const std::string updated = At(record);
    EXPECT_THAT(updated, HasSubstr(R"("preamp_link_2":true,)"));
    EXPECT_THAT(updated, HasSubstr(R"("preamp_link_6":true)"));

    m_ptrEngine->slotEngine_Save("main");
    m_ptrEngine.reset();
    StartEngine();
    Load("main");
    EXPECT_EQ(At(record), updated);

    for (const char* stored : {R"({"onboard_pages":{"studio_AnalogInWidget":null}})", R"({"onboard_pages":0})"}) {
        SCOPED_TRACE(stored);
        Store("other", stored);
        m_ptrEngine.reset();
        StartEngine();
        const std::string defaults = At("onboard_pages");
        EXPECT_THAT(Load("other"), HasSubstr("refused"));
        EXPECT_EQ(At("onboard_pages"), defaults);
    }
}
