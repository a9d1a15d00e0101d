// The I/O meters screen: before the device's configuration arrived, and
// with inputs and outputs at several levels, holds, clips and overloads, a
// scrolled inputs page with its indicator, and the muted volume of the
// selected output.

#include "../CGalleryDeviceLink.h"
#include "../CGalleryRegistry.h"

#include "stripsetup/CIO_MetersWidget.h"
#include "stripsetup/CInputsOutputsWidget.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

namespace {

using Link = oem_ui_process::qt_oem_qven_device_ipc_interface;

std::string Module(int id, const char* pszName, int ins, int outs, const char* pszExtra = "")
{
    return "{\"id\":" + std::to_string(id) + ",\"type\":1,\"name\":\"" + pszName + "\"," + pszExtra +
           "\"state\":{\"ios_info\":{\"current_nb_inputs\":" + std::to_string(ins) +
           ",\"current_nb_outputs\":" + std::to_string(outs) + "}}}";
}

std::string Config()
{
    const std::string vumeter = R"({"id":3,"type":18,"io_hidden":true,"vumeter":{"level_hot":-1,)"
                                R"("level_alignment":-18,"update_period":50,"decay_integration_time":0,)"
                                R"("peak_hold":false}})";
    const std::string modules = vumeter + "," + Module(150, "MAIN", 0, 2) + "," +
                                Module(151, "LINE", 0, 2, R"("custom":{"outs":{"attenuation":-185,"mute":true}},)") +
                                "," + Module(152, "HP 1", 0, 2) + "," + Module(153, "HP 2", 0, 2) + "," +
                                Module(154, "COMBO", 2, 2) + "," + Module(155, "JACK", 2, 0) + "," +
                                Module(158, "TALK", 1, 0) + "," + Module(300, "DANTE", 3, 4) + "," +
                                Module(120, "ADAT", 8, 0) + "," + Module(306, "MADI", 16, 0);
    return R"({"path":"$","value":{"_modules":[)" + modules +
           R"(],"_oem_ui_process_engine":{"music":{"controls":{"button_id":2}}}}})";
}

// Levels, holds and clip flags for a module's input and output channels,
// spread over the scale.
std::string Meters(int id, int nIns, int nOuts, int nSeed)
{
    static const int kLevels[] = {65535, 52000, 33000, 16000, 9000, 4200, 1800, 700, 200, 60, 0};
    static const int kClips[] = {0, 0, 2, 0, 1, 0, 0, 3, 0, 0, 0};
    auto direction = [](int nChannels, int nFirst) {
        std::string levels, holds, clips;
        for (int i = 0; i < nChannels; ++i) {
            const int k = (i + nFirst) % 11;
            const char* pszComma = i ? "," : "";
            levels += pszComma + std::to_string(kLevels[k]);
            holds += pszComma + std::to_string(kLevels[k > 0 ? k - 1 : 0]);
            clips += pszComma + std::to_string(kClips[k]);
        }
        return "{\"levels\":[" + levels + "],\"levels_hold\":[" + holds + "],\"ov_clips\":[" + clips +
               "],\"ov_clips_hold\":[" + clips + "]}";
    };
    return "{\"id\":" + std::to_string(id) + ",\"meters\":{\"ins\":" + direction(nIns, nSeed) +
           ",\"outs\":" + direction(nOuts, nSeed + 5) + "}}";
}

QWidget* MakeIOMetersPage()
{
    auto* pPage = new QWidget();
    auto* pLayout = new QVBoxLayout(pPage);
    pLayout->setContentsMargins(0, 0, 0, 0);

    auto* pWaiting = new Navigator::CIO_MetersWidget(std::make_shared<CGalleryDeviceLink>(std::string()), {}, pPage);
    pWaiting->setFixedSize(800, 448);
    pLayout->addWidget(pWaiting);

    const auto link = std::make_shared<CGalleryDeviceLink>(Config());
    auto* pScreen = new Navigator::CIO_MetersWidget(link, {}, pPage);
    pScreen->setFixedSize(800, 448);
    pLayout->addWidget(pScreen);
    pScreen->Init();
    const std::string state = "{\"path\":\"$._modules[?(@.id==3)][0].state\",\"value\":{\"_modules\":[" +
                              Meters(154, 2, 2, 0) + "," + Meters(155, 2, 0, 2) + "," + Meters(158, 1, 0, 4) + "," +
                              Meters(300, 3, 4, 5) + "," + Meters(120, 8, 0, 1) + "," + Meters(306, 16, 0, 3) + "," +
                              Meters(150, 0, 2, 6) + "," + Meters(151, 0, 2, 8) + "," + Meters(152, 0, 2, 1) + "," +
                              Meters(153, 0, 2, 3) + "]}}";
    link->Emit(&Link::signalMeters, state.c_str());
    if (pScreen->InputsPage())
        pScreen->InputsPage()->ScrollArea()->horizontalScrollBar()->setValue(60);
    return pPage;
}

const bool s_iOMetersPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("io-meters"), QStringLiteral("I/O meters"), &MakeIOMetersPage);

} // namespace
