#include "screens/CQuarna_MissionsWidget.h"

#include "json/Json.h"
#include "shell/CNavigatorWidgetBase.h"
#include "shell/CQuarnaMissions.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_Properties.h"
#include "shell/CStatusBarWidget.h"
#include "shell/ScreenGrids.h"
#include "widgets/CSettingsMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <cstdint>
#include <utility>

namespace Navigator {

namespace {

constexpr const char* kMissionCellColor = "#262626";
// The hidden unlock button's cell: row 0, column 4.
constexpr int kUnlockCell = 4;
constexpr int kUnlockTaps = 3;

bool s_bBetaMissionsUnlocked = false;

CQuarna_MissionsWidget::CatalogueFactory& Factory()
{
    static CQuarna_MissionsWidget::CatalogueFactory s_factory;
    return s_factory;
}

} // namespace

CQuarna_MissionsWidget::CQuarna_MissionsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                               QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    // As the home page: the standard sheet, put in directly.
    QApplication::style()->unpolish(qApp);
    qApp->setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());

    SetupForm("Quarna_Missions", QSize(800, 448));
    m_ptrMissions = Factory() ? Factory()() : std::make_shared<CQuarnaMissions>();
    m_GridRects = ScreenGridRects(g_MissionsGridRows, g_MissionsGridColumns);
    if (m_ptrMissions)
        BuildTiles();
    connect(this, &CQuarna_MissionsWidget::signalRestart, this, &CQuarna_MissionsWidget::slotRestart,
            Qt::QueuedConnection);
}

CQuarna_MissionsWidget::~CQuarna_MissionsWidget() = default;

bool CQuarna_MissionsWidget::Init()
{
    return WakeUp() && m_ptrMissions;
}

void CQuarna_MissionsWidget::SetCatalogueFactory(CatalogueFactory factory)
{
    Factory() = std::move(factory);
}

bool CQuarna_MissionsWidget::AreBetaMissionsUnlocked()
{
    return s_bBetaMissionsUnlocked;
}

void CQuarna_MissionsWidget::ResetBetaMissionsUnlock()
{
    s_bBetaMissionsUnlocked = false;
}

void CQuarna_MissionsWidget::BuildTiles()
{
    m_Tiles.clear();
    m_pUnlockButton = nullptr;
    if (!m_ptrMissions->m_bLoaded)
        return;
    const int iCurrentId = m_ptrMissions->m_iCurrentMissionId;
    const JsonValue& missions = JsonFindMember(m_ptrMissions->m_jsMissions, "missions");
    if (missions.IsArray()) {
        for (const JsonValue& mission : missions.GetArray()) {
            if (!mission.IsObject())
                continue;
            const int iId = JsonReadInt32(JsonFindMember(mission, "id"));
            const JsonValue& ui = JsonFindMember(mission, "ui");
            const bool bCurrent = iCurrentId != 0 && iId == iCurrentId;
            if (!bCurrent) {
                if (!JsonToBool(JsonFindMember(ui, "visible")))
                    continue;
                if (!s_bBetaMissionsUnlocked && JsonToBool(JsonFindMember(ui, "beta")))
                    continue;
            }
            // Rows and columns from outside may be anything: the cell is
            // computed wide so that it cannot overflow.
            const std::int64_t nCell = 5 * static_cast<std::int64_t>(JsonReadInt32(JsonFindMember(ui, "row"))) +
                                       JsonReadInt32(JsonFindMember(ui, "column"));
            if (nCell < 0 || nCell >= m_GridRects.size())
                continue;

            const QString qsName = QString::fromStdString(JsonReadStdString(JsonFindMember(mission, "name")));
            const QString qsDescription =
                JsonHasMember(mission, "description")
                    ? QString::fromStdString(JsonReadStdString(JsonFindMember(mission, "description")))
                    : QString();
            const bool bSoon = JsonToBool(JsonFindMember(ui, "available_soon"));
            const QString qsImage = QString::fromStdString(JsonReadStdString(JsonFindMember(ui, "image_name")));

            auto* pTile = new QPushButton(this);
            pTile->setGeometry(m_GridRects.at(static_cast<int>(nCell)));
            pTile->setText(QString());
            pTile->setStyleSheet(g_pDefs->GetMissionButtonStyleSheet(bCurrent, qsImage, false));
            connect(pTile, &QPushButton::clicked, this, [this, qsName, qsDescription, iId, bSoon, bCurrent] {
                if (bSoon)
                    ShowComingSoon(qsName);
                else if (bCurrent)
                    ReturnFromCurrent();
                else
                    slotGotoMission(qsName, qsDescription, iId);
            });
            pTile->show();
            m_Tiles.append(pTile);
        }
    }

    // Last, so that it lies over a tile in its cell.
    if (!s_bBetaMissionsUnlocked) {
        m_pUnlockButton = new QPushButton(this);
        m_pUnlockButton->setGeometry(m_GridRects.at(kUnlockCell));
        m_pUnlockButton->setText(QString());
        m_pUnlockButton->setStyleSheet(g_pDefs->GetMissionButtonStyleSheet(false, QString(), true));
        connect(m_pUnlockButton, &QPushButton::clicked, this, &CQuarna_MissionsWidget::slotUnlockBetaMissions);
        m_pUnlockButton->show();
    }
}

