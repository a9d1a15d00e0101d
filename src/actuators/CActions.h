#pragma once

// The ordered action list of an actuator, as its "actions_list" member holds
// it. Changes address an action by its position: "actions_list[" index "]".

#include "json/MemoryPoolAllocator.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace oem_ui_process {

class CAction;
class qt_oem_qven_device_ipc_interface;

class CActions {
public:
    // Actions one actuator holds at most; positions beyond are refused with
    // a trace. Far above what a front-panel actuator uses, far below what
    // would let one stored file or change exhaust memory.
    static constexpr std::size_t kMaxActions = 32;

    explicit CActions(std::shared_ptr<qt_oem_qven_device_ipc_interface> ptrDeviceIPC);
    ~CActions();

    CActions(const CActions&) = delete;
    CActions& operator=(const CActions&) = delete;

    // Empty for an index outside the list, negative ones included.
    std::shared_ptr<CAction> GetAction(int index) const;
    // A new default action replacing the one at the index, or appended when
    // the index equals the length. Empty for an index beyond the length or
    // below 0 (the list has no holes) and at kMaxActions and above.
    std::shared_ptr<CAction> NewActionAt(int index);
    // Drops the action and moves the later ones down; false for an index
    // outside the list.
    bool DeleteAction(int index);

    // The path is relative to the actuator: empty for a whole actuator object
    // (its "actions_list" and "delete_action" members), or
    // "actions_list[" index "]" for one action.
    bool UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                      const SharedJsonDocument& ptrjsPublish);
    // Sets the object's "actions_list" member.
    void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator) const;

    // Last action first; the OR of the actions' results.
    bool Refresh(const SharedConstJsonDocument& ptrjsDocument);
    // Last action first; the first state found decides.
    const JsonValue* Evaluate(const SharedConstJsonDocument& ptrjsDocument);

    // Every action is called, first to last, even after one answered false;
    // the AND of the results (true for an empty list).
    bool Trigger();
    bool Set(bool b);

    std::size_t GetCount() const { return m_Actions.size(); }

private:
    std::shared_ptr<qt_oem_qven_device_ipc_interface> m_ptrDeviceIPC;
    std::vector<std::shared_ptr<CAction>> m_Actions;
};

} // namespace oem_ui_process
