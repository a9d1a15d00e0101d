#pragma once

// One rule of an actuator: when the actuator is triggered (a momentary press)
// or set (a held state), the action writes one change document to a device or
// engine path through the device link. What it writes follows its switch mode
// and what it last saw of its target in the device's notifications, which it
// keeps in a small cache of its own:
//   state              the target's value, or the comparison result when the
//                      action compares;
//   compare value      the value last seen at "compare_with";
//   target copy        the target's value last seen while comparing;
//   assign value       the value last seen at "assign_with";
//   comparison result  null until the first comparison, then a boolean.
// Evaluated against a notification, the same state gives a GPO trigger its
// output. Actions never send on their own, only from Trigger and Set.
//
// Paths that end in ".id" designate the "id" member of the object at the path
// without that ending (the path lookup stops at the object before a final
// "id"); this holds for the target while comparing and for "assign_with".

#include "json/MemoryPoolAllocator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace oem_ui_process {

class qt_oem_qven_device_ipc_interface;

// The action's "switch". Other values are accepted and take the tables'
// "other" rows.
enum EActionSwitchMode : std::uint8_t {
    ActionSwitch_Inverted = 1,
    ActionSwitch_Direct = 2,
    ActionSwitch_Toggle = 3,
    ActionSwitch_Assign = 4,
};

class CAction {
public:
    explicit CAction(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC);
    ~CAction();

    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    // Only the empty path changes anything: the value is a whole action
    // object, of which the present members are applied. A change made outside
    // a storage load empties the cache and refills it from the whole
    // configuration. The publish list is not used here: the actuator
    // publishes.
    bool UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                      const SharedJsonDocument& ptrjsPublish);
    // "enabled", "path_name", "value_name", "switch", "options", in both forms.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    // Updates the cache from a device document {"path", "value"}; true when a
    // state was found.
    bool Refresh(const SharedConstJsonDocument& ptrjsDocument);
    // The action's state in that document, or nullptr. The result points into
    // the document or into the action's cache and stays valid until either
    // changes.
    const JsonValue* Evaluate(const SharedConstJsonDocument& ptrjsDocument);

    // Momentary and held activation: send according to the switch and the
    // cache.
    bool Trigger();
    bool Set(bool b);

    // Each builds one change document and hands it to the device link at
    // once.
    bool SendBool(bool b);
    bool SendInt(int n);
    bool SendCommand();
    bool SendAssigned();

    bool IsEnabled() const { return m_bEnabled; }
    const std::string& GetTargetPath() const { return m_strTargetPath; }
    const std::string& GetPathName() const { return m_strPathName; }
    const std::string& GetValueName() const { return m_strValueName; }
    std::uint8_t GetSwitch() const { return m_uSwitch; }
    const std::string& GetArgumentId() const { return m_strArgumentId; }
    int GetAssignedValue() const { return m_iAssignedValue; }
    const std::string& GetCompareWith() const { return m_strCompareWith; }
    const std::string& GetAssignWith() const { return m_strAssignWith; }
    const JsonValue& GetState() const { return m_jsState; }
    const JsonValue& GetCompareValue() const { return m_jsCompareValue; }
    const JsonValue& GetTargetCopy() const { return m_jsTargetCopy; }
    const JsonValue& GetAssignValue() const { return m_jsAssignValue; }
    const JsonValue& GetComparisonResult() const { return m_jsComparisonResult; }
    // Bytes of pool that the cache holds.
    std::size_t GetCacheCapacity();

private:
    void UpdateTargetPath();
    // Deep copy into the cache; compacts the cache when copies have piled up.
    void CopyIntoCache(JsonValue& target, const JsonValue& source);
    void CompactCache();
    // {"path": path_name, "value": value, or {value_name: value}}.
    bool SendValue(const JsonValue& value);
    bool SendDocument(const SharedJsonDocument& ptrjsChange);

    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrDeviceIPC;
    bool m_bEnabled = true;
    std::string m_strTargetPath;
    std::string m_strPathName;
    std::string m_strValueName;
    std::uint8_t m_uSwitch = 0;
    // The cache's pool, sized by what it holds: a document's default pool
    // reserves 64 KB at once, which thousands of actions multiply.
    std::unique_ptr<MemoryPoolAllocator> m_ptrCacheAllocator;
    // Owns the copies below; declared first so that it outlives them.
    JsonDocument m_jsCache;
    JsonValue m_jsState;
    std::string m_strArgumentId;
    int m_iAssignedValue = -1;
    std::string m_strCompareWith;
    JsonValue m_jsCompareValue;
    JsonValue m_jsTargetCopy;
    std::string m_strAssignWith;
    JsonValue m_jsAssignValue;
    JsonValue m_jsComparisonResult;
    // Pool bytes in use right after the last compaction.
    std::size_t m_uCompactedSize = 0;
};

} // namespace oem_ui_process