void CQuarna_MissionsWidget::slotUnlockBetaMissions()
{
    if (++m_nTapCount < kUnlockTaps)
        return;
    s_bBetaMissionsUnlocked = true;
    // The tap that got here runs inside the unlock button's click: the
    // buttons go once it has returned.
    for (QPushButton* pButton : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        pButton->hide();
        pButton->deleteLater();
    }
    BuildTiles();
}

void CQuarna_MissionsWidget::ShowComingSoon(const QString& qsName)
{
    UI_Components::CSettingsMessageBox::Notice(QStringLiteral("Mission %1 coming soon!").arg(qsName), QString(),
                                               this);
}

void CQuarna_MissionsWidget::ReturnFromCurrent()
{
    for (QWidget* pAncestor = parentWidget(); pAncestor; pAncestor = pAncestor->parentWidget()) {
        const auto* pNavigator = qobject_cast<const CNavigatorWidgetBase*>(pAncestor);
        if (!pNavigator)
            continue;
        // A back with no history would go nowhere.
        if (pNavigator->GetBackStack().isEmpty()) {
            emit signalJump(CWidgetInfo(QStringLiteral("CQuarna_HomeWidget"), QStringLiteral("Home")));
            return;
        }
        break;
    }
    emit signalBack();
}

void CQuarna_MissionsWidget::slotGotoMission(QString qsName, QString qsDescription, int iMissionId)
{
    const QPointer<CQuarna_MissionsWidget> pSelf(this);
    const int iAnswer = UI_Components::CSettingsMessageBox::MessageBox(QStringLiteral("Launch mission %1 ?").arg(qsName),
                                                                       qsDescription, this);
    if (!pSelf || iAnswer != QMessageBox::Yes)
        return;
    // Restarting without the choice on file would bring the device back in
    // the mission it runs now while the screen announced another.
    if (!m_ptrMissions->SetMission(iMissionId)) {
        TRACE(3, "mission %d not recorded, no restart\n", iMissionId);
        UI_Components::CSettingsMessageBox::Notice(
            QStringLiteral("Mission %1 could not be launched").arg(qsName),
            QStringLiteral("The choice of mission could not be saved; the device keeps its mission."), this);
        return;
    }
    for (QWidget* pChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        pChild->hide();
    m_qsRestartText = QStringLiteral("Restarting mission %1\nPlease wait...").arg(qsName);
    repaint();
    emit signalRestart();
}

void CQuarna_MissionsWidget::slotRestart()
{
    SendCommand("restart");
}

void CQuarna_MissionsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_qsRestartText.isEmpty()) {
        painter.fillRect(rect(), CQuarna_Properties::Instance()->BackgroundColor());
        const QColor cell(QString::fromLatin1(kMissionCellColor));
        for (const QRect& rcCell : m_GridRects)
            painter.fillRect(rcCell, cell);
        return;
    }
    painter.drawPixmap(rect(), QPixmap(QStringLiteral(":/splashscreen")));
    painter.setFont(g_pDefs->GetSplashFont());
    painter.setPen(g_pDefs->GetSplashTextColor());
    painter.drawText(QRect(0, height() / 2, width(), height() / 2), Qt::AlignCenter, m_qsRestartText);
}

} // namespace Navigator
