#pragma once

#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include <string>
#include <vector>

// The device as `quarna-mixer replay` sees it: every change the mixer sends
// is kept as compact JSON text until taken; nothing answers, nothing is
// published.
class CReplayDeviceLink : public oem_ui_process::qt_oem_qven_device_ipc_interface {
public:
    explicit CReplayDeviceLink(std::string engineRootPath);
    ~CReplayDeviceLink() override;

    // The texts of the changes sent since the last call, in order.
    std::vector<std::string> TakeSets();

    bool Start() override;
    void Stop() override;
    const std::string& GetEngineRootPath() const override;
    bool GetEngineConfig(const SharedJsonDocument& ptrjsConfig) override;
    void Ready() override;
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool bWithEngine) override;
    void Set(const SharedConstJsonDocument& ptrjsChange) override;
    void SendCommand(const std::string& strCommand) override;
    bool Query(const std::string& strQuery, const SharedJsonDocument& ptrjsAnswer) override;
    void Publish(const std::string& strChannel, const SharedConstJsonDocument& ptrjsDocument) override;
    void EngineIOChanged() override;
    void EngineLoaded() override;

private:
    const std::string m_engineRootPath;
    std::vector<std::string> m_sets;
};
