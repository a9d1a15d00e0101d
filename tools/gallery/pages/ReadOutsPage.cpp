// The volume and master gain read-outs: typical values, the question mark
// before the first value, minus infinity and the master gain's bright and
// muted looks.

#include "../CGalleryRegistry.h"

#include "widgets/CMasterGainWidget.h"
#include "widgets/CVolumeWidget.h"

#include <QLabel>
#include <QWidget>

namespace {

using UI_Components::CMasterGainWidget;
using UI_Components::CVolumeWidget;

QWidget* MakeReadOutsPage()
{
    auto* pPage = new QWidget();
    pPage->setFixedSize(760, 300);
    pPage->setStyleSheet(QStringLiteral("QWidget { background-color: #0A0A0A; } QLabel#Caption { color: white; }"));
    const auto caption = [pPage](const QString& qsText, int x, int y) {
        auto* pLabel = new QLabel(qsText, pPage);
        pLabel->setObjectName(QStringLiteral("Caption"));
        pLabel->setGeometry(x, y, 140, 20);
    };
    const struct {
        const char* pszCaption;
        int iTenths; // -1: never set
        bool bMute;
    } volumes[] = {{"fresh", -1, false}, {"-12.5 dB", -125, true}, {"-0.5 dB", -5, false}, {"+3.5 dB", 35, false},
                   {"minus infinity", -960, false}};
    int x = 10;
    for (const auto& v : volumes) {
        caption(QString::fromUtf8(v.pszCaption), x, 10);
        auto* pVolume = new CVolumeWidget(-96, pPage);
        pVolume->move(x, 34);
        // Either call lays the digits out, so a fresh read-out gets neither.
        if (v.iTenths != -1)
            pVolume->SetValue(v.iTenths);
        if (v.bMute)
            pVolume->SetButtonVisible(1);
        x += 148;
    }
    const struct {
        const char* pszCaption;
        int iTenths;
        bool bHighlighted;
        bool bOpened;
    } gains[] = {{"-12.5 dB", -125, false, false}, {"-3.5 dB, pop-up open", -35, false, true},
                 {"+6.0 dB, muted", 60, true, false}, {"minus infinity", -960, false, false},
                 {"minus infinity, muted", -960, true, false}};
    x = 10;
    for (const auto& g : gains) {
        caption(QString::fromUtf8(g.pszCaption), x, 130);
        auto* pGain = new CMasterGainWidget(-96, pPage);
        pGain->move(x, 154);
        pGain->SetValue(g.iTenths);
        pGain->SetHighlighted(g.bHighlighted);
        pGain->SetPopUpOpened(g.bOpened);
        x += 148;
    }
    caption(QStringLiteral("fresh"), 10, 210);
    (new CMasterGainWidget(-96, pPage))->move(10, 234);
    return pPage;
}

const bool s_readOutsPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("read_outs"), QStringLiteral("Gain read-outs"), &MakeReadOutsPage);

} // namespace
