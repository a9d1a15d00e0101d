// The analog-input page's controls in their typical states: a two-channel
// page with every capability, channel 1 in mic mode with 48 V and pad,
// channel 2 locked in line mode; and below it a single channel whose module
// offers no input mode, pad/lift, phase or low cut (the grey placeholders).

#include "../CGalleryDeviceLink.h"
#include "../CGalleryRegistry.h"

#include "screens/CQuarna_AnalogInWidget.h"

#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>

namespace {

const char* const kConfiguration =
    R"({"path":"$","value":{"ios":[{"configuration":{"sampleRate":48000}}],"_modules":[)"
    R"({"id":3,"vumeter":{"level_hot":-1,"level_alignment":-18,"update_period":50,"decay_integration_time":300}},)"
    R"({"id":154,"name":"COMBO","schemas":["com.orvelle_technologies.analog_in"],"inputs_name":["Kick","Snare"],)"
    R"("custom":{"ins":{"capabilities":{"channel":{"mic":true,"line":true,"instrument":true,"micGain":true,)"
    R"("lineGain":true,"instrumentGain":true,"lift":true,"pad":true,"48V":true,"phase":true,"lowCut":true,)"
    R"("cut":true,"lock":true}},"channels":[)"
    R"({"lock":false,"inputMode":0,"micGain":385,"m48V":true,"pad":true,"lift":false,"phase":true,"lowCut":false,"cut":false},)"
    R"({"lock":true,"inputMode":1,"lineGain":120,"m48V":false,"pad":false,"lift":false,"phase":false,"lowCut":true,"cut":true}]}}},)"
    R"({"id":158,"name":"TALK","schemas":["com.orvelle_technologies.analog_in"],"inputs_name":["TALK"],)"
    R"("custom":{"ins":{"capabilities":{"channel":{"micGain":true,"48V":true,"cut":true}},"channels":[)"
    R"({"m48V":false,"cut":true}]}}}]}})";

QWidget* MakeAnalogInControlsPage()
{
    auto* pPage = new QWidget();
    auto* pLayout = new QVBoxLayout(pPage);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(4);
    const auto link = std::make_shared<CGalleryDeviceLink>(std::string(kConfiguration));
    for (const QList<QVariant>& arguments : {QList<QVariant>{154, 0, 2, 0}, QList<QVariant>{158, 0, 1, 1}}) {
        auto* pInputs = new Navigator::CQuarna_AnalogInWidget(link, arguments, nullptr, pPage);
        pInputs->setFixedSize(800, 448);
        pInputs->resize(800, 448);
        pInputs->Init();
        pLayout->addWidget(pInputs);
    }
    return pPage;
}

const bool s_analogInControlsPageRegistered = CGalleryRegistry::Add(QStringLiteral("analog-in-controls"),
                                                QStringLiteral("Analog-input controls"), &MakeAnalogInControlsPage);

} // namespace
