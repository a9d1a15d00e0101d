#include "shell/CWidgetBase.h"

#include "actuators/ActuatorJson.h"
#include "devicelink/LogEntry.h"
#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kLogsChannel = "/ravenna/logs";
constexpr std::int32_t kScreenErrorCode = -2100;
constexpr std::uint32_t kScreenErrorSeverity = 4;
constexpr const char* kScreenErrorMessage =
    "An unexpected behaviour has occurred. Proper operation of the software cannot be guaranteed. "
    "Please contact Orvelle's tech support and provide a debug report";

// Whether a mode leaves the encoder away from the main set; -1 when the mode
// says nothing about it (negative, beyond the known modes, or not a number).
int AlternateOfMode(const JsonValue& mode)
{
    std::int32_t iMode = 0;
    if (!JsonTryReadNullableInt32(mode, iMode) || iMode < 0 || iMode > Navigator::kRotaryRelease)
        return -1;
    return iMode >= Navigator::kRotaryAlternate && iMode <= Navigator::kRotaryAlternateSticky ? 1 : 0;
}

} // namespace

// Hands the encoder back to the main set when a screen that switched it to an
// alternate mode goes away.
class CWidgetBase::CAutoAlternateRelease_RotaryButton {
public:
    explicit CAutoAlternateRelease_RotaryButton(CWidgetBase* pOwner) : m_pOwner(pOwner) {}
    CAutoAlternateRelease_RotaryButton(const CAutoAlternateRelease_RotaryButton&) = delete;
    CAutoAlternateRelease_RotaryButton& operator=(const CAutoAlternateRelease_RotaryButton&) = delete;

    ~CAutoAlternateRelease_RotaryButton()
    {
        if (!m_bAlternate)
            return;
        m_bAlternate = false;
        if (const SharedJsonDocument ptrjsRelease = Navigator::CRotaryConfig::MakeModeConfig(Navigator::kRotaryRelease))
            m_pOwner->SetValue_AbsolutePath(kRotaryButtonPath, *ptrjsRelease, true);
    }

    void Configure(const SharedConstJsonDocument& ptrjsConfig)
    {
        if (!ptrjsConfig)
            return;
        // Prints the "not an object" line for a root of another kind.
        if (!JsonHasMember(*ptrjsConfig, "mode"))
            return;
        const int alternate = AlternateOfMode(JsonFindMember(*ptrjsConfig, "mode"));
        if (alternate >= 0)
            m_bAlternate = alternate == 1;
        m_pOwner->SetValue_AbsolutePath(kRotaryButtonPath, *ptrjsConfig, true);
    }

private:
    CWidgetBase* const m_pOwner;
    bool m_bAlternate = false;
};

CWidgetBase::CWidgetBase(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : QWidget(parent),
      m_listArguments(std::move(listArguments)),
      m_ptrQvenDeviceIPC(std::move(ptrQvenDeviceIPC))
{
    if (!m_ptrQvenDeviceIPC)
        throw std::runtime_error("error: ptrQvenDeviceIPC empty!");
    m_ptrRotaryRelease = std::make_unique<CAutoAlternateRelease_RotaryButton>(this);
}

CWidgetBase::~CWidgetBase()
{
    CWidgetBase::Exit();
}

bool CWidgetBase::Init()
{
    return WakeUp();
}

void CWidgetBase::Exit()
{
    Sleep();
    // The hand-back of the encoder still writes through the link.
    m_ptrRotaryRelease.reset();
    m_ptrQvenDeviceIPC.reset();
}

bool CWidgetBase::WakeUp()
{
    if (!m_ptrQvenDeviceIPC)
        return false;
    if (!ConnectDeviceIPC())
        return false;
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (!ptrjsConfig || !m_ptrQvenDeviceIPC->GetConfig(ptrjsConfig, true))
        return true;
    return HandConfiguration(*ptrjsConfig);
}

bool CWidgetBase::WakeUpFrom(const JsonDocument& configuration)
{
    if (!m_ptrQvenDeviceIPC || !ConnectDeviceIPC())
        return false;
    return HandConfiguration(configuration);
}

bool CWidgetBase::HandConfiguration(const JsonDocument& configuration)
{
    try {
        onSet(configuration);
    } catch (const std::runtime_error& error) {
        ReportRuntimeError(error);
        return false;
    }
    return true;
}

void CWidgetBase::Sleep()
{
    DisconnectDeviceIPC();
}

void CWidgetBase::AddNextWidgets(QVector<CWidgetInfo>*)
{
}

bool CWidgetBase::IsScrollable()
{
    return false;
}

bool CWidgetBase::HasBarTitle()
{
    return true;
}

bool CWidgetBase::KeepAlive()
{
    return false;
}

bool CWidgetBase::HasOpenedPopUp()
{
    return m_OpenedPopUps.IsAnyOpen();
}

void CWidgetBase::ClosePopUps()
{
    m_OpenedPopUps.CloseAll();
}

void CWidgetBase::SetLogger(Logger)
{
}

std::string CWidgetBase::GetRootPath()
{
    return std::string();
}

bool CWidgetBase::MakeChangeDocument(JsonDocument& document, const std::string& strAbsolutePath,
                                     const JsonValue& jsValue)
{
    MemoryPoolAllocator& allocator = document.GetAllocator();
    if (allocator.IsProhibited()) {
        TRACE(3, "change of %s not sent: its value cannot be copied\n", strAbsolutePath.c_str());
        return false;
    }
    document.SetObject();
    JsonAddStringMember(document, "path", strAbsolutePath, allocator);
    JsonValue copy;
    JsonCopyFrom(copy, jsValue, allocator);
    document.AddMember(rapidjson::StringRef("value"), copy, allocator);
    return true;
}

const JsonValue* CWidgetBase::FindInDocument(const JsonDocument& document, std::string_view wanted)
{
    return oem_ui_process::ActuatorReadDocument(document, wanted);
}

bool CWidgetBase::SetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue,
                                        bool bNotifySelf)
{
    if (!m_ptrQvenDeviceIPC)
        return false;
    const SharedJsonDocument ptrjsChange = NewJsonDocument();
    if (!ptrjsChange || !MakeChangeDocument(*ptrjsChange, strAbsolutePath, jsValue))
        return false;
    const bool bSaved = m_bOnSetEnabled;
    m_bOnSetEnabled = bNotifySelf;
    m_ptrQvenDeviceIPC->Set(ptrjsChange);
    m_bOnSetEnabled = bSaved;
    return true;
}

