#include "shell/CQuarnaMissions.h"

#include "devicelink/enginebase/StorageFile.h"

#include "json/JsonParse.h"
#include "json/JsonPath.h"
#include "json/TraceLog.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace {

bool ReadJsonFile(const std::string& path, JsonDocument& document)
{
    std::string text;
    if (!oem_ui_process::StorageFile::ReadWhole(path, text)) {
        const int error = errno;
        if (oem_ui_process::StorageFile::Exists(path))
            TRACE(3, "read failed file: %s (%s)\n", path.c_str(), std::strerror(error));
        else
            TRACE(3, "Unable to open file %s, errno = %i\n", path.c_str(), error);
        return false;
    }
    const JsonParseResult parsed = JsonParse(document, text);
    if (!parsed) {
        TRACE(3, "Unable to parse Json document: %s -> corrupted (%s)\n", path.c_str(), parsed.message.c_str());
        return false;
    }
    return true;
}

int IntegerValue(const JsonValue& number)
{
    if (number.IsInt())
        return number.GetInt();
    const double x = number.GetDouble();
    // Out-of-range numbers name no mission.
    if (!(x >= -2147483648.0 && x <= 2147483647.0))
        return 0;
    return static_cast<int>(x);
}

// The version is compared by its integer value, as the device reads it: a
// file written by a tool as 1.0 (or 1.5) is still version 1.
bool HasVersionOne(const JsonValue& root)
{
    if (root.IsObject()) {
        const auto version = root.FindMember("version");
        if (version != root.MemberEnd() && version->value.IsNumber() && IntegerValue(version->value) == 1)
            return true;
    }
    TRACE(3, "Missing entry \"version\" or \"version\" != 1 or not a number\n");
    return false;
}

} // namespace

std::vector<std::string> CQuarnaMissions::DefaultCatalogues()
{
    std::vector<std::string> catalogues;
#ifdef QUARNA_DEVELOPER_MISSIONS
    catalogues.emplace_back(QUARNA_DEVELOPER_MISSIONS);
#endif
    catalogues.push_back(QCoreApplication::applicationDirPath().toStdString() + "/quarna_desk/oem/config/missions.cfg");
    return catalogues;
}

std::string CQuarnaMissions::DefaultUserFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString() +
           "/QVEN/quarna_desk/mnt_oem_config/mission.cfg";
}

CQuarnaMissions::CQuarnaMissions()
    : CQuarnaMissions(DefaultCatalogues(), DefaultUserFile())
{
}

CQuarnaMissions::CQuarnaMissions(const std::vector<std::string>& catalogues, std::string strUserFile)
    : m_strUserFile(std::move(strUserFile))
{
    m_jsMissions.SetObject();
    bool bRead = false;
    for (const std::string& path : catalogues) {
        if (ReadJsonFile(path, m_jsMissions)) {
            bRead = true;
            break;
        }
    }
    if (!bRead) {
        m_jsMissions.SetObject();
        return;
    }

    if (!HasVersionOne(m_jsMissions))
        return;
    const auto missions = m_jsMissions.FindMember("missions");
    if (missions == m_jsMissions.MemberEnd() || !missions->value.IsArray()) {
        TRACE(3, "Missing entry \"missions\" or \"missions\" is not an array\n");
        return;
    }
    m_bLoaded = true;

    JsonDocument choice;
    if (!ReadJsonFile(m_strUserFile, choice) || !HasVersionOne(choice))
        return;
    const auto id = choice.FindMember("mission_id");
    if (id == choice.MemberEnd() || !id->value.IsNumber()) {
        TRACE(3, "mission_id entry \"mission_id\" or \"mission_id\" is not a number\n");
        return;
    }
    const int iId = IntegerValue(id->value);
    const std::string wanted = "$.missions[?(@.id==" + std::to_string(iId) + ")][0]";
    if (JsonPathFind("$", static_cast<const JsonValue*>(&m_jsMissions), wanted))
        m_iCurrentMissionId = iId;
    else
        TRACE(3, "mission_id %i is invalid\n", iId);
}

bool CQuarnaMissions::SetMission(int iId)
{
    const std::string text = "{\"version\":1,\"mission_id\":" + std::to_string(iId) + "}";
    if (oem_ui_process::StorageFile::Replace(m_strUserFile, text))
        return true;
    const int error = errno;
    TRACE(3, "Unable to open file %s, errno = %i\n", m_strUserFile.c_str(), error);
    return false;
}
