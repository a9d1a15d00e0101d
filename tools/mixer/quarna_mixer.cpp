// quarna-mixer: the mixer model without an engine or a device.
//
//   quarna-mixer dump --storage   prints the default mixer as the engine
//                                 stores it
//   quarna-mixer dump --full      prints it as the engine publishes it
//
// The JSON goes to standard output, indented. Exit codes: 0 done, 1 failed,
// 2 usage.

#include "mixer/CMixer.h"
#include "mixer/IMixerEngine.h"

#include "json/Json.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using oem_ui_process::qt_oem_qven_device_ipc_interface;
using oem_ui_process::music_engine::CMixer;
using oem_ui_process::music_engine::IMixerEngine;

const std::string kEngineRoot = "$._oem_ui_process_engine";

// An engine without a device: what the mixer would send goes nowhere.
class CDetachedEngine : public IMixerEngine {
public:
    std::shared_ptr<qt_oem_qven_device_ipc_interface> GetDeviceLink() const override { return {}; }
    const std::string& GetEngineRootPath() const override { return kEngineRoot; }
    bool IsOSCOutputEnabled() const override { return false; }
    void SendOSCText(const std::string&) override {}
    int GetShownBusId() const override { return 0; }
};

int Usage()
{
    std::fprintf(stderr, "usage: quarna-mixer dump --storage|--full\n");
    return 2;
}

int Dump(bool bStorage)
{
    const auto engine = std::make_shared<CDetachedEngine>();
    const auto mixer = std::make_shared<CMixer>(kEngineRoot + ".music.mixer", 0, engine);
    if (!mixer->Init()) {
        std::fprintf(stderr, "the mixer could not be built\n");
        return 1;
    }
    JsonDocument document;
    document.SetObject();
    mixer->ToJson(bStorage, document, document.GetAllocator());
    mixer->Clear();
    const std::string text = JsonToPrettyString(document);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0)
        return Usage();
    if (std::strcmp(argv[2], "--storage") == 0)
        return Dump(true);
    if (std::strcmp(argv[2], "--full") == 0)
        return Dump(false);
    return Usage();
}
