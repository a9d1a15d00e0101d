#pragma once

// Input of a remote control reaching the device's own application: changes of
// the engine path "<engine root>.remote_hw_event" become Qt input events
// posted to the focused widget, so that they pass the application's event
// filter exactly like local input.
//
// The base handles the input events addressed to the object's own path:
//   {"type": 31, "delta": n}  one wheel movement of n (120 per notch)
//   {"type": 7, "key": code}  one key stroke (press and release)
// The "type" numbers are Qt's event types; no other value does anything.
// The input goes to the input target handed in; without one it goes nowhere.

#include "json/MemoryPoolAllocator.h"

#include <QObject>

#include <memory>
#include <string>

class IRemoteInputTarget;

namespace oem_ui_process {

class qt_qven_remote_hardware_event : public QObject {
    Q_OBJECT

public:
    qt_qven_remote_hardware_event(const std::string& strPath, QObject* parent);
    ~qt_qven_remote_hardware_event() override;

    virtual bool Init();
    virtual void Stop();
    // strPath is relative to the object's path.
    virtual void UpdateByPath(bool bStorage, const std::string& strPath, const JsonValue& value,
                              const SharedJsonDocument& ptrjsPublish);
    virtual void ToJson(bool bStorage, JsonValue& object, MemoryPoolAllocator& allocator);
    virtual void onSet(const SharedConstJsonDocument& ptrjsDocument);
    virtual void onStatus(const SharedConstJsonDocument& ptrjsDocument);
    // Appends to a list of change documents (an array) what is due once per
    // tick.
    virtual void AppendPeriodicChanges(const SharedJsonDocument& ptrjsList);

    const std::string& GetPath() const { return m_strPath; }
    void SetInputTarget(std::shared_ptr<IRemoteInputTarget> ptrInputTarget);

protected:
    std::string m_strPath;

private:
    std::shared_ptr<IRemoteInputTarget> m_ptrInputTarget;
};

} // namespace oem_ui_process
