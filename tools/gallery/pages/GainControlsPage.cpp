// The gain gauges in their four arc modes, checked, in fine mode, inverted
// and disabled, with channel numbers; the dynamics faders of the dynamics
// screen at several values; strip faders beside their scale at several
// gains, coloured, inactive and with the clip LED.

#include "../CGalleryRegistry.h"

#include "widgets/CDynFaderWidget.h"
#include "widgets/CFaderWidget.h"
#include "widgets/CGainWidget.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

using namespace UI_Components;

namespace {

void Caption(QWidget* pPage, int x, int y, const QString& qsText)
{
    auto* pLabel = new QLabel(qsText, pPage);
    pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pLabel->setGeometry(x - 10, y, 90, 16);
}

void AddGauges(QWidget* pPage)
{
    struct Gauge {
        const char* pszCaption;
        int iMode;
        float fPosition;
        const char* pszText;
        int iChannel;
        bool bChecked, bFine, bNormal, bEnabled;
    };
    const Gauge gauges[] = {
        {"mode 0, 0", 0, 0.0f, "-inf", -1, false, false, true, true},
        {"mode 0, 0.6", 0, 0.6f, "-3.5", -1, false, false, true, true},
        {"mode 0, 1", 0, 1.0f, "+6.0", -1, false, false, true, true},
        {"marker", 1, 0.3f, "250", -1, false, false, true, true},
        {"from top", 2, 0.75f, "+6", -1, false, false, true, true},
        {"spread", 3, 0.4f, "1.4", -1, false, false, true, true},
        {"checked", 0, 0.6f, "-3.5", 3, true, false, true, true},
        {"fine", 0, 0.6f, "-3.5", 9, true, true, true, true},
        {"inverted", 2, 0.3f, "-6", -1, false, false, false, true},
        {"disabled", 0, 0.6f, "-3.5", 5, false, false, true, false},
    };
    int nIndex = 0;
    for (const Gauge& g : gauges) {
        const int x = 10 + (nIndex % 5) * 90;
        const int y = 10 + (nIndex / 5) * 120;
        Caption(pPage, x, y, QString::fromLatin1(g.pszCaption));
        auto* pGauge = new CGainWidget(nIndex, g.iChannel, -1445, 60, 5, QStringLiteral("%-2.1f"), pPage, g.bNormal,
                                       false);
        pGauge->setGeometry(x, y + 20, 70, g.iChannel == -1 ? 71 : 95);
        pGauge->SetArcMode(g.iMode);
        pGauge->SetPosition(g.fPosition);
        pGauge->SetText(QString::fromLatin1(g.pszText), 1.0f);
        pGauge->SetChecked(g.bChecked);
        pGauge->SetFineGain(g.bFine);
        pGauge->setEnabled(g.bEnabled);
        ++nIndex;
    }
}

void AddDynFaders(QWidget* pPage, int x0)
{
    struct Fader {
        const char* pszCaption;
        int iMin, iMax, iValue;
        const char* pszColor;
    };
    const Fader faders[] = {
        {"threshold 0", -1200, 0, 0, ""},
        {"threshold -60", -1200, 0, -600, ""},
        {"threshold -110", -1200, 0, -1100, ""},
        {"gain +12.5", -360, 360, 125, ""},
        {"gain -36", -360, 360, -360, "#2b96ff"},
    };
    int x = x0;
    for (const Fader& f : faders) {
        Caption(pPage, x, 10, QString::fromLatin1(f.pszCaption));
        auto* pFader = new CDynFaderWidget(0, 70, 303, f.iMin, f.iMax, 1, true, pPage, nullptr);
        pFader->move(x, 30);
        pFader->SetColorName(QString::fromLatin1(f.pszColor));
        pFader->slotSetGain(f.iValue);
        x += 80;
    }
}

// The strip faders' scale, as the monitor screen paints it beside them.
class FaderScale : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { CFaderWidget::PaintScale(QRect(0, 37, width(), 252), this); }
};

void AddFaders(QWidget* pPage, int y0)
{
    struct Fader {
        const char* pszCaption;
        int iGain;
        const char* pszColor;
        bool bInactive, bClip;
    };
    const Fader faders[] = {
        {"+6 dB", 60, "", false, true},    {"0 dB", 0, "", false, false},
        {"-12.5 dB", -125, "#2b96ff", false, false}, {"-40 dB", -400, "", false, false},
        {"-inf", -1445, "", false, false},  {"inactive", -60, "", true, false},
    };
    auto* pScale = new FaderScale(pPage);
    pScale->setGeometry(10, y0 + 20, 30, 420);
    int x = 40;
    for (const Fader& f : faders) {
        Caption(pPage, x, y0, QString::fromLatin1(f.pszCaption));
        auto* pFader = new CFaderWidget(0, -1445, 60, 1, "%-2.1f", pPage, pPage);
        pFader->setGeometry(x, y0 + 20, 80, 420);
        pFader->SetColorName(QString::fromLatin1(f.pszColor));
        pFader->SetInactive(f.bInactive);
        pFader->SetClipLedShown(true);
        pFader->SetClip(f.bClip);
        pFader->SetClipHeld(f.bClip);
        pFader->slotSetGain(f.iGain);
        x += 90;
    }
}

QWidget* MakeGainControlsPage()
{
    auto* pPage = new QWidget();
    pPage->setStyleSheet(QStringLiteral("QLabel { color: white; font: 11px; }"));
    pPage->setAutoFillBackground(true);
    QPalette palette = pPage->palette();
    palette.setColor(QPalette::Window, QColor(0x0A, 0x0A, 0x0A));
    pPage->setPalette(palette);
    AddGauges(pPage);
    AddDynFaders(pPage, 480);
    AddFaders(pPage, 350);
    pPage->setMinimumSize(890, 800);
    return pPage;
}

const bool s_gainControlsPageRegistered = CGalleryRegistry::Add(QStringLiteral("gain-controls"),
                                                QStringLiteral("Gain gauges and dynamics faders"),
                                                &MakeGainControlsPage);

} // namespace
