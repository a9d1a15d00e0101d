// Loading a stored engine state: the file's sections re-applied through the
// dispatcher in a fixed order, then everything the mixer derives from its
// model rebuilt, the tree published once and the actuators refreshed.

#include "engine/CQuarnaMusic_Engine.h"

#include "actuators/CQuarna_ActuatorEngine.h"
#include "devicelink/enginebase/StorageFile.h"
#include "engine/RavennaInputs.h"
#include "mixer/CAudioPaths.h"
#include "mixer/CChangeSet.h"
#include "mixer/CInput.h"
#include "mixer/CMixer.h"
#include "mixer/CStrips.h"
#include "mixer/MixerIdPlan.h"

#include "json/JsonMembers.h"
#include "json/TraceLog.h"

#include <exception>
#include <string>

namespace oem_ui_process::music_engine {

namespace {

// Tells the device link the load is over when it goes out of scope, however
// the load ended: the engine process waits for it. Then the program's own
// screens hear of it: what they built from the state before may be gone.
class CLoadDoneNotice {
public:
    explicit CLoadDoneNotice(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrLink)
        : m_ptrLink(std::move(ptrLink))
    {
    }
    ~CLoadDoneNotice()
    {
        TRACE(5, "Engine_Load_Done\n");
        if (!m_ptrLink)
            return;
        m_ptrLink->EngineLoaded();
        m_ptrLink->AnnounceEngineStateReplaced();
    }
    CLoadDoneNotice(const CLoadDoneNotice&) = delete;
    CLoadDoneNotice& operator=(const CLoadDoneNotice&) = delete;

private:
    const std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrLink;
};

} // namespace

void CQuarnaMusic_Engine::slotEngine_Load(const std::string& strStorageName)
{
    const CLoadDoneNotice done(GetDeviceIPC());
    // A queued slot must not let an exception reach the event loop.
    try {
        LoadState(strStorageName);
    } catch (const std::exception& e) {
        TRACE(3, "load of %s failed: %s\n", strStorageName.c_str(), e.what());
    }
}

void CQuarnaMusic_Engine::LoadState(const std::string& strStorageName)
{
    // The name comes from the engine process and becomes a file name.
    if (!CheckStorageName(strStorageName))
        return;

    JsonDocument document;
    if (!read_configuration_from_storage(GetEngineFilePath(strStorageName), document)) {
        if (strStorageName == "main") {
            TRACE(6, "unable to load from %s -> load from default\n", strStorageName.c_str());
            // The device answers with another load.
            m_bFactoryStateAsked = true;
            GetDeviceIPC()->SendCommand("load_from_factory");
        } else {
            TRACE(3, "unable to load from %s\n", strStorageName.c_str());
        }
        return;
    }

    {
        // The device link's thread reads the tree and the mixer under this
        // lock; the trim and the rebuild change both.
        std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
        CChangeSet changes;
        const std::string& strRoot = GetEngineRootPath();
        const auto apply = [&](const std::string& strPath, const JsonValue& value) {
            UpdateByPath(true, strPath, value, false, changes);
        };

        if (JsonHasMember(document, "quarna_settings"))
            apply(strRoot + ".quarna_settings", JsonFindMember(document, "quarna_settings"));
        if (JsonHasMember(document, "onboard_pages"))
            apply(strRoot + ".onboard_pages", JsonFindMember(document, "onboard_pages"));

        if (JsonHasMember(document, "actuatoring")) {
            const JsonValue& actuatoring = JsonFindMember(document, "actuatoring");
            if (JsonHasMember(actuatoring, "triggers"))
                apply(strRoot + ".actuatoring.actions.create_trigger_from_scratch",
                      JsonFindMember(actuatoring, "triggers"));
            if (JsonHasMember(actuatoring, "actuators"))
                apply(strRoot + ".actuatoring.actions.create_action_from_scratch",
                      JsonFindMember(actuatoring, "actuators"));
            apply(strRoot + ".actuatoring", actuatoring);
        } else {
            const JsonValue empty(rapidjson::kArrayType);
            apply(strRoot + ".actuatoring.actions.create_default", empty);
        }

        if (JsonHasMember(document, "music")) {
            const JsonValue& music = JsonFindMember(document, "music");
            if (JsonHasMember(music, "inputs_settings")) {
                apply(strRoot + ".music.inputs_settings", JsonFindMember(music, "inputs_settings"));
                ActivateRavennaInputs();
            }
            if (JsonHasMember(music, "mixer"))
                apply(strRoot + ".music.mixer", JsonFindMember(music, "mixer"));
            if (JsonHasMember(music, "remote_control")) {
                const JsonValue& remoteControl = JsonFindMember(music, "remote_control");
                if (JsonHasMember(remoteControl, "osc")) {
                    const JsonValue& osc = JsonFindMember(remoteControl, "osc");
                    if (JsonHasMember(osc, "input1"))
                        apply(strRoot + ".music.remote_control.osc.input1", JsonFindMember(osc, "input1"));
                    if (JsonHasMember(osc, "output1"))
                        apply(strRoot + ".music.remote_control.osc.output1", JsonFindMember(osc, "output1"));
                }
            }
            RebuildMixer();
        }

        PublishState();
        m_bStateLoaded = true;
        m_bFactoryStateAsked = false;
    }
    if (m_ptrActuatorEngine)
        m_ptrActuatorEngine->RefreshFromDevice();
}

void CQuarnaMusic_Engine::RebuildMixer()
{
    if (!m_ptrMixer)
        return;
    CMixer& mixer = *m_ptrMixer;
    const std::shared_ptr<CStrips> strips = mixer.GetStrips();
    if (strips) {
        // Only the AES67 inputs in effect keep their strips.
        strips->RemoveInputStrips(EIT_aes67, mixer_ids::kFirstAes67Input + g_nActiveRavennaInputs.load());
    }

    mixer.AllocateEQs(true);
    mixer.AllocateDynamics(true);
    if (strips)
        strips->AssignInputMatrixRows();
    mixer.ResetGrid();
    mixer.RebuildMatrix(true);
    mixer.SendDspToDevice();
    const CAudioPaths& paths = mixer.GetAudioPaths();
    paths.CreateMatrixPaths();
    paths.CreateInputPaths();
    paths.UpdateInputPaths();
    paths.CreateBusPaths(false);
    BuildIOHierarchy();
    SendIOGroups();
}

} // namespace oem_ui_process::music_engine
