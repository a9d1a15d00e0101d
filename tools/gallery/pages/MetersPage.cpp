// The meters: music meters at several levels (with hold marker, latched
// clip, border, the three zone modes), muted and disabled; the scalable,
// delta and segment meters of every type in LED and bar drawing, with their
// scales, and a segment meter with its hold display on and off.

#include "../CGalleryRegistry.h"

#include "widgets/CMeterDeltaWidget.h"
#include "widgets/CMeterScalableWidget.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CMusic_MeterWidget.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <utility>

using namespace UI_Components;

namespace {

// Paints a scale beside the meters it belongs to.
class ScaleStrip : public QWidget {
public:
    ScaleStrip(QWidget* parent, std::function<void(QWidget*)> fnPaint)
        : QWidget(parent)
        , m_fnPaint(std::move(fnPaint))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { m_fnPaint(this); }

private:
    std::function<void(QWidget*)> m_fnPaint;
};

void MeterCaption(QWidget* pPage, int x, int y, const QString& qsText, int nWidth = 60)
{
    auto* pLabel = new QLabel(qsText, pPage);
    pLabel->setWordWrap(true);
    pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pLabel->setGeometry(x, y, nWidth, 32);
}

// Levels as the meters first paint them: the shown level follows at once.
template <class Meter>
Meter* Place(Meter* pMeter, const QRect& rect, float fLevel, float fHold = kMeterFloorDb)
{
    pMeter->setGeometry(rect);
    pMeter->SetDecay(100, 0);
    pMeter->SetLevel(fLevel);
    pMeter->SetHoldLevel(fHold);
    return pMeter;
}

void AddMusicMeters(QWidget* pPage)
{
    struct Row {
        const char* pszCaption;
        float fLevel;
        float fHold;
        int iZoneMode;
        bool bMuted;
        bool bEnabled;
        bool bBorder;
    };
    const Row rows[] = {
        {"silence", kMeterFloorDb, kMeterFloorDb, 0, false, true, false},
        {"-40 dB", -40.0f, -30.0f, 0, false, true, false},
        {"-10 dB", -10.0f, -6.0f, 0, false, true, true},
        {"-3 dB", -3.0f, -1.0f, 0, false, true, false},
        {"+3 dB clip", 3.0f, 4.0f, 0, false, true, false},
        {"+3 dB zone 1", 3.0f, 4.0f, 1, false, true, true},
        {"-10 dB muted", -10.0f, -6.0f, 0, true, true, false},
        {"+3 dB muted", 3.0f, 4.0f, 0, true, true, false},
        {"-10 dB disabled", -10.0f, -6.0f, 0, false, false, false},
        {"+3 dB disabled", 3.0f, 4.0f, 0, false, false, false},
    };
    // Each caption is centred over its meter and as wide as the step between
    // meters, so that the first one starts inside the page.
    int x = 35;
    for (const Row& row : rows) {
        MeterCaption(pPage, x - 25, 10, QString::fromLatin1(row.pszCaption));
        auto* pMeter = Place(new CMusic_MeterWidget(0, false, row.bBorder, row.iZoneMode, pPage),
                             QRect(x, 45, 9, 404), row.fLevel, row.fHold);
        pMeter->SetMuted(row.bMuted);
        pMeter->setEnabled(row.bEnabled);
        x += 60;
    }
    // A stereo pair with peak hold: the peak stays at -2 dB while the level
    // has fallen.
    MeterCaption(pPage, x - 20, 10, QStringLiteral("peak hold"));
    for (int i = 0; i < 2; ++i) {
        auto* pMeter = Place(new CMusic_MeterWidget(i, false, i == 1, 0, pPage), QRect(x + 9 * i, 45, 9, 404), -2.0f);
        JsonDocument settings;
        settings.SetObject();
        settings.AddMember("peak_hold", true, settings.GetAllocator());
        CMusic_MeterWidget::ApplyVuMeterSettings({pMeter}, settings);
        pMeter->grab(); // shows -2 dB once, which the peak keeps
        pMeter->SetLevel(-24.0f);
    }
}

void AddDynamicsMeters(QWidget* pPage, int x0)
{
    MeterCaption(pPage, x0, 10, QStringLiteral("scalable -24..0"), 80);
    new ScaleStrip(pPage, [](QWidget* pTarget) { CMeterScalableWidget::PaintScale(-24, 0, pTarget->rect(), pTarget); });
    pPage->findChildren<ScaleStrip*>().last()->setGeometry(x0, 45, 30, 303);
    for (int i = 0; i < 2; ++i) {
        auto* pMeter = Place(new CMeterScalableWidget(0, -24, 0, 303, false, pPage), QRect(x0 + 32 + 9 * i, 45, 9, 303),
                             i == 0 ? -12.0f : 1.0f, -2.0f);
        pMeter->SetHotLevel(-3.0f);
        pMeter->SetBorder(i == 1);
        pMeter->SetClip(i == 1);
    }

    // Centred over the pair of delta meters, clear of the next caption.
    MeterCaption(pPage, x0 + 72, 10, QStringLiteral("delta 0, 1"), 60);
    Place(new CMeterDeltaWidget(0, 303, 0, QStringLiteral("#FF0000"), pPage), QRect(x0 + 90, 45, 9, 303), -9.0f,
          -12.0f);
    Place(new CMeterDeltaWidget(0, 303, 1, QStringLiteral("#FF0000"), pPage), QRect(x0 + 105, 45, 9, 303), -9.0f);

    MeterCaption(pPage, x0 + 140, 10, QStringLiteral("bar on the delta scale"), 100);
    new ScaleStrip(pPage, [](QWidget* pTarget) { CMeterSegmentWidget::PaintDeltaScale(pTarget->rect(), pTarget); });
    pPage->findChildren<ScaleStrip*>().last()->setGeometry(x0 + 145, 45, 30, 303);
    for (int i = 0; i < 3; ++i) {
        auto* pMeter = Place(new CMeterSegmentWidget(0, 0, false, pPage), QRect(x0 + 177 + 12 * i, 45, 9, 303),
                             i == 0 ? -30.0f : i == 1 ? -6.0f : 2.0f, -20.0f);
        pMeter->SetScaleMode(true);
        pMeter->SetOverload(i == 2);
    }
}

void AddSegmentMeters(QWidget* pPage, int y0)
{
    const float levels[] = {kMeterFloorDb, -50.0f, -20.0f, -8.0f, -0.5f, 1.0f, 4.0f, 12.0f};
    int x = 10;
    for (int iType : {0, 1, 2, 5}) {
        MeterCaption(pPage, x, y0, QStringLiteral("type %1").arg(iType), 140);
        CMeterSegmentWidget* pFirst = nullptr;
        int nColumn = 0;
        for (float fLevel : levels) {
            auto* pMeter = Place(new CMeterSegmentWidget(iType, 0, false, pPage),
                                 QRect(x + 30 + 14 * nColumn, y0 + 30, nColumn % 2 ? 8 : 12, 223), fLevel,
                                 fLevel + 6.0f);
            pMeter->SetClip(fLevel > 0.0f && fLevel < 10.0f);
            pMeter->SetOverload(fLevel >= 10.0f);
            if (nColumn == 7)
                pMeter->setEnabled(false);
            if (!pFirst)
                pFirst = pMeter;
            ++nColumn;
        }
        new ScaleStrip(pPage, [pFirst](QWidget* pTarget) {
            pFirst->PaintScale(pTarget, pTarget->rect(), QColor(0x3A, 0x3A, 0x3A), false, true);
        });
        pPage->findChildren<ScaleStrip*>().last()->setGeometry(x, y0 + 30, 28, 223);
        x += 30 + 14 * nColumn + 20;
    }
    // One level and hold, with the hold display on and off.
    MeterCaption(pPage, x, y0, QStringLiteral("hold shown, hidden"), 80);
    for (int nColumn = 0; nColumn < 2; ++nColumn) {
        auto* pMeter = Place(new CMeterSegmentWidget(2, 0, false, pPage), QRect(x + 14 * nColumn, y0 + 30, 12, 223),
                             -20.0f, -6.0f);
        pMeter->SetHoldShown(nColumn == 0);
    }
}

QWidget* MakeMetersPage()
{
    auto* pPage = new QWidget();
    pPage->setStyleSheet(QStringLiteral("QLabel { color: white; font: 11px; }"));
    pPage->setAutoFillBackground(true);
    QPalette palette = pPage->palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    pPage->setPalette(palette);
    AddMusicMeters(pPage);
    AddDynamicsMeters(pPage, 740);
    AddSegmentMeters(pPage, 470);
    pPage->setMinimumSize(1000, 740);
    return pPage;
}

const bool s_metersPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("meters"), QStringLiteral("Meters"), &MakeMetersPage);

} // namespace
