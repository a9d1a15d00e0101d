#include "screens/CQuarna_HomeWidget.h"

#include "engine/CRotaryConfig.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_Properties.h"
#include "shell/ScreenGrids.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <array>
#include <utility>

namespace Navigator {

namespace {

constexpr const char* kCellColor = "#262626";

struct HomeButton {
    const char* pszPicture;
    bool (Quarna_Defs::CQuarna_Defs::*isVisible)() const;
    int nRow;
    int nColumn;
    void (CQuarna_HomeWidget::*slot)();
};

// In creation order.
const std::array<HomeButton, 5> kButtons{{
    {"Home_Missions", &Quarna_Defs::CQuarna_Defs::IsHomeMissionsVisible, 0, 2, &CQuarna_HomeWidget::slotGotoMissions},
    {"Home_PreAmp", &Quarna_Defs::CQuarna_Defs::IsHomePreAmpVisible, 1, 2, &CQuarna_HomeWidget::slotGotoPreamp},
    {"Home_Settings", &Quarna_Defs::CQuarna_Defs::IsHomeSettingsVisible, 1, 1, &CQuarna_HomeWidget::slotGotoSettings},
    {"Home_Logs", &Quarna_Defs::CQuarna_Defs::IsHomeLogsVisible, 2, 2, &CQuarna_HomeWidget::slotGotoErrors},
    {"Home_Peering", &Quarna_Defs::CQuarna_Defs::IsHomePeeringVisible, 1, 3, &CQuarna_HomeWidget::slotGotoPeering},
}};

} // namespace

CQuarna_HomeWidget::CQuarna_HomeWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    // The home page belongs to the settings side but runs under the standard
    // sheet. The new sheet goes in directly: passing through an empty sheet
    // first drops Qt's style-sheet style, and widgets still holding on to its
    // caches crashed later when the settings side closed.
    QApplication::style()->unpolish(qApp);
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());

    SetupForm("Quarna_Home", QSize(800, 448));

    m_GridRects = ScreenGridRects(g_HomeGridRows, g_HomeGridColumns);

    for (const HomeButton& button : kButtons) {
        if (!(g_pDefs->*button.isVisible)())
            continue;
        const QString qsPicture = QString::fromLatin1(button.pszPicture);
        auto* pButton = new QPushButton(this);
        pButton->setObjectName(qsPicture);
        pButton->setGeometry(m_GridRects.at(button.nRow * g_HomeGridColumns.size() + button.nColumn));
        pButton->setText(QString());
        pButton->setStyleSheet(g_pDefs->GetHomeButtonStyleSheet(qsPicture));
        connect(pButton, &QPushButton::clicked, this, button.slot);
    }
}

CQuarna_HomeWidget::~CQuarna_HomeWidget() = default;

void CQuarna_HomeWidget::slotGotoMissions()
{
    emit signalJump(CWidgetInfo(QStringLiteral("CQuarna_MissionsWidget"), QStringLiteral("Missions")));
}

void CQuarna_HomeWidget::slotGotoPreamp()
{
    const SharedJsonDocument ptrjsConfig = CRotaryConfig::MakeOverlayConfig(false);
    if (ptrjsConfig)
        SetValue_AbsolutePath(CRotaryConfig::kRotaryPath, *ptrjsConfig, true);
    emit signalJump(CWidgetInfo(QStringLiteral("CQuarna_InputsWidget"), QStringLiteral("Inputs")));
}

void CQuarna_HomeWidget::slotGotoSettings()
{
    // The settings menu must find its sheet in place before it is built.
    qApp->setStyleSheet(g_pDefs->GetSettingsApplicationStyleSheet());
    emit signalJump(CWidgetInfo(QStringLiteral("_SettingsRoot"), QStringLiteral("Settings")));
}

void CQuarna_HomeWidget::slotGotoErrors()
{
    emit signalJump(CWidgetInfo(QStringLiteral("CLoggerWidget"), QStringLiteral("Logs")));
}

void CQuarna_HomeWidget::slotGotoPeering()
{
    emit signalJump(CWidgetInfo(QStringLiteral("CQuarna_PeeringWidget"), QStringLiteral("Peering")));
}

void CQuarna_HomeWidget::onSet(const JsonDocument&)
{
}

void CQuarna_HomeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CQuarna_Properties::Instance()->BackgroundColor());
    const QColor cell(QString::fromLatin1(kCellColor));
    for (const QRect& rcCell : m_GridRects)
        painter.fillRect(rcCell, cell);
}

} // namespace Navigator
