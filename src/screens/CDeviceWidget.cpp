#include "screens/CDeviceWidget.h"

#include "screens/CDeviceModulesWidget_Ghost.h"
#include "screens/CDeviceModulesWidget_PellanFamilly.h"
#include "screens/CDeviceModulesWidget_QVENFamily.h"
#include "screens/PeeringJson.h"

#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_Properties.h"
#include "shell/ScreenBounds.h"
#include "widgets/CLoadingPopUpWidget.h"
#include "widgets/CPushButton_int.h"

#include <QDebug>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

namespace Navigator::Quarna_PeeringWidget_private {

namespace {

// A stop for fonts whose measure never reaches the rectangle.
constexpr int kMaxPixelSize = 200;

bool Contains(const std::string& text, const char* pszPart)
{
    return text.find(pszPart) != std::string::npos;
}

QRect Measured(QFont font, int iPixelSize, const QString& qsText, const QRect& rc)
{
    font.setPixelSize(iPixelSize);
    return QFontMetrics(font).boundingRect(rc, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, qsText);
}

} // namespace

const QRect CDeviceWidget::kTextRect(10, 62, 130, 68);

CDeviceWidget::CDeviceWidget(int iIndex, const JsonValue& entry, QWidget* pPeeringScreen, QWidget* parent)
    : QWidget(parent), m_iIndex(iIndex), m_pPeeringScreen(pPeeringScreen)
{
    m_strHostName = ShortHostName(PeeringText(PeeringMember(&entry, "hostname")));
    m_strName = PeeringText(PeeringMember(&entry, "name"));
    m_strAddress = PeeringText(PeeringMember(&entry, "address"));
    m_strPort = std::to_string(PeeringInt(PeeringMember(&entry, "port")));
    const JsonValue* pGhost = PeeringMember(&entry, "ghost");
    m_bGhost = pGhost && JsonReadBool(*pGhost);
    if (const JsonValue* pRecords = PeeringMember(&entry, "txt_records"); pRecords && pRecords->IsArray()) {
        for (const JsonValue& record : pRecords->GetArray())
            m_bQVENFamily = m_bQVENFamily || JsonReadString(record) == "QVEN_family:true";
    }
    SetIcon(m_strName);
    UpdateCaption();

    m_pButton = new UI_Components::CPushButton_int(0, this, 0);
    m_pButton->setGeometry(0, 0, 150, kHeight);
    m_pButton->setCheckable(true);
    m_pButton->setStyleSheet(g_pDefs->GetPeeringButtonStyleSheet());
    // The tile paints itself; the button only takes the taps.
    m_pButton->setUpdatesEnabled(false);
    connect(m_pButton, QOverload<int, bool>::of(&UI_Components::CPushButton_int::signalClicked), this,
            &CDeviceWidget::slotClicked);
    setGeometry(0, 0, 150, kHeight);
}

CDeviceWidget::~CDeviceWidget() = default;

std::string CDeviceWidget::ShortHostName(const std::string& strHostName)
{
    const std::size_t cut = strHostName.find(".local");
    return cut == std::string::npos || cut == 0 ? strHostName : strHostName.substr(0, cut);
}

int CDeviceWidget::FitPixelSize(const QFont& font, const QString& qsText, const QRect& rc)
{
    int p = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    int w = Measured(font, p, qsText, rc).width();
    if (w == 0)
        return p;
    if (w > rc.width()) {
        while (w > rc.width() && p > 1)
            w = Measured(font, --p, qsText, rc).width();
        return p;
    }
    // A host name wraps at its hyphens, so its width may grow slower than
    // its height: the text stops growing before it leaves the tile.
    while (w < rc.width() && p < kMaxPixelSize) {
        const QRect next = Measured(font, p + 1, qsText, rc);
        if (next.height() > rc.height())
            break;
        ++p;
        w = next.width();
    }
    return p;
}

void CDeviceWidget::UpdateCaption()
{
    const QString qsHost = ScreenBounds::ShownName(m_strHostName);
    m_qsText = (m_bGhost ? QStringLiteral("Offline") : m_qsCaption) + QLatin1Char('\n') + qsHost;
    m_Font = CQuarna_Properties::Instance()->Font();
    int p = FitPixelSize(m_Font, m_qsText, kTextRect);
    // The icon is drawn over the text: a text of two lines fitted to the
    // width alone ("Offline" and the host name) reaches up into it. What
    // shows (an empty caption's line does not) keeps below the icon.
    QRect room = kTextRect;
    room.setTop(std::max(room.top(), GetIconRect().bottom() + 1));
    QString qsShown = m_qsText;
    while (qsShown.startsWith(QLatin1Char('\n')))
        qsShown.remove(0, 1);
    while (p > 1 && Measured(m_Font, p, qsShown, room).height() > room.height())
        --p;
    m_Font.setPixelSize(p);
    update();
}

QRect CDeviceWidget::GetIconRect() const
{
    if (m_Icon.isNull())
        return QRect();
    const QRect area = m_bGhost ? QRect(0, -22, 150, kHeight) : QRect(0, -12, 150, kHeight);
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, m_Icon.actualSize(area.size()), area);
}