namespace {

// The setters' values: the bare value, or {name: value}.
template <typename Build>
bool SetNamedValue(CWidgetBase& widget, const std::string& strAbsolutePath, const std::string& strName,
                   bool bNotifySelf, Build build)
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    JsonValue value;
    build(value, allocator);
    if (!strName.empty()) {
        JsonValue object(rapidjson::kObjectType);
        object.AddMember(JsonValue(strName.c_str(), static_cast<rapidjson::SizeType>(strName.size()), allocator),
                         value, allocator);
        value.Swap(object);
    }
    return widget.SetValue_AbsolutePath(strAbsolutePath, value, bNotifySelf);
}

} // namespace

bool CWidgetBase::SetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, int iValue,
                                        bool bNotifySelf)
{
    return SetNamedValue(*this, strAbsolutePath, strName, bNotifySelf,
                         [iValue](JsonValue& value, MemoryPoolAllocator&) { value.SetInt(iValue); });
}

bool CWidgetBase::SetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName, bool bValue,
                                        bool bNotifySelf)
{
    return SetNamedValue(*this, strAbsolutePath, strName, bNotifySelf,
                         [bValue](JsonValue& value, MemoryPoolAllocator&) { value.SetBool(bValue); });
}

bool CWidgetBase::SetValue_AbsolutePath(const std::string& strAbsolutePath, const std::string& strName,
                                        const std::string& strText, bool bNotifySelf)
{
    return SetNamedValue(*this, strAbsolutePath, strName, bNotifySelf,
                         [&strText](JsonValue& value, MemoryPoolAllocator& allocator) {
                             value.SetString(strText.c_str(), static_cast<rapidjson::SizeType>(strText.size()),
                                             allocator);
                         });
}

bool CWidgetBase::GetConfig(const SharedJsonDocument& ptrjsConfig, bool bWithEngineConfig)
{
    return m_ptrQvenDeviceIPC && m_ptrQvenDeviceIPC->GetConfig(ptrjsConfig, bWithEngineConfig);
}

bool CWidgetBase::SendCommand(const std::string& strCommand)
{
    if (!m_ptrQvenDeviceIPC)
        return false;
    m_ptrQvenDeviceIPC->SendCommand(strCommand);
    return true;
}

bool CWidgetBase::Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer)
{
    return m_ptrQvenDeviceIPC && m_ptrQvenDeviceIPC->Query(strQuery, ptrjsAnswer);
}

void CWidgetBase::Configure_RotaryButton(const SharedConstJsonDocument& ptrjsConfig)
{
    if (m_ptrRotaryRelease)
        m_ptrRotaryRelease->Configure(ptrjsConfig);
}

