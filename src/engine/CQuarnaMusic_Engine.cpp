#include "engine/CQuarnaMusic_Engine.h"


#include "actuators/CQuarna_ActuatorEngine.h"
#include "actuators/CQuarna_remote_hardware_event.h"
#include "engine/COSCInbox.h"
#include "engine/CQuarnaSettings.h"
#include "engine/CRotaryOverlayNotifier.h"
#include "engine/EngineChange.h"
#include "engine/IOSCPort.h"
#include "engine/IOSCPortFactory.h"
#include "engine/IRotaryOverlay.h"
#include "engine/RavennaInputs.h"
#include "mixer/CMixer.h"

#include "json/ChangeDocument.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/JsonPath.h"
#include "json/JsonStrings.h"
#include "json/TraceLog.h"

#include <utility>

namespace oem_ui_process::music_engine {

namespace {

constexpr const char* kSettingsChannel = "/ravenna/settings";
constexpr int kTickMilliseconds = 1000;
// OSC targets that may wait for the main thread at once; a surface moves a
// few dozen.
constexpr std::size_t kOSCInboxCapacity = 256;

// Replaces the member's content by an empty object and answers it, so that
// what its owner adds comes in the owner's order.
JsonValue& ResetMember(JsonValue& object, const char* name, MemoryPoolAllocator& allocator)
{
    return JsonGetOrAddMember(object, name, allocator).SetObject();
}

} // namespace

CQuarnaMusic_Engine::CQuarnaMusic_Engine(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC,
                                         std::shared_ptr<quarna_engine::ISettingsHardware> ptrHardware,
                                         const QMap<int, CQuarna_Trigger*>* pTriggers,
                                         IRotaryOverlay* pRotaryOverlay,
                                         std::shared_ptr<CQuarna_ActuatorEngine> ptrActuatorEngine)
    : qt_oem_qven_engine_base(std::move(ptrDeviceIPC))
    , m_IOWork(boost::asio::make_work_guard(m_IOService))
    , m_ptrHardware(std::move(ptrHardware))
    , m_pTriggers(pTriggers)
    , m_pRotaryOverlay(pRotaryOverlay)
    , m_ptrActuatorEngine(std::move(ptrActuatorEngine))
    , m_ptrOSCInbox(std::make_unique<COSCInbox>(kOSCInboxCapacity))
{
    m_IOThread = std::thread([this] { m_IOService.run(); });
}

CQuarnaMusic_Engine::~CQuarnaMusic_Engine()
{
    // The device link's thread reaches the engine through direct
    // connections: cut them before anything is released, then let a request
    // that is already producing the tree finish.
    qt_oem_qven_engine_base::Stop();
    {
        std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    }
    m_TickTimer.stop();
    // The ports' sockets and pending receives live on the I/O service: they
    // must be gone before it stops.
    CloseOSCPort(m_ptrOSCInput);
    CloseOSCPort(m_ptrOSCOutput);
    m_IOWork.reset();
    m_IOService.stop();
    if (m_IOThread.joinable())
        m_IOThread.join();
}

void CQuarnaMusic_Engine::SetOSCPortFactory(std::shared_ptr<IOSCPortFactory> ptrFactory)
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    m_ptrOSCPortFactory = std::move(ptrFactory);
}

bool CQuarnaMusic_Engine::Init(const std::string& strName)
{
    if (!qt_oem_qven_engine_base::Init(strName))
        return false;

    {
        // The base has connected the device link: its thread may already ask
        // for the tree while the sections come to exist.
        std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
        SetDefaultOnboardPages();
        SetDefaultMusicActions();
        InitPresets();
        InitSubsets();

        const std::string& strRoot = GetEngineRootPath();
        m_ptrSettings = std::make_shared<quarna_engine::CQuarnaSettings>(strRoot + ".quarna_settings", m_ptrHardware);
        if (!m_ptrSettings->Init()) {
            TRACE(3, "QuarnaSettings init failed\n");
            return false;
        }

        // Owned by the shared pointer alone: a Qt parent would delete it a
        // second time.
        m_ptrRemoteHardwareEvent =
            std::make_shared<CQuarna_remote_hardware_event>(strRoot + ".remote_hw_event", m_pTriggers, nullptr);
        if (!m_ptrRemoteHardwareEvent->Init()) {
            TRACE(3, "CQuarna_remote_hardware_event init failed\n");
            return false;
        }

        const std::shared_ptr<CQuarnaMusic_Engine> ptrSelf = weak_from_this().lock();
        if (ptrSelf)
            m_ptrMixer = std::make_shared<CMixer>(strRoot + ".music.mixer", 0, ptrSelf);
        if (!m_ptrMixer || !m_ptrMixer->Init()) {
            TRACE(3, "Mixer init failed\n");
            return false;
        }

        BuildIOHierarchy();
        SendIOGroups();
    }

    if (!m_pRotaryOverlay)
        return false;
    connect(&m_pRotaryOverlay->GetRotaryNotifier(), &CRotaryOverlayNotifier::signalRotaryChanged, this,
            &CQuarnaMusic_Engine::slotRotaryChanged, Qt::UniqueConnection);
    ConnectKeys();
    connect(&m_TickTimer, &QTimer::timeout, this, &CQuarnaMusic_Engine::slotTimeout, Qt::UniqueConnection);
    m_TickTimer.start(kTickMilliseconds);
    return true;
}