void CDeviceWidget::SetIcon(const std::string& strName)
{
    if (Contains(strName, "Tiro") && Contains(strName, "Neo"))
        m_qsIconName = QStringLiteral(":/Peer_TIRO_Neo");
    else if (Contains(strName, "Tiro"))
        m_qsIconName = QStringLiteral(":/Peer_TIRO");
    else if (Contains(strName, "Pellan"))
        m_qsIconName = QStringLiteral(":/Peer_PELLAN");
    else if (Contains(strName, "Sevra") || Contains(strName, "sevra") || Contains(strName, "SEVRA"))
        m_qsIconName = QStringLiteral(":/Peer_SEVRA");
    else
        m_qsIconName.clear();
    m_Icon = m_qsIconName.isEmpty() ? QIcon() : QIcon(m_qsIconName);
    update();
}

CDeviceModulesWidgetBase* CDeviceWidget::CreateModulesWidget()
{
    if (m_bGhost)
        return LoadGhost();
    CDeviceModulesWidgetBase* pTable = nullptr;
    if (m_bQVENFamily)
        pTable = new CDeviceModulesWidget_QVENFamily(m_strHostName, m_strName, m_strAddress, m_strPort);
    else
        pTable = new CDeviceModulesWidget_PellanFamilly(m_strHostName, m_strName, m_strAddress, m_strPort);
    if (pTable->Load()) {
        m_qsCaption = pTable->GetCaption();
        UpdateCaption();
        return pTable;
    }
    delete pTable;
    m_bGhost = true;
    UpdateCaption();
    return LoadGhost();
}

CDeviceModulesWidgetBase* CDeviceWidget::LoadGhost()
{
    auto* pPopUp = new UI_Components::CLoadingPopUpWidget(QRect(259, 150, 433, 149),
                                                          g_pDefs->GetLoadingPopUpStyleSheet(), m_pPeeringScreen);
    pPopUp->repaint();
    CDeviceModulesWidgetBase* pTable = new CDeviceModulesWidget_Ghost(m_strHostName, m_strName);
    if (!pTable->Load()) {
        delete pTable;
        pTable = nullptr;
    }
    delete pPopUp;
    return pTable;
}

void CDeviceWidget::Uncheck()
{
    m_bChecked = false;
    m_pButton->setChecked(false);
    update();
}

void CDeviceWidget::slotClicked(int, bool bChecked)
{
    qDebug() << ScreenBounds::ShownName(m_strHostName);
    m_bChecked = bChecked;
    update();
    emit signalDeviceSelected(m_iIndex, bChecked);
}

void CDeviceWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_Font);
    const QRect r = rect();
    QPainterPath frame;
    frame.addRoundedRect(QRectF(r.left() + 4, r.top() + 4, r.width() - 7, r.height() - 8), 4, 4);
    painter.fillPath(frame, QColor(QStringLiteral("#282828")));
    painter.strokePath(frame, QPen(QColor(m_bChecked ? QStringLiteral("#FFFFFF") : QStringLiteral("#A9A9A9")), 2,
                                   Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setPen(CQuarna_Properties::Instance()->TextColor());
    painter.drawText(kTextRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, m_qsText);
    m_Icon.paint(&painter, GetIconRect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

} // namespace Navigator::Quarna_PeeringWidget_private
