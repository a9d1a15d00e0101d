// Storage files: writing with one backup copy, reading with the backup as
// fallback, and what a failed write or a corrupt file leaves behind.

#include "StdoutCapture.h"
#include "StorageTestFiles.h"

#include "devicelink/enginebase/StorageFile.h"
#include "json/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace oem_ui_process;
using quarna_test::HasTrace;
using quarna_test::NewTestFolder;
using quarna_test::PathExists;
using quarna_test::ReadTextFile;
using quarna_test::StdoutCapture;
using quarna_test::WriteTextFile;

namespace {

std::string CurrentTestFolder()
{
    return NewTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

} // namespace

TEST(StorageFile, EachWriteKeepsThePreviousFileAsTheBackup)
{
    const std::string file = CurrentTestFolder() + "/engine_main.cfg";

    ASSERT_TRUE(write_configuration_to_storage(R"({"n":1})", file));
    EXPECT_EQ(ReadTextFile(file), R"({"n":1})");
    EXPECT_FALSE(PathExists(file + ".bak"));

    ASSERT_TRUE(write_configuration_to_storage(R"({"n":2})", file));
    EXPECT_EQ(ReadTextFile(file), R"({"n":2})");
    EXPECT_EQ(ReadTextFile(file + ".bak"), R"({"n":1})");

    ASSERT_TRUE(write_configuration_to_storage(R"({"n":3})", file));
    EXPECT_EQ(ReadTextFile(file), R"({"n":3})");
    EXPECT_EQ(ReadTextFile(file + ".bak"), R"({"n":2})");

    EXPECT_FALSE(PathExists(file + StorageFile::kTemporarySuffix));
    EXPECT_FALSE(PathExists(file + StorageFile::kNewBackupSuffix));
}

TEST(StorageFile, WriteWithoutAPreviousFileLeavesAnOldBackupAlone)
{
    // After a delete the state lives on in the backup; the next save must not
    // replace it by nothing.
    const std::string file = CurrentTestFolder() + "/engine_preset_1.cfg";
    WriteTextFile(file + ".bak", "deleted");

    ASSERT_TRUE(write_configuration_to_storage("{}", file));
    EXPECT_EQ(ReadTextFile(file), "{}");
    EXPECT_EQ(ReadTextFile(file + ".bak"), "deleted");
}

TEST(StorageFile, WriteReplacesLeftoversOfAKilledWriter)
{
    const std::string file = CurrentTestFolder() + "/engine_main.cfg";
    WriteTextFile(file, "old");
    WriteTextFile(file + StorageFile::kTemporarySuffix, "half a docu");
    WriteTextFile(file + StorageFile::kNewBackupSuffix, "stale");

    ASSERT_TRUE(write_configuration_to_storage("new", file));
    EXPECT_EQ(ReadTextFile(file), "new");
    EXPECT_EQ(ReadTextFile(file + ".bak"), "old");
    EXPECT_FALSE(PathExists(file + StorageFile::kTemporarySuffix));
    EXPECT_FALSE(PathExists(file + StorageFile::kNewBackupSuffix));
}

TEST(StorageFile, ReplaceKeepsNoBackupAndLeavesNoTemporaryFile)
{
    const std::string file = CurrentTestFolder() + "/mission.cfg";
    WriteTextFile(file, "a much longer old content");
    WriteTextFile(file + StorageFile::kTemporarySuffix, "half a docu");

    ASSERT_TRUE(StorageFile::Replace(file, "new"));
    EXPECT_EQ(ReadTextFile(file), "new");
    EXPECT_FALSE(PathExists(file + ".bak"));
    EXPECT_FALSE(PathExists(file + StorageFile::kTemporarySuffix));

    // A folder that does not exist: nothing is created, false.
    const std::string elsewhere = CurrentTestFolder() + "/absent/mission.cfg";
    EXPECT_FALSE(StorageFile::Replace(elsewhere, "new"));
    EXPECT_FALSE(PathExists(elsewhere));
}

TEST(StorageFile, AFailedWriteLeavesTheFileAndItsBackupAsTheyWere)
{
    // Each case blocks one step of the write with a folder (not empty, so
    // that neither unlink nor rename can take its name).
    struct Case {
        const char* step;
        const char* blockedSuffix;
        const char* trace;
    };
    const Case cases[] = {
        {"temporary file", StorageFile::kTemporarySuffix, "failed to create file: "},
        {"second name of the previous file", StorageFile::kNewBackupSuffix, "failed to keep a backup of "},
        {"backup", StorageFile::kBackupSuffix, "failed to replace file: "},
    };
    const std::string folder = CurrentTestFolder();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string file = folder + "/engine_" + std::to_string(n++) + ".cfg";
        WriteTextFile(file, "previous");
        if (std::string(c.blockedSuffix) != StorageFile::kBackupSuffix)
            WriteTextFile(file + ".bak", "backup");
        WriteTextFile(file + c.blockedSuffix + "/occupant", "x");

        StdoutCapture capture;
        EXPECT_FALSE(write_configuration_to_storage("next", file));
        const std::string output = capture.Text();

        EXPECT_TRUE(HasTrace(output, 4, c.trace)) << output;
        EXPECT_EQ(ReadTextFile(file), "previous");
        if (std::string(c.blockedSuffix) != StorageFile::kBackupSuffix) {
            EXPECT_EQ(ReadTextFile(file + ".bak"), "backup");
        }
        EXPECT_EQ(ReadTextFile(file + c.blockedSuffix + "/occupant"), "x");
        if (std::string(c.blockedSuffix) != StorageFile::kTemporarySuffix) {
            EXPECT_FALSE(PathExists(file + StorageFile::kTemporarySuffix));
        }
    }
}