bool CWidgetBase::ConnectDeviceIPC()
{
    if (!m_ptrQvenDeviceIPC)
        return false;
    using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;
    Link* pLink = m_ptrQvenDeviceIPC.get();
    const bool bConnected[] = {
        static_cast<bool>(connect(pLink, &Link::signalSet, this, &CWidgetBase::slotSet, Qt::QueuedConnection)),
        static_cast<bool>(connect(pLink, &Link::signalStatus, this, &CWidgetBase::slotStatus, Qt::QueuedConnection)),
        static_cast<bool>(connect(pLink, &Link::signalQuery, this, &CWidgetBase::slotQuery, Qt::QueuedConnection)),
        static_cast<bool>(connect(pLink, &Link::signalMeters, this, &CWidgetBase::slotMeters, Qt::QueuedConnection)),
        static_cast<bool>(connect(pLink, &Link::signalMonitoringMeters, this, &CWidgetBase::slotMonitoringMeters,
                                  Qt::QueuedConnection)),
    };
    for (bool b : bConnected) {
        if (!b)
            return false;
    }
    return true;
}

void CWidgetBase::DisconnectDeviceIPC()
{
    if (!m_ptrQvenDeviceIPC)
        return;
    using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;
    Link* pLink = m_ptrQvenDeviceIPC.get();
    disconnect(pLink, &Link::signalSet, this, &CWidgetBase::slotSet);
    disconnect(pLink, &Link::signalStatus, this, &CWidgetBase::slotStatus);
    disconnect(pLink, &Link::signalQuery, this, &CWidgetBase::slotQuery);
    disconnect(pLink, &Link::signalMeters, this, &CWidgetBase::slotMeters);
    disconnect(pLink, &Link::signalMonitoringMeters, this, &CWidgetBase::slotMonitoringMeters);
}

void CWidgetBase::ReportRuntimeError(const std::exception& error)
{
    TRACE(2, "%s\n", error.what());
    if (!m_ptrQvenDeviceIPC)
        return;
    if (const SharedJsonDocument ptrjsLogs = oem_ui_process::MakeLogsDocument(
            true, "Engine", kScreenErrorCode, kScreenErrorSeverity, kScreenErrorMessage))
        m_ptrQvenDeviceIPC->Publish(kLogsChannel, ptrjsLogs);
}

template <typename Hook>
void CWidgetBase::CallHook(const char* pszFailure, Hook hook)
{
    // An exception must not leave a slot that the event loop called.
    try {
        hook();
    } catch (const std::runtime_error& error) {
        ReportRuntimeError(error);
    } catch (...) {
        TRACE(3, "%s\n", pszFailure);
    }
}

void CWidgetBase::slotOnErrorUpdate(bool bErrorOrWarningPresent, bool bReportingRestarted,
                                    std::vector<std::string>& strVecErrors, std::vector<std::string>& strVecWarnings)
{
    CallHook("CWidgetBase::slotOnErrorUpdate: exception when calling onErrorUpdate()", [&] {
        onErrorUpdate(bErrorOrWarningPresent, bReportingRestarted, strVecErrors, strVecWarnings);
    });
}

void CWidgetBase::slotSet(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!m_bOnSetEnabled || !ptrjsDocument)
        return;
    CallHook("CWidgetBase::slotSet: exception when calling onSet()", [&] { onSet(*ptrjsDocument); });
}

void CWidgetBase::slotQuery(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return;
    CallHook("CWidgetBase::slotQuery: exception when calling onQuery()", [&] { onQuery(*ptrjsDocument); });
}

void CWidgetBase::slotStatus(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return;
    CallHook("CWidgetBase::slotStatus: exception when calling onStatus()", [&] { onStatus(*ptrjsDocument); });
}

void CWidgetBase::slotMeters(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return;
    CallHook("CWidgetBase::slotMeter: exception when calling onMeters()", [&] { onMeters(*ptrjsDocument); });
}

void CWidgetBase::slotMonitoringMeters(const SharedConstJsonDocument& ptrjsDocument)
{
    if (!ptrjsDocument)
        return;
    CallHook("CWidgetBase::slotMonitoringMeters: exception when calling onMonitoringMeters()",
             [&] { onMonitoringMeters(*ptrjsDocument); });
}

void CWidgetBase::onErrorUpdate(bool, bool, std::vector<std::string>&, std::vector<std::string>&)
{
}

void CWidgetBase::onSet(const JsonDocument&)
{
}

void CWidgetBase::onQuery(const JsonDocument&)
{
}

void CWidgetBase::onStatus(const JsonDocument&)
{
}

void CWidgetBase::onMeters(const JsonDocument&)
{
}

void CWidgetBase::onMonitoringMeters(const JsonDocument&)
{
}

void CWidgetBase::SetupForm(const char* pszName, const QSize& size)
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(pszName));
    resize(size);
    setToolTipDuration(3);
    setAutoFillBackground(false);
    setWindowTitle(QCoreApplication::translate(pszName, "Form"));
}

void CWidgetBase::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
