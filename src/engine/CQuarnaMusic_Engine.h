#pragma once

// The music mission's engine. It keeps the engine state tree under the device
// link's engine root ("$._oem_ui_process_engine"), owns the objects that hold
// its sections (device UI settings, remote hardware events, mixer, OSC
// ports), routes every change of the tree to its owner and publishes what the
// owners changed on "/ravenna/settings".
//
// The tree, member by member: "onboard_pages" and "music" ("actions",
// "controls") are kept here in the engine's own document; "rotary_button"
// (live form only), "quarna_settings", "remote_hw_event", "presets",
// "subsets", "actuatoring", "music.mixer", "music.inputs_settings" and
// "music.remote_control" are produced by their owners on demand.
//
// Always held by a std::shared_ptr: the mixer keeps a weak link to it.

#include "devicelink/enginebase/qt_oem_qven_engine_base.h"
#include "engine/COSCPort_transport_callback.h"
#include "mixer/IMixerEngine.h"

#include "json/MemoryPoolAllocator.h"

#include <QMap>
#include <QTimer>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CQuarna_Trigger;

namespace oem_ui_process {
class CQuarna_ActuatorEngine;
class CQuarna_remote_hardware_event;
namespace quarna_engine {
class CQuarnaSettings;
class ISettingsHardware;
} // namespace quarna_engine
} // namespace oem_ui_process

