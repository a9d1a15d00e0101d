#pragma once

// A device link for gallery pages: it answers GetConfig with a fixed device
// tree and drops whatever the widgets write.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include <string>

class CGalleryDeviceLink : public oem_ui_process::qt_oem_qven_device_ipc_interface {
public:
    // The configuration document {"path": "$", "value": ...} as JSON text;
    // empty text makes GetConfig fail.
    explicit CGalleryDeviceLink(std::string strConfig);

    bool Start() override;
    void Stop() override;
    const std::string& GetEngineRootPath() const override;
    bool GetEngineConfig(const SharedJsonDocument&) override;
    void Ready() override;
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool) override;
    void Set(const SharedConstJsonDocument&) override;
    void SendCommand(const std::string&) override;
    bool Query(const std::string&, const SharedJsonDocument&) override;
    void Publish(const std::string&, const SharedConstJsonDocument&) override;
    void EngineIOChanged() override;
    void EngineLoaded() override;

    // Hands the widgets a document as if the device had sent it on the given
    // signal (signalSet, signalStatus, ...); text that does not parse sends
    // nothing.
    void Emit(void (qt_oem_qven_device_ipc_interface::*signal)(const SharedConstJsonDocument&),
              const char* pszText);

private:
    const std::string m_strRoot = "$._oem_ui_process_engine";
    const std::string m_strConfig;
};