void CQuarnaMusic_Engine::Stop()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
        CloseOSCPort(m_ptrOSCInput);
        CloseOSCPort(m_ptrOSCOutput);
        m_TickTimer.stop();
        if (m_ptrMixer)
            m_ptrMixer->Clear();
    }
    qt_oem_qven_engine_base::Stop();
}

void CQuarnaMusic_Engine::SetDefaultOnboardPages()
{
    MemoryPoolAllocator& allocator = m_jsDocument.GetAllocator();
    if (!m_jsDocument.IsObject())
        m_jsDocument.SetObject();
    JsonValue& pages = ResetMember(m_jsDocument, "onboard_pages", allocator);

    JsonAddIntMember(ResetMember(pages, "Quarna_PeeringWidget", allocator), "devices_scroll_pos", 0, allocator);

    JsonValue& monitor = ResetMember(pages, "Music_MonitorWidget", allocator);
    JsonAddIntMember(monitor, "send_id", 0, allocator);
    JsonAddIntMember(monitor, "mix_display_mode", 0, allocator);
    JsonAddIntMember(monitor, "strips_scroll_pos", 0, allocator);

    JsonValue& meters = ResetMember(pages, "IO_MetersWidget", allocator);
    JsonAddIntMember(meters, "inputs_scroll_pos", 0, allocator);
    JsonAddIntMember(meters, "outputs_scroll_pos", 0, allocator);

    JsonAddIntMember(ResetMember(pages, "studio_InputsWidget", allocator), "page_index", 0, allocator);

    JsonValue& analog = ResetMember(pages, "studio_AnalogInWidget", allocator);
    // The first six pages' links, as the record has always been published;
    // the keys of later pages come with their first write (PreampLinks.h).
    for (const char* name :
         {"preamp_link_0", "preamp_link_1", "preamp_link_2", "preamp_link_3", "preamp_link_4", "preamp_link_5"})
        JsonAddBoolMember(analog, name, false, allocator);
}

void CQuarnaMusic_Engine::SetDefaultMusicActions()
{
    MemoryPoolAllocator& allocator = m_jsDocument.GetAllocator();
    if (!m_jsDocument.IsObject())
        m_jsDocument.SetObject();
    JsonValue& music = JsonGetOrAddMember(m_jsDocument, "music", allocator);
    JsonValue& actions = ResetMember(music, "actions", allocator);
    ResetMember(actions, "some_action", allocator);
}

void CQuarnaMusic_Engine::ToJson(bool bStorage, JsonValue& value, MemoryPoolAllocator& allocator)
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);

    JsonCopyFrom(value, m_jsDocument, allocator);

    if (!bStorage) {
        JsonValue& rotary = ResetMember(value, "rotary_button", allocator);
        if (m_pRotaryOverlay)
            m_pRotaryOverlay->ToJson(false, rotary, allocator);
    }

    JsonValue& settings = ResetMember(value, "quarna_settings", allocator);
    if (m_ptrSettings)
        m_ptrSettings->ToJson(bStorage, settings, allocator);
    JsonValue& remoteHardwareEvent = ResetMember(value, "remote_hw_event", allocator);
    if (m_ptrRemoteHardwareEvent)
        m_ptrRemoteHardwareEvent->ToJson(bStorage, remoteHardwareEvent, allocator);
    PresetsToJson(ResetMember(value, "presets", allocator), allocator);
    SubsetsToJson(ResetMember(value, "subsets", allocator), allocator);

    if (m_ptrActuatorEngine)
        m_ptrActuatorEngine->ToJson(bStorage, value, allocator);

    JsonValue& music = JsonGetOrAddMember(value, "music", allocator);
    if (!music.IsObject())
        music.SetObject();
    JsonValue& mixer = ResetMember(music, "mixer", allocator);
    if (m_ptrMixer)
        m_ptrMixer->ToJson(bStorage, mixer, allocator);
    JsonAddIntMember(ResetMember(music, "inputs_settings", allocator), "ravenna_inputs", g_nRavennaInputs.load(),
                     allocator);

    JsonValue& osc = JsonGetOrAddMember(JsonGetOrAddMember(music, "remote_control", allocator), "osc", allocator);
    JsonValue& input = ResetMember(osc, "input1", allocator);
    JsonAddBoolMember(input, "enabled", m_bOSCInputEnabled, allocator);
    JsonAddStringMember(input, "port", m_strOSCInputPort, allocator);
    JsonValue& output = ResetMember(osc, "output1", allocator);
    JsonAddBoolMember(output, "enabled", m_bOSCOutputEnabled, allocator);
    JsonAddStringMember(output, "address", m_strOSCOutputAddress, allocator);
    JsonAddStringMember(output, "port", m_strOSCOutputPort, allocator);
}