namespace oem_ui_process::music_engine {

class CChangeSet;
class CMixer;
class COSCInbox;
class CVXOSCPacketContent;
class IOSCPort;
class IOSCPortFactory;
class IRotaryOverlay;

class CQuarnaMusic_Engine : public qt_oem_qven_engine_base,
                            public std::enable_shared_from_this<CQuarnaMusic_Engine>,
                            public COSCPort_transport_callback,
                            public IMixerEngine {
    Q_OBJECT

public:
    // ParseIPv4's answer for a text that is no usable address.
    static constexpr std::uint32_t kInvalidAddress = 0xffffffffu;

    // Keeps the arguments; creates nothing of the tree (Init does) but its
    // I/O service, whose one thread runs the OSC ports. The trigger map and
    // the overlay are not owned and must outlive the engine; without an
    // overlay Init fails.
    CQuarnaMusic_Engine(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC,
                        std::shared_ptr<quarna_engine::ISettingsHardware> ptrHardware,
                        const QMap<int, CQuarna_Trigger*>* pTriggers, IRotaryOverlay* pRotaryOverlay,
                        std::shared_ptr<CQuarna_ActuatorEngine> ptrActuatorEngine);
    ~CQuarnaMusic_Engine() override;

    // The factory of the OSC ports; without one, no port is opened. Set it
    // before the first OSC setting arrives.
    void SetOSCPortFactory(std::shared_ptr<IOSCPortFactory> ptrFactory);

    // Builds the default sections, the settings, the remote hardware events
    // and the default mixer, connects the overlay, the keys and the tick.
    // Reads no file: the stored state arrives with a load. Each step needs
    // the ones before; a failure answers false and keeps what was made.
    bool Init(const std::string& strName) override;
    // Closes the OSC ports, stops the tick, clears the mixer and breaks the
    // device link's connections.
    void Stop() override;
    // One change at an absolute path, with a throw-away change set.
    void SetValue(bool bStorage, const std::string& strAbsolutePath, const JsonValue& value, bool bSend) override;
    // The engine tree; "rotary_button" only when not for storage.
    void ToJson(bool bStorage, JsonValue& value, MemoryPoolAllocator& allocator) override;
    std::string GetStorageSubDir() override;
    std::vector<std::string> GetSubsetCategories() override;

    // The dispatcher: routes a change below the engine root to the owner of
    // its section and, with bSend, publishes what the owners collected as one
    // array on "/ravenna/settings". A path that is not below the root is
    // traced at level 4 and ignored.
    void UpdateByPath(bool bStorage, const std::string& strAbsolutePath, const JsonValue& value, bool bSend,
                      CChangeSet& changes);

    // The whole tree as one change at the root.
    void PublishState();
    // Whether a load has brought in a stored state (the one saved last, or
    // the device's factory state), no load that the engine asked for is
    // still to come, and the device's whole tree has been taken in. Main
    // thread.
    bool HasLoadedState() const { return m_bStateLoaded && !m_bFactoryStateAsked && m_bDeviceTreeTaken; }
    // One change on a channel; a value that cannot be copied is traced and
    // nothing is published.
    void PublishChange(const std::string& strChannel, const std::string& strPath, const JsonValue& value);

    // A dotted IPv4 address of four parts 0-255, in host order;
    // kInvalidAddress otherwise (255.255.255.255 included).
    static std::uint32_t ParseIPv4(const char* text);
    // The text's leading integer when it lies in 1025-65535, else -1.
    static int ParsePort(const char* text);

    // The engine's IO groups as the device sees them: rebuilds the cached
    // IOs document that slotEngine_GetIOs hands out. The exchange is atomic,
    // so the device link's thread may copy it meanwhile.
    void BuildIOHierarchy();
    // The device's connection list ("$._connections"): the DAW playback
    // connections become private connections into the matrix, the bus
    // output connections go to the mixer. At most one create or delete
    // action per call; a list that already holds what is wanted sends none.
    void ApplyConnections(const JsonValue& connections);

    // Binds the rotary encoder to the attenuation of a front-panel control's
    // output (an unknown id binds "Home"). Always true.
    bool BindRotaryToControl(int iControlId);

    // COSCPort_transport_callback: decodes the datagram into the OSC inbox
    // and wakes the main thread, where the remote control handles the
    // waiting messages under the engine lock.
    void OnPacket(const char* pData, int length) override;
    // Encodes the message or bundle and sends it through the OSC output;
    // false without an output port, for 4092 bytes or more, or when the
    // send fails.
    bool SendOSCPacket(const CVXOSCPacketContent& content);

    // IMixerEngine
    void SetOnDevice(const std::string& path, const JsonValue& value) override;
    void Publish(const std::string& channel, const JsonValue& changes) override;
    const std::string& GetEngineRootPath() const override;
    bool IsOSCOutputEnabled() const override;
    void SendOSCText(const std::string& text) override;
    // Takes the engine lock: not for the I/O thread.
    int GetShownBusId() const override;

    // Empty until Init has made them.
    std::shared_ptr<quarna_engine::CQuarnaSettings> GetSettings() const { return m_ptrSettings; }
    std::shared_ptr<CMixer> GetMixer() const { return m_ptrMixer; }
    std::shared_ptr<CQuarna_remote_hardware_event> GetRemoteHardwareEvent() const { return m_ptrRemoteHardwareEvent; }

public slots:
    void slotSet(const SharedConstJsonDocument& ptrjsDocument) override;
    void slotStatus(const SharedConstJsonDocument& ptrjsDocument) override;
    void slotMeters(const SharedConstJsonDocument& ptrjsDocument) override;
    // A change below the engine root that the device link hands back; a
    // document without a text "path" is traced at level 4 and ignored.
    bool slotEngine_Configure(const SharedConstJsonDocument& ptrjsConfig) override;
    void slotEngine_SendCommand(const std::string& strCommand) override;
    bool slotEngine_SendQuery(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) override;
    void slotEngine_Load(const std::string& strStorageName) override;
    bool slotEngine_GetIOs(const SharedJsonDocument& ptrjsConfig) override;
    bool slotEngine_GetConfig(const SharedJsonDocument& ptrjsConfig) override;
    void slotKeyPressed(int iKeyId);
    void slotKeyLongPressed(int iKeyId);
    void slotKeyReleased(int iKeyId, bool bLongPressed);
    // The overlay's new configuration, published at ".rotary_button".
    void slotRotaryChanged(bool bStorage);
    void slotTimeout();

private:
    // The sections that the engine keeps itself.
    void SetDefaultOnboardPages();
    void SetDefaultMusicActions();
    // rel: the path below the root, beginning with "onboard_pages". False,
    // with nothing changed, when the change would replace a page record (or
    // the pages) with a value that is not an object.
    bool SetOnboardPages(const std::string& strPath, const JsonValue& value);
    void SetControls(bool bStorage, const std::string& strRest, const JsonValue& value,
                     const SharedJsonDocument& ptrjsChanges);
    void SetMusicActions(bool bStorage, const std::string& strRest, const JsonValue& value,
                         const SharedJsonDocument& ptrjsChanges);
    // True when an OSC setting changed; the ports follow the settings.
    bool SetRemoteControl(std::string_view rel, const JsonValue& value);
    bool SetOSCInput(const JsonValue& value);
    bool SetOSCOutput(const JsonValue& value);
    static bool IsValidAddress(const char* text);
    static bool IsValidPort(const char* text);
    void OpenOSCPort(std::shared_ptr<IOSCPort>& ptrPort, bool bReceive, std::uint32_t address, int port,
                     const char* strName);
    static void CloseOSCPort(std::shared_ptr<IOSCPort>& ptrPort);
    // The front-panel keys that a mixer change may have restyled.
    void RefreshKeysAfterMixerChange(std::string_view rel, const JsonValue& value);

    void SendIOGroups();

    // The load's work between the name check and the end notice: the
    // sections of the stored file re-applied, the mixer rebuilt, the tree
    // published and the actuators refreshed.
    void LoadState(const std::string& strStorageName);
    // Drops the strips of the AES67 inputs that are not in effect and
    // rebuilds what the mixer derives from its model: DSP units, matrix
    // rows and cells, DSP parameters, audio paths and the IO description.
    void RebuildMixer();
    // Every connection of the list whose destination is a matrix DAW
    // channel, copied whole into the target array.
    static void CollectMatrixDawConnections(const JsonValue& connections, JsonValue& target,
                                            MemoryPoolAllocator& allocator);
    // Whether the list holds a connection equal in source, destination and
    // delay; with bRemove the first such element is erased.
    static bool FindConnection(const JsonValue& connection, JsonValue& list, bool bRemove);
    static void MakeConnection(JsonValue& target, MemoryPoolAllocator& allocator, const std::string& strSourceGroup,
                               int iSourceChannel, const std::string& strDestinationGroup, int iDestinationChannel,
                               int iDelay);

    // The OSC messages waiting in the inbox, taken on the main thread a
    // round at a time.
    void QueueOSCRound();
    void HandleOSCRound();
    // The level-4 trace of messages the full inbox dropped.
    static void TraceOSCDrops(std::uint64_t dropped);
    // A port that could not be opened, shown to the user in the log.
    void ReportOSCPortFailure(const char* strName, int port);

    // Front-panel keys and their looks.
    void ConnectKeys();
    void UpdateKeyLED(int iKeyId, bool bFull);
    void UpdateAllKeyLEDs(bool bFull);

    // Members 1 to 20, in this order; see Init for when each comes to exist.
    JsonDocument m_jsDocument;
    std::shared_ptr<CQuarna_remote_hardware_event> m_ptrRemoteHardwareEvent;
    std::shared_ptr<quarna_engine::CQuarnaSettings> m_ptrSettings;
    SharedJsonDocument m_ptrjsIOs;
    std::shared_ptr<CMixer> m_ptrMixer;
    std::shared_ptr<IOSCPort> m_ptrOSCInput;
    bool m_bOSCInputEnabled = false;
    std::string m_strOSCInputPort = "9990";
    std::shared_ptr<IOSCPort> m_ptrOSCOutput;
    bool m_bOSCOutputEnabled = false;
    std::string m_strOSCOutputAddress = "0.0.0.0";
    std::string m_strOSCOutputPort = "9995";
    boost::asio::io_context m_IOService;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_IOWork;
    std::thread m_IOThread;
    // The engine lock. The tree and the mixer have no locks of their own:
    // every entry on the main thread that reads or changes them (the
    // dispatcher, the load, the device's set, status and meter documents,
    // the keys, the tick) holds this lock, and the device link's thread only
    // reads under it (the configuration and query requests, through ToJson).
    // Recursive because the dispatcher is re-entered on the same thread
    // (a control binds the rotary encoder through SetValue, the overlay
    // reports back inside Configure). Never taken on the I/O thread: Stop and
    // the destructor wait for that thread while they may hold it.
    mutable std::recursive_mutex m_EngineLock;
    std::shared_ptr<quarna_engine::ISettingsHardware> m_ptrHardware;
    bool m_bBlinkState = false;
    const QMap<int, CQuarna_Trigger*>* m_pTriggers;
    IRotaryOverlay* m_pRotaryOverlay;
    std::shared_ptr<CQuarna_ActuatorEngine> m_ptrActuatorEngine;
    QTimer m_TickTimer;
    // What the loads have done so far (HasLoadedState).
    bool m_bStateLoaded = false;
    bool m_bFactoryStateAsked = false;
    bool m_bDeviceTreeTaken = false;

    std::shared_ptr<IOSCPortFactory> m_ptrOSCPortFactory;
    // The OSC messages on their way from the I/O thread to the main thread.
    const std::unique_ptr<COSCInbox> m_ptrOSCInbox;
};

} // namespace oem_ui_process::music_engine
