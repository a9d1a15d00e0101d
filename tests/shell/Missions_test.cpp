#include "shell/CQuarnaMissions.h"

#include "StdoutCapture.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

const char* const kCatalogue = R"({"version":1,"missions":[{"id":1,"name":"Speech"},{"id":3,"name":"Music"}]})";

class MissionsTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(File(name)) << text;
        return File(name);
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir m_dir;
};

struct ChoiceCase {
    const char* choice;       // null: no user file
    int expectedId;
    const char* expectedTrace;
};

TEST_F(MissionsTest, ChoiceIsCheckedAgainstTheCatalogue)
{
    const ChoiceCase cases[] = {
        {R"({"version":1,"mission_id":3})", 3, ""},
        {R"({"version":1,"mission_id":1.0})", 1, ""},
        // The version counts by its integer value.
        {R"({"version":1.0,"mission_id":3})", 3, ""},
        {R"({"version":1.5,"mission_id":3})", 3, ""},
        {R"({"version":1,"mission_id":"3"})", 0, "\"mission_id\" is not a number"},
        {R"({"version":1,"mission_id":9})", 0, "mission_id 9 is invalid"},
        {R"({"version":2,"mission_id":3})", 0, "\"version\" != 1"},
        {R"({"version":1,"mission_id":3)", 0, "corrupted"},
        {nullptr, 0, "Unable to open file "},
    };
    const std::string catalogue = Write("missions.cfg", kCatalogue);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.choice ? c.choice : "missing");
        std::remove(File("mission.cfg").c_str());
        if (c.choice)
            Write("mission.cfg", c.choice);
        quarna_test::StdoutCapture capture;
        const CQuarnaMissions missions({catalogue}, File("mission.cfg"));
        const std::string trace = capture.Text();
        EXPECT_TRUE(missions.m_bLoaded);
        EXPECT_EQ(missions.m_iCurrentMissionId, c.expectedId);
        EXPECT_NE(trace.find(c.expectedTrace), std::string::npos) << trace;
        if (!c.choice) {
            EXPECT_NE(trace.find(File("mission.cfg")), std::string::npos) << trace;
        }
        // The constructor never repairs the user's choice.
        EXPECT_EQ(Read("mission.cfg"), c.choice ? c.choice : "");
    }
}

TEST_F(MissionsTest, InvalidCatalogueLoadsNothing)
{
    const char* const catalogues[] = {
        R"({"version":2,"missions":[{"id":3}]})",
        R"({"version":"1","missions":[{"id":3}]})",
        R"({"version":0.5,"missions":[{"id":3}]})",
        R"({"version":1,"missions":{"id":3}})",
        R"([1])",
    };
    const std::string choice = Write("mission.cfg", R"({"version":1,"mission_id":3})");
    for (const char* text : catalogues) {
        SCOPED_TRACE(text);
        const CQuarnaMissions missions({Write("missions.cfg", text)}, choice);
        EXPECT_FALSE(missions.m_bLoaded);
        EXPECT_EQ(missions.m_iCurrentMissionId, 0);
    }
}

TEST_F(MissionsTest, CatalogueFallsBackToTheSecondPlaceAndTracesTheFirst)
{
    Write("mission.cfg", R"({"version":1,"mission_id":3})");
    quarna_test::StdoutCapture capture;
    const CQuarnaMissions missions({File("absent/missions.cfg"), Write("missions.cfg", kCatalogue)},
                                   File("mission.cfg"));
    EXPECT_NE(capture.Text().find("Unable to open file " + File("absent/missions.cfg")), std::string::npos);
    EXPECT_TRUE(missions.m_bLoaded);
    EXPECT_EQ(missions.m_iCurrentMissionId, 3);
    ASSERT_TRUE(missions.m_jsMissions.HasMember("missions"));
    EXPECT_EQ(missions.m_jsMissions["missions"].Size(), 2u);
}

TEST_F(MissionsTest, SetMissionReplacesTheWholeFile)
{
    CQuarnaMissions missions({Write("missions.cfg", kCatalogue)}, File("mission.cfg"));
    Write("mission.cfg", R"({"version":1,"mission_id":1,"padding":"a much longer choice than the next one"})");
    EXPECT_TRUE(missions.SetMission(3));
    EXPECT_EQ(Read("mission.cfg"), R"({"version":1,"mission_id":3})");
    EXPECT_TRUE(missions.SetMission(12));
    EXPECT_EQ(Read("mission.cfg"), R"({"version":1,"mission_id":12})");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(File("mission.cfg.tmp"))));

    // The folder is never created.
    CQuarnaMissions elsewhere({File("missions.cfg")}, File("absent/mission.cfg"));
    quarna_test::StdoutCapture capture;
    EXPECT_FALSE(elsewhere.SetMission(3));
    EXPECT_NE(capture.Text().find("Unable to open file " + File("absent/mission.cfg") + ", errno = 2\n"),
              std::string::npos)
        << capture.Text();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(File("absent"))));
}

} // namespace
