#include "stripsetup/CStripWidgetBase.h"

#include "stripsetup/SetupStyleSheets.h"

#include "widgets/CColorPopUpWidget.h"
#include "widgets/CGroupPopUpWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CStripButtonMenuWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <utility>

namespace Navigator::Music_MoveStripsWidget_private {

using UI_Components::CColorPopUpWidget;
using UI_Components::CGroupPopUpWidget;
using UI_Components::CMenuPopUpWidget;
using UI_Components::CStripButtonMenuWidget;
using UI_Components::CValidationChoicePopUpWidget;
using UI_Components::MenuEntry;

namespace {

// The choosers open centred over the eight strip columns.
constexpr int kChooserCentreX = 352;
constexpr int kChooserCentreY = 218;
const QRect kFrame(10, 83, 68, 204);
const QRect kMenuButton(4, 298, 79, 70);

} // namespace

CStripWidgetBase::CStripWidgetBase(int iId, QWidget* pContainer, QWidget* pScreen)
    : QWidget(pContainer), m_pScreen(pScreen), m_iId(iId)
{
}

CStripWidgetBase::~CStripWidgetBase() = default;

int CStripWidgetBase::ScreenX() const
{
    return m_pScreen ? mapTo(m_pScreen, QPoint(0, 0)).x() : x();
}

std::string CStripWidgetBase::StripPath(int iId)
{
    return std::string(kMixerPath) + ".strips[?(@.id==" + std::to_string(iId) + ")][0]";
}

std::string CStripWidgetBase::InputPath(int iId)
{
    return std::string(kMixerPath) + ".inputs[?(@.id==" + std::to_string(iId) + ")][0]";
}

void CStripWidgetBase::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    if (m_pMenuButton) {
        m_pMenuButton->SetSelected(bSelected);
        m_pMenuButton->update();
    }
    // Checked, the button shows the selection's outline.
    if (m_pEnableButton)
        m_pEnableButton->setChecked(bSelected);
    update();
}

void CStripWidgetBase::CreateControls()
{
    m_pMenuButton = new CStripButtonMenuWidget(kMenuButton, 18, this);
    connect(m_pMenuButton, &CStripButtonMenuWidget::signalMenuButtonChecked, this, &CStripWidgetBase::slotMenu);
}

QVector<MenuEntry> CStripWidgetBase::MenuEntries() const
{
    return {};
}

void CStripWidgetBase::slotMenu(bool bChecked)
{
    emit signalResetSelection(true);
    if (m_bReOpenArmed) {
        AskReOpen();
        UncheckMenuButton();
        return;
    }
    if (!bChecked)
        return;
    const QVector<MenuEntry> entries = MenuEntries();
    if (entries.isEmpty()) {
        UncheckMenuButton();
        return;
    }
    const QRect rcAnchor = MenuButtonRectOnScreen();
    m_pMenuPopUp = new CMenuPopUpWidget(entries, QRect(rcAnchor.x() + 5, rcAnchor.y(), 70, 70), rcAnchor, m_pScreen);
    connect(m_pMenuPopUp, &CMenuPopUpWidget::signalEntrySelected, this, &CStripWidgetBase::slotMenuEntryClicked);
    m_OpenedPopUps.Add(m_pMenuPopUp, [this] { slotMenuPopUpClosed(); });
}

void CStripWidgetBase::slotMenuEntryClicked(int)
{
}

void CStripWidgetBase::slotMenuPopUpClosed()
{
    UncheckMenuButton();
}

void CStripWidgetBase::slotGroupPopUpClosed(bool bReOpenPopUp)
{
    ChooserClosed(bReOpenPopUp, true);
}

void CStripWidgetBase::slotColorPopUpClosed(bool bReOpenPopUp)
{
    ChooserClosed(bReOpenPopUp, false);
}

void CStripWidgetBase::ChooserClosed(bool bReOpenPopUp, bool bGroup)
{
    if (bReOpenPopUp)
        emit signalEnableReOpenPopUp(bGroup, !bGroup);
    else
        emit signalDisableReOpenPopUp();
}

void CStripWidgetBase::slotOpenGroupPopUp(QVector<QString> vGroupNames, QVector<QString> vGroupColors)
{
    auto* pPopUp = new CGroupPopUpWidget(ChooserTitle(), ChooserGroup(), vGroupNames, vGroupColors,
                                         MenuButtonRectOnScreen(), m_pScreen, 1);
    m_pGroupPopUp = pPopUp;
    m_OpenedPopUps.Add(pPopUp);
    pPopUp->move(kChooserCentreX - pPopUp->width() / 2, kChooserCentreY - pPopUp->height() / 2);
    connect(pPopUp, &CGroupPopUpWidget::signalEntrySelected, this, &CStripWidgetBase::slotSetGroup);
    connect(pPopUp, &CGroupPopUpWidget::signalGroupPopUpClosed, this, &CStripWidgetBase::slotGroupPopUpClosed);
}