TEST(StorageFile, WriteIntoAMissingFolderFails)
{
    const std::string file = CurrentTestFolder() + "/missing/engine_main.cfg";
    StdoutCapture capture;
    EXPECT_FALSE(write_configuration_to_storage("{}", file));
    EXPECT_TRUE(HasTrace(capture.Text(), 4, "failed to create file: " + file + " (")) << file;
}

TEST(StorageFile, ReadStorageFile)
{
    const std::string folder = CurrentTestFolder();
    std::string text = "unchanged";
    EXPECT_FALSE(read_storage_file(folder + "/missing.cfg", text));
    EXPECT_EQ(text, "unchanged");

    WriteTextFile(folder + "/empty.cfg", "");
    EXPECT_TRUE(read_storage_file(folder + "/empty.cfg", text));
    EXPECT_EQ(text, "unchanged");

    WriteTextFile(folder + "/data.cfg", std::string("a\0b\n", 4));
    EXPECT_TRUE(read_storage_file(folder + "/data.cfg", text));
    EXPECT_EQ(text, std::string("a\0b\n", 4));

    EXPECT_FALSE(read_storage_file(folder, text));
}

TEST(StorageFile, ReadFallsBackToTheBackupAndSetsCorruptFilesAside)
{
    // nullopt: the file is missing.
    struct Case {
        const char* name;
        std::optional<std::string> primary;
        std::optional<std::string> backup;
        bool read;
        const char* expected; // the document read, or the one kept
        bool primaryCorrupt;
        bool backupCorrupt;
    };
    const Case cases[] = {
        {"primary parses", R"({"from":"primary"})", R"({"from":"backup"})", true, R"({"from":"primary"})", false,
         false},
        {"corrupt primary", R"({"from":)", R"({"from":"backup"})", true, R"({"from":"backup"})", true, false},
        {"empty primary", "", R"({"from":"backup"})", true, R"({"from":"backup"})", true, false},
        {"both corrupt", "{", "[1,", false, R"({"from":"before"})", true, true},
        {"corrupt primary, no backup", "nonsense", std::nullopt, false, R"({"from":"before"})", true, false},
        {"missing primary", std::nullopt, R"({"from":"backup"})", false, R"({"from":"before"})", false, false},
    };
    const std::string folder = CurrentTestFolder();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder + "/engine_" + std::to_string(n++) + ".cfg";
        if (c.primary)
            WriteTextFile(file, *c.primary);
        if (c.backup)
            WriteTextFile(file + ".bak", *c.backup);

        JsonDocument document;
        ASSERT_TRUE(JsonParse(document, R"({"from":"before"})"));
        StdoutCapture capture;
        EXPECT_EQ(read_configuration_from_storage(file, document), c.read);
        const std::string output = capture.Text();
        EXPECT_EQ(JsonToString(document), c.expected);

        // Nothing is ever deleted: a corrupt file moves to its ".corrupt" name.
        if (c.primaryCorrupt) {
            EXPECT_FALSE(PathExists(file));
            EXPECT_EQ(ReadTextFile(file + ".corrupt"), *c.primary);
            EXPECT_TRUE(HasTrace(output, 3, "Unable to parse Json document: " + file + " -> corrupted (")) << output;
        } else {
            EXPECT_EQ(ReadTextFile(file), c.primary);
            EXPECT_FALSE(PathExists(file + ".corrupt"));
        }
        if (c.backupCorrupt) {
            EXPECT_FALSE(PathExists(file + ".bak"));
            EXPECT_EQ(ReadTextFile(file + ".bak.corrupt"), *c.backup);
            EXPECT_TRUE(HasTrace(output, 3, "Unable to parse Json document: " + file + ".bak -> corrupted ("))
                << output;
        } else {
            EXPECT_EQ(ReadTextFile(file + ".bak"), c.backup);
        }
        if (!c.primaryCorrupt && !c.backupCorrupt) {
            EXPECT_EQ(output, "");
        }
    }
}
