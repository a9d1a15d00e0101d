// The front-panel keys: keys 1 to 4 choose the shown bus by the output pair
// they stand for, key 5 talks to the cue busses, key 6 mutes the shown bus;
// every key's look follows the mixer.

#include "engine/CQuarnaMusic_Engine.h"

#include "actuators/CQuarna_Trigger.h"
#include "engine/CQuarnaSettings.h"
#include "engine/FrontPanelControls.h"
#include "mixer/CBus.h"
#include "mixer/CBusses.h"
#include "mixer/CMixer.h"
#include "mixer/COutput.h"

#include "json/JsonMembers.h"

#include <QPoint>
#include <QString>

namespace oem_ui_process::music_engine {

namespace {

constexpr int kTalkKey = 5;
constexpr int kMuteKey = 6;
constexpr int kMuteControl = 6;
constexpr int kFirstTalkBus = 2;
constexpr int kLastTalkBus = 6;
constexpr int kTalkMicrophoneModule = 158;

const CTriggerColor kBlack(0, 0, 0);
const CTriggerColor kWhite(255, 255, 255);
const CTriggerColor kIdleGrey(80, 80, 80);

struct SKeyLook {
    CTriggerColor background = kBlack;
    CTriggerColor blinkOff = kBlack;
    CTriggerColor text = kWhite;
    QString picture;
    QString label;
    QPoint offset;
};

// Key k of 1-4 stands for the output pair 2(k-1), 2(k-1)+1; the right
// output decides only when the left one does not.
bool IsBusOnKey(const CBus& bus, int iKeyId)
{
    if (const auto left = bus.GetLeftOutput(); left && left->GetId() / 2 + 1 == iKeyId)
        return true;
    const auto right = bus.GetRightOutput();
    return right && right->GetId() / 2 + 1 == iKeyId;
}

CTriggerColor BusKeyBackground(const CMixer* pMixer, int iShownBus, int iKeyId)
{
    const std::shared_ptr<CBusses> busses = pMixer ? pMixer->GetBusses() : nullptr;
    if (!busses)
        return kBlack;
    if (const auto shown = busses->Find(iShownBus); shown && IsBusOnKey(*shown, iKeyId))
        return shown->GetMute() ? CTriggerColor(192, 0, 0) : kWhite;

    CTriggerColor background = kBlack;
    for (const auto& bus : busses->GetElements()) {
        if (!IsBusOnKey(*bus, iKeyId))
            continue;
        background = bus->GetMute() ? CTriggerColor(96, 0, 0) : kIdleGrey;
        const CColor color = bus->GetColor();
        if (color.GetRed() != 0 || color.GetGreen() != 0 || color.GetBlue() != 0)
            background = CTriggerColor(color.GetRed() * 5 / 8, color.GetGreen() * 5 / 8, color.GetBlue() * 5 / 8);
    }
    return background;
}

bool IsTalkActive(const CMixer* pMixer)
{
    const std::shared_ptr<CBusses> busses = pMixer ? pMixer->GetBusses() : nullptr;
    if (!busses)
        return false;
    for (int id = kFirstTalkBus; id <= kLastTalkBus; ++id) {
        if (const auto bus = busses->Find(id); bus && bus->GetTalkingToCue())
            return true;
    }
    return false;
}

std::string BusPath(const std::string& strRoot, int iBusId)
{
    return strRoot + ".music.mixer.busses[?(@.id==" + std::to_string(iBusId) + ")][0]";
}

JsonDocument BoolObject(const char* name, bool value)
{
    JsonDocument object(rapidjson::kObjectType);
    JsonAddBoolMember(object, name, value, object.GetAllocator());
    return object;
}

} // namespace

void CQuarnaMusic_Engine::ConnectKeys()
{
    if (!m_pTriggers)
        return;
    for (CQuarna_Trigger* pTrigger : *m_pTriggers) {
        connect(pTrigger, &CQuarna_Trigger::signalKeyPressed, this, &CQuarnaMusic_Engine::slotKeyPressed);
        connect(pTrigger, &CQuarna_Trigger::signalKeyLongPressed, this, &CQuarnaMusic_Engine::slotKeyLongPressed);
        connect(pTrigger, &CQuarna_Trigger::signalKeyReleased, this, &CQuarnaMusic_Engine::slotKeyReleased);
    }
    UpdateAllKeyLEDs(true);
}

void CQuarnaMusic_Engine::UpdateAllKeyLEDs(bool bFull)
{
    if (!m_pTriggers)
        return;
    for (const int iKeyId : m_pTriggers->keys())
        UpdateKeyLED(iKeyId, bFull);
}

void CQuarnaMusic_Engine::UpdateKeyLED(int iKeyId, bool bFull)
{
    CQuarna_Trigger* pTrigger = m_pTriggers ? m_pTriggers->value(iKeyId, nullptr) : nullptr;
    // Only physical keys carry a look of the music mission: the GPIO trigger
    // belongs to the actuators.
    if (!pTrigger || pTrigger->type() != 0)
        return;

    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    const CMixer* pMixer = m_ptrMixer.get();
    SKeyLook look;
    switch (iKeyId) {
    case 1:
    case 2:
        look.background = BusKeyBackground(pMixer, GetShownBusId(), iKeyId);
        look.text = look.background;
        look.picture = QStringLiteral(":/Speaker");
        look.label = iKeyId == 1 ? QStringLiteral("A") : QStringLiteral("B");
        look.offset = QPoint(0, 10);
        break;
    case 3:
    case 4:
        look.background = BusKeyBackground(pMixer, GetShownBusId(), iKeyId);
        look.text = look.background;
        look.picture = QStringLiteral(":/Headphone");
        look.label = QString::number(iKeyId - 2);
        look.offset = QPoint(0, 16);
        break;
    case kTalkKey: {
        const bool bTalking = IsTalkActive(pMixer);
        look.background = bTalking ? CTriggerColor(64, 64, 255) : kIdleGrey;
        look.blinkOff = kIdleGrey;
        look.picture = QStringLiteral(":/Talk_Transparent");
        // The fan keeps quiet while someone talks.
        if (m_ptrSettings)
            m_ptrSettings->SetTalking(bTalking);
        break;
    }
    case kMuteKey: {
        const std::shared_ptr<CBusses> busses = pMixer ? pMixer->GetBusses() : nullptr;
        const auto shown = busses ? busses->Find(GetShownBusId()) : nullptr;
        look.background = shown && shown->GetMute()
                              ? GetMusicLedColor(FindFrontPanelControl(kMuteControl).colorIndex)
                              : kIdleGrey;
        look.blinkOff = CTriggerColor(96, 96, 96);
        look.picture = QStringLiteral(":/Mute_Transparent");
        break;
    }
    default:
        // A key without a music role hides its on-screen face.
        pTrigger->SetEnabled(false);
        break;
    }

    if (bFull)
        pTrigger->slotSetState(false, look.background, look.blinkOff, look.text, look.picture, look.label,
                               look.offset);
    else
        pTrigger->slotSetState(false, look.background, kBlack);
}

void CQuarnaMusic_Engine::slotKeyPressed(int iKeyId)
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    const std::shared_ptr<CBusses> busses = m_ptrMixer ? m_ptrMixer->GetBusses() : nullptr;
    if (!busses)
        return;
    const std::string& strRoot = GetEngineRootPath();

