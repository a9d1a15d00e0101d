// The monitor screen's row: a strip of every type in the fader layout and
// in the button layout, muted, soloed, disconnected, coloured, grouped and
// badged, with a collapsed link pair and a group header beside them, and
// the FX side panel's reverb-return link with its send's name.

#include "../CGalleryRegistry.h"

#include "monitor/CGroupWidget.h"
#include "monitor/CLinkWidget.h"
#include "monitor/CStripWidget.h"
#include "stripsetup/CFxLinkWidget.h"

#include "json/Json.h"
#include "widgets/CStripButtonMenuWidget.h"

#include <QWidget>

#include <string>

namespace {

using Navigator::Music_MonitorWidget_private::CGroupWidget;
using Navigator::Music_MonitorWidget_private::CLinkWidget;
using Navigator::Music_MonitorWidget_private::CStripWidget;
using Navigator::Music_MonitorWidget_private::CStripWidgetBase;
using CChangeSet = CStripWidget::CChangeSet;

constexpr int kBus = 3;

// Hands the widget a strip or an input object as the strips area does.
void Feed(CStripWidget* pStrip, bool bInput, const std::string& json)
{
    auto ptrDocument = NewJsonDocument();
    if (!ptrDocument || ptrDocument->Parse(json.c_str()).HasParseError())
        return;
    CChangeSet changes;
    if (bInput)
        pStrip->UpdateInput("", *ptrDocument, changes);
    else
        pStrip->UpdateStrip("", *ptrDocument, changes);
}

void Setup(CStripWidgetBase* pWidget, int x, int y, int iMode)
{
    pWidget->setGeometry(x, y, CStripWidgetBase::kWidth, CStripWidgetBase::kHeight);
    pWidget->SetSendId(kBus);
    pWidget->SetSendType(1);
    pWidget->SetDisplayMode(iMode);
}

CStripWidget* AddStrip(QWidget* pPage, int id, int iType, int x, int y, int iMode, const std::string& send)
{
    auto* pStrip = new CStripWidget(id, iType, pPage, pPage);
    Setup(pStrip, x, y, iMode);
    Feed(pStrip, true, R"({"connection_state": 1, "preamp": {}})");
    Feed(pStrip, false,
         "{\"name\": \"In " + std::to_string(id) + "\", \"sends\": [{\"id\": 3, " + send + "}]}");
    pStrip->SetDisplayNumber(id - 1);
    return pStrip;
}

QWidget* MakeMonitorStripsPage()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(CStripWidgetBase::kWidth * 10, CStripWidgetBase::kHeight * 2);
    pPage->setStyleSheet(QStringLiteral("background-color: #0A0A0A;"));

    const char* const sends[] = {R"("gain": -65, "pan": -60, "mute": true)", R"("gain": 0, "pan": 0)",
                                 R"("gain": -120, "pan": 40)", R"("gain": -200, "pan": 100, "solo": true)",
                                 R"("gain": 30, "pan": -100)", R"("gain": -40, "pan": 20)",
                                 R"("gain": -1445, "pan": 0)"};
    for (int iMode : {0, 1}) {
        for (int iType = 1; iType <= 7; ++iType) {
            CStripWidget* pStrip = AddStrip(pPage, iType + 7 * iMode, iType, (iType - 1) * CStripWidgetBase::kWidth,
                                            iMode * CStripWidgetBase::kHeight, iMode, sends[iType - 1]);
            if (iType == 1) {
                pStrip->SetSelfCueInfos(QStringLiteral("PHONES"), QStringLiteral("#FF8000"));
                Feed(pStrip, false, iMode == 0 ? R"({"self_cue_id": 3})" : R"({"self_cue_id": 4})");
            }
            if (iType == 5)
                Feed(pStrip, true, R"({"connection_state": 0})");
            if (iType == 4)
                Feed(pStrip, false, R"({"color": "#00A0FF"})");
        }
    }

    // A physical pair shown as one, its members hidden as the strips area
    // keeps them.
    CStripWidget* pMembers[2];
    for (int i = 0; i < 2; ++i) {
        pMembers[i] = AddStrip(pPage, 20 + i, 1, 0, 0, 0, i == 0 ? R"("pan": -80, "gain": -30)" : R"("pan": 80)");
        Feed(pMembers[i], false, i == 0 ? R"({"name": "Gtr-L", "color": "#C000C0"})" : R"({"name": "Gtr-R"})");
        Feed(pMembers[i], true, i == 0 ? R"({"linked_input_id": 21})" : R"({"linked_input_id": 20})");
        Feed(pMembers[i], false, R"({"sends": [{"id": 3, "link_gain": -30}]})");
        pMembers[i]->hide();
    }
    auto* pLink = new CLinkWidget(20, 1, pPage, pPage);
    Setup(pLink, 7 * CStripWidgetBase::kWidth, 0, 0);
    for (CStripWidget* pMember : pMembers)
        pLink->AddStrip(pMember);
    pLink->UpdateNames();
    pLink->UpdateGain();
    pLink->UpdatePanMarks();

    auto* pGroup = new CGroupWidget(2, pPage, pPage);
    Setup(pGroup, 8 * CStripWidgetBase::kWidth, 0, 0);
    auto ptrGroup = NewJsonDocument();
    if (ptrGroup && !ptrGroup->Parse(R"({"name": "DRUMS", "color": "#FFD200"})").HasParseError()) {
        CChangeSet changes;
        pGroup->UpdateGroup("", *ptrGroup, changes);
    }
    CStripWidget* pGrouped = AddStrip(pPage, 30, 1, 7 * CStripWidgetBase::kWidth, CStripWidgetBase::kHeight, 1,
                                      R"("gain": -90, "group_gain": -90)");
    Feed(pGrouped, false, R"({"name": "Kick", "group_id": 2})");
    pGroup->AddStrip(pGrouped);
    pGroup->UpdateGain();

    // The reverb returns as the FX side panel shows them: one link whose
    // members are numbered 1 and 2, on the chosen send.
    CStripWidget* pReturns[2];
    for (int i = 0; i < 2; ++i) {
        pReturns[i] = AddStrip(pPage, 14 + i, Navigator::Music_MonitorWidget_private::kStripFxReturn, 0, 0, 0, R"("gain": -60, "pan": 0)");
        Feed(pReturns[i], false, i == 0 ? R"({"name": "REV-L"})" : R"({"name": "REV-R"})");
        pReturns[i]->SetDisplayNumber(i);
        pReturns[i]->hide();
    }
    auto* pFxLink = new Navigator::CFxLinkWidget(14, Navigator::Music_MonitorWidget_private::kStripFxReturn, pPage, pPage);
    Setup(pFxLink, 9 * CStripWidgetBase::kWidth, 0, 0);
    pFxLink->SetBusNames({QStringLiteral("MIXER"), QStringLiteral("MIX-B"), QStringLiteral("CUE1"),
                          QStringLiteral("CUE2")});
    for (CStripWidget* pReturn : pReturns)
        pFxLink->AddStrip(pReturn);
    pFxLink->UpdateNames();
    pFxLink->UpdateGain();
    if (auto* pButton = pFxLink->GetMenuButton())
        pButton->SetName(pFxLink->BusName(kBus));
    return pPage;
}

const bool s_monitorStripsPageRegistered = CGalleryRegistry::Add(QStringLiteral("monitor_strips"),
                                                QStringLiteral("Monitor strips, links and groups"),
                                                &MakeMonitorStripsPage);

} // namespace