void CStripWidgetBase::slotOpenColorPopUp(QVector<QString> vColors)
{
    auto* pPopUp = new CColorPopUpWidget(ChooserTitle(), ChooserColor(), vColors, MenuButtonRectOnScreen(),
                                         m_pScreen, 1);
    m_pColorPopUp = pPopUp;
    m_OpenedPopUps.Add(pPopUp);
    pPopUp->move(kChooserCentreX - pPopUp->width() / 2, kChooserCentreY - pPopUp->height() / 2);
    connect(pPopUp, &CColorPopUpWidget::signalEntrySelected, this, &CStripWidgetBase::slotSetColor);
    connect(pPopUp, &CColorPopUpWidget::signalColorPopUpClosed, this, &CStripWidgetBase::slotColorPopUpClosed);
}

void CStripWidgetBase::slotSetGroup(int, bool)
{
}

void CStripWidgetBase::slotSetColor(QString, bool)
{
}

void CStripWidgetBase::slotEnable()
{
}

QRect CStripWidgetBase::MenuButtonRectOnScreen() const
{
    const QPoint topLeft = m_pScreen ? mapTo(m_pScreen, kMenuButton.topLeft()) : kMenuButton.topLeft();
    return QRect(topLeft, kMenuButton.size());
}

void CStripWidgetBase::UncheckMenuButton()
{
    if (!m_pMenuButton)
        return;
    m_pMenuButton->GetClickTarget()->setChecked(false);
    m_pMenuButton->update();
}

bool CStripWidgetBase::EditOnScreen(QString& qsText) const
{
    return UI_Components::CVirtualKeyboardWidget::EditText(qsText, m_pScreen, QRect(0, 0, 800, 448), -1);
}

void CStripWidgetBase::Ask(const QString& qsText, std::function<void()> fnOnYes)
{
    auto* pAsk = new CValidationChoicePopUpWidget(qsText, m_pScreen, 23);
    const int iScreenWidth = m_pScreen ? m_pScreen->width() : 0;
    const int iScreenHeight = m_pScreen ? m_pScreen->height() : 0;
    pAsk->move((iScreenWidth - kWidth) / 2 - pAsk->width() / 2, iScreenHeight / 2 - pAsk->height() / 2);
    m_OpenedPopUps.Add(pAsk);
    connect(pAsk, &CValidationChoicePopUpWidget::signalYes, this, std::move(fnOnYes));
}

void CStripWidgetBase::PaintFrame(QPainter& painter, const QColor& pen) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(pen, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(kFrame, 4, 4);
}

void CStripWidgetBase::PaintLabel(QPainter& painter, const QColor& pen, const QString& qsText) const
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    painter.save();
    painter.setFont(font);
    painter.setPen(QPen(pen, 2));
    // Turned a quarter to the left, the label reads upwards along the frame.
    const QPointF centre = QRectF(kFrame).center();
    painter.translate(centre);
    painter.rotate(-90);
    const QRectF turned(-kFrame.height() / 2.0, -kFrame.width() / 2.0, kFrame.height(), kFrame.width());
    painter.drawText(turned, Qt::AlignCenter, qsText);
    painter.restore();
}

void CStripWidgetBase::CreateEnableButton()
{
    m_pEnableButton = new QPushButton(m_bEnabled ? tr("DISABLE") : tr("ENABLE"), this);
    m_pEnableButton->setGeometry(4, 0, 80, 80);
    m_pEnableButton->setCheckable(true);
    m_pEnableButton->setStyleSheet(SetupEnableStyleSheet(15));
    connect(m_pEnableButton, &QPushButton::clicked, this, &CStripWidgetBase::slotEnable);
    m_pEnableButton->show();
}

QRect CStripWidgetBase::PressRectangle() const
{
    return QRect(ScreenX(), y(), kWidth, 70);
}

void CStripWidgetBase::WriteBool(const std::string& strPath, const char* pszName, bool bValue)
{
    emit signalSetValue_AbsolutePath(strPath, std::string(pszName), bValue);
}

void CStripWidgetBase::WriteInt(const std::string& strPath, const char* pszName, int iValue)
{
    emit signalSetValue_AbsolutePath(strPath, std::string(pszName), iValue);
}

void CStripWidgetBase::WriteText(const std::string& strPath, const char* pszName, const QString& qsText)
{
    emit signalSetValue_AbsolutePath(strPath, std::string(pszName), qsText.toStdString());
}

} // namespace Navigator::Music_MoveStripsWidget_private