std::string CQuarnaMusic_Engine::GetStorageSubDir()
{
    return "music/";
}

std::vector<std::string> CQuarnaMusic_Engine::GetSubsetCategories()
{
    return {"reverb", "eq", "dynamics"};
}

void CQuarnaMusic_Engine::PublishState()
{
    const SharedJsonDocument ptrjsChanges = NewChangeList();
    if (!ptrjsChanges)
        return;
    JsonValue tree(rapidjson::kObjectType);
    ToJson(false, tree, ptrjsChanges->GetAllocator());
    if (AppendCopiedChange(ptrjsChanges, GetEngineRootPath(), tree))
        GetDeviceIPC()->Publish(kSettingsChannel, ptrjsChanges);
}

void CQuarnaMusic_Engine::PublishChange(const std::string& strChannel, const std::string& strPath,
                                       const JsonValue& value)
{
    const SharedJsonDocument ptrjsChanges = NewChangeList();
    if (!ptrjsChanges)
        return;
    if (AppendCopiedChange(ptrjsChanges, strPath, value))
        GetDeviceIPC()->Publish(strChannel, ptrjsChanges);
}

bool CQuarnaMusic_Engine::slotEngine_Configure(const SharedConstJsonDocument& ptrjsConfig)
{
    // The document comes from the engine process: a path that is no text
    // must not reach the dispatcher's text operations.
    const JsonMember* path = ptrjsConfig && ptrjsConfig->IsObject() ? JsonLocateMember(*ptrjsConfig, "path") : nullptr;
    if (!path || !path->value.IsString()) {
        TRACE(4, "configure document without a text path ignored\n");
        return true;
    }
    SetValue(false, JsonReadStdString(path->value), JsonFindMember(*ptrjsConfig, "value"), true);
    return true;
}

void CQuarnaMusic_Engine::slotRotaryChanged(bool bStorage)
{
    if (!m_pRotaryOverlay)
        return;
    const SharedJsonDocument ptrjsChanges = NewChangeList();
    if (!ptrjsChanges)
        return;
    MemoryPoolAllocator& allocator = ptrjsChanges->GetAllocator();
    JsonValue rotary(rapidjson::kObjectType);
    m_pRotaryOverlay->ToJson(bStorage, rotary, allocator);
    if (AppendCopiedChange(ptrjsChanges, GetEngineRootPath() + ".rotary_button", rotary))
        GetDeviceIPC()->Publish(kSettingsChannel, ptrjsChanges);
}

void CQuarnaMusic_Engine::SetOnDevice(const std::string& path, const JsonValue& value)
{
    const std::shared_ptr<qt_oem_qven_device_ipc_interface> link = GetDeviceIPC();
    if (!link)
        return;
    if (const SharedJsonDocument change = NewChangeDocument(path, value))
        link->Set(change);
}

void CQuarnaMusic_Engine::Publish(const std::string& channel, const JsonValue& changes)
{
    const std::shared_ptr<qt_oem_qven_device_ipc_interface> link = GetDeviceIPC();
    if (!link)
        return;
    SharedJsonDocument ptrjsChanges = NewJsonDocument();
    if (!ptrjsChanges) {
        TRACE(3, "unable to create json document\n");
        return;
    }
    ptrjsChanges->CopyFrom(changes, ptrjsChanges->GetAllocator());
    link->Publish(channel, ptrjsChanges);
}

const std::string& CQuarnaMusic_Engine::GetEngineRootPath() const
{
    static const std::string empty;
    return GetDeviceIPC() ? GetDeviceIPC()->GetEngineRootPath() : empty;
}

bool CQuarnaMusic_Engine::IsOSCOutputEnabled() const
{
    return m_bOSCOutputEnabled;
}

int CQuarnaMusic_Engine::GetShownBusId() const
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    const JsonValue* sendId = JsonPathFind("$", &m_jsDocument, "$.onboard_pages.Music_MonitorWidget.send_id");
    return sendId ? JsonReadInt32(*sendId) : 0;
}

} // namespace oem_ui_process::music_engine
