#include "ActuatorTestSupport.h"

#include "json/Json.h"

#include <QCoreApplication>
#include <QEvent>

namespace quarna_test {

const char* const kActuatorDeviceTree = R"({
    "_modules": [
        {"id": 40, "name": "eq"},
        {"id": 158, "custom": {"ins": {"channels": [{"micGain": 3, "cut": false}]}}}
    ],
    "selected": {"id": 12, "name": "VOX"},
    "limit": 3,
    "_oem_ui_process_engine": {"music": {"level": 7}}
})";

SharedJsonDocument Json(std::string_view text)
{
    return CRecordingDeviceLink::ParseDocument(text);
}

std::vector<std::string> TakeSets(CRecordingDeviceLink& link)
{
    std::vector<std::string> texts;
    for (const CRecordingDeviceLink::Record& record : link.Sets())
        texts.push_back(record.text);
    link.ClearRecords();
    return texts;
}

void DeliverQueued()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

ActuatorTest::ActuatorTest()
    : m_ptrLink(std::make_shared<CRecordingDeviceLink>())
{
}

void ActuatorTest::SetUp()
{
    InstallDefs(new CTestDefs(kNeverLongPress));
    m_ptrLink->SetConfigFixture(Json(kActuatorDeviceTree));
}

void ActuatorTest::Notify(std::string_view document)
{
    m_ptrLink->Emit(&oem_ui_process::qt_oem_qven_device_ipc_interface::signalSet,
                    SharedConstJsonDocument(Json(document)));
    DeliverQueued();
}

} // namespace quarna_test