    if (iKeyId >= 1 && iKeyId <= 4) {
        const int nBusses = static_cast<int>(busses->GetCount());
        for (int id = 0; id < nBusses; ++id) {
            const auto bus = busses->Find(id);
            if (!bus || !IsBusOnKey(*bus, iKeyId))
                continue;
            JsonDocument page(rapidjson::kObjectType);
            JsonAddIntMember(page, "send_id", id, page.GetAllocator());
            SetValue(false, strRoot + ".onboard_pages.Music_MonitorWidget", page, true);
            return;
        }
    } else if (iKeyId == kTalkKey) {
        const bool bTalk = m_ptrMixer->GetSettings().bTalkLatch || !IsTalkActive(m_ptrMixer.get());
        for (int id = kFirstTalkBus; id <= kLastTalkBus; ++id) {
            const auto bus = busses->Find(id);
            if (bus && bus->GetTalkingToCue() != bTalk)
                SetValue(false, BusPath(strRoot, id), BoolObject("talking_to_cue", bTalk), true);
        }
        UpdateKeyLED(kTalkKey, false);
        // Talking opens the talk microphone; stopping leaves its cut alone.
        if (bTalk)
            SetOnDevice("$._modules[?(@.id==" + std::to_string(kTalkMicrophoneModule) + ")][0].custom.ins.channels[0]",
                        BoolObject("cut", false));
    } else if (iKeyId == kMuteKey) {
        const int iShown = GetShownBusId();
        if (const auto shown = busses->Find(iShown))
            SetValue(false, BusPath(strRoot, iShown), BoolObject("mute", !shown->GetMute()), true);
    }
}

void CQuarnaMusic_Engine::slotKeyLongPressed(int)
{
}

void CQuarnaMusic_Engine::slotKeyReleased(int iKeyId, bool)
{
    std::lock_guard<std::recursive_mutex> lock(m_EngineLock);
    // In latch mode talk lasts as long as the key is held.
    if (iKeyId != kTalkKey || !m_ptrMixer || !m_ptrMixer->GetSettings().bTalkLatch)
        return;
    const std::shared_ptr<CBusses> busses = m_ptrMixer->GetBusses();
    if (!busses)
        return;
    for (int id = kFirstTalkBus; id <= kLastTalkBus; ++id) {
        const auto bus = busses->Find(id);
        if (bus && bus->GetTalkingToCue())
            SetValue(false, BusPath(GetEngineRootPath(), id), BoolObject("talking_to_cue", false), true);
    }
    UpdateKeyLED(kTalkKey, false);
}

} // namespace oem_ui_process::music_engine
