#pragma once

// The settings of the device's own user interface and hardware under
// "<engine root>.quarna_settings":
//   {"user_interface": {"tft_dim", "led_dim", "timezone"},
//    "button_option": {"talkback_latch_option"},
//    "psu": {"PoE"},
//    "fan": {"cooling_mode", "stop_on_talk"}}
// Saved and loaded with the engine state and edited by the settings pages
// through the engine's dispatcher. Only the LED intensity reaches hardware in
// this program; screen dimming and the fan level are kept, and the PoE
// reading is always false.
//
// Every call arrives on the main thread; nothing here is locked.

#include "engine/CFanController.h"

#include "json/MemoryPoolAllocator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace oem_ui_process::quarna_engine {

class ISettingsHardware;

class CQuarnaSettings {
public:
    // The hardware may be null: the settings then drive nothing.
    CQuarnaSettings(std::string strPath, std::shared_ptr<ISettingsHardware> ptrHardware);
    virtual ~CQuarnaSettings();

    // True when the fan controller exists.
    bool Init();

    // Fills the object with the four groups, in order.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;
    // A change below the settings (the path relative to them, empty for the
    // whole object). Only whole groups are read: a change addressed to one
    // member alone changes nothing. What changed is echoed to the list as
    // received.
    void SetValue(bool bStorage, const std::string& strPath, const JsonValue& value,
                  const SharedJsonDocument& ptrjsChanges);
    // Once a second: publishes the whole object when the PoE state changed.
    void Tick(const SharedJsonDocument& ptrjsChanges);
    // A device status document: module 0's temperature drives the fan.
    void UpdateTemperature(const SharedConstJsonDocument& ptrjsStatus);
    // Device "set" documents hold nothing for the settings.
    void OnSet(const SharedConstJsonDocument& ptrjsDocument);
    // Whether talk is active: the fan may have to go quiet.
    void SetTalking(bool bTalking);

    const std::string& GetPath() const { return m_strPath; }
    std::int32_t GetTftDim() const { return m_tftDim; }
    std::int32_t GetLedDim() const { return m_ledDim; }
    std::int32_t GetTimezone() const { return m_timezone; }
    std::int32_t GetTalkbackLatchOption() const { return m_talkbackLatchOption; }
    bool GetPoE() const { return m_bPoE; }
    const std::shared_ptr<CFanController>& GetFanController() const { return m_ptrFanController; }

private:
    // Neither is wired in this program.
    void WriteScreenDim(std::uint8_t level);
    bool ReadPoE() const;

    const std::string m_strPath;
    std::int32_t m_tftDim = 255;
    std::int32_t m_ledDim = 255;
    std::int32_t m_timezone = 363;
    std::int32_t m_talkbackLatchOption = 2;
    bool m_bPoE = true;
    std::shared_ptr<CFanController> m_ptrFanController;
    std::shared_ptr<ISettingsHardware> m_ptrHardware;
};

} // namespace oem_ui_process::quarna_engine
