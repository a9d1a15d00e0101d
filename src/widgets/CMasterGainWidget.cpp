#include "widgets/CMasterGainWidget.h"

#include "widgets/GainDigits.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace UI_Components {

namespace {

QString Sheet(const char* pszFont, bool bBright)
{
    return QStringLiteral("font: %1 \"Arial\"; color : %2;")
        .arg(QLatin1String(pszFont), bBright ? QStringLiteral("#FFFFFF") : QStringLiteral("#A9A9A9"));
}

QLabel* MakeLabel(const char* pszName, const QRect& geometry, const QString& qsText, const char* pszFont,
                  Qt::Alignment alignment, QWidget* parent)
{
    QLabel* pLabel = MakeDigitLabel(pszName, geometry, qsText, parent);
    pLabel->setStyleSheet(Sheet(pszFont, false));
    if (alignment)
        pLabel->setAlignment(alignment);
    return pLabel;
}

} // namespace

CMasterGainWidget::CMasterGainWidget(int iFloorDb, QWidget* parent)
    : QWidget(parent)
    , m_iFloorDb(iFloorDb)
{
    resize(96, 40);
    m_pSign = MakeLabel("MasterGainWidget_Sign", QRect(14, 1, 10, 40), QString(), "36px", Qt::AlignCenter, this);
    m_pDecade = MakeLabel("MasterGainWidget_Decade", QRect(28, 1, 16, 40), QString(), "30px", Qt::AlignCenter, this);
    m_pUnit =
        MakeLabel("MasterGainWidget_Unit", QRect(46, 1, 16, 40), QStringLiteral("?"), "30px", Qt::AlignCenter, this);
    m_pDecimal = MakeLabel("MasterGainWidget_Decimal", QRect(70, 19, 26, 18), QStringLiteral("0"), "bold 16px", {},
                           this);
    m_pDb = MakeLabel("MasterGainWidget_dB", QRect(70, 4, 26, 18), QStringLiteral("dB"), "bold 16px", {}, this);
}

CMasterGainWidget::~CMasterGainWidget() = default;

void CMasterGainWidget::SetValue(int iTenths)
{
    m_iValue = iTenths;
    UpdateLabels();
}

void CMasterGainWidget::SetHighlighted(bool bHighlighted)
{
    m_bHighlighted = bHighlighted;
    UpdateLabels();
}

void CMasterGainWidget::SetPopUpOpened(bool bOpened)
{
    m_bPopUpOpened = bOpened;
    UpdateLabels();
}

void CMasterGainWidget::UpdateLabels()
{
    const bool bBright = Bright();
    m_pSign->setStyleSheet(Sheet("36px", bBright));
    m_pDecade->setStyleSheet(Sheet("30px", bBright));
    m_pDecimal->setStyleSheet(Sheet("bold 16px", bBright));
    m_pDb->setStyleSheet(Sheet("bold 16px", bBright));

    const GainDigits d = MakeGainDigits(m_iValue, m_iFloorDb);
    m_pDecade->clear();
    m_pDecade->hide();
    m_pSign->setText(d.qsSign);
    if (d.bInfinite) {
        m_pSign->setGeometry(18, 1, 10, 40);
        m_pUnit->setStyleSheet(Sheet("52px", bBright));
        m_pUnit->setGeometry(28, 1, 40, 40);
        m_pUnit->setText(QString(QChar(0x221E)));
        m_pDecimal->clear();
    } else {
        m_pUnit->setStyleSheet(Sheet("30px", bBright));
        m_pSign->setGeometry(d.bWide ? QRect(14, 1, 10, 40) : QRect(30, 1, 10, 40));
        if (!d.qsDecade.isEmpty()) {
            m_pDecade->setText(d.qsDecade);
            m_pDecade->show();
        }
        m_pUnit->setGeometry(46, 1, 16, 40);
        m_pUnit->setText(d.qsUnit);
        m_pDecimal->setText(d.qsDecimal);
    }
    update();
}

void CMasterGainWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    const QRectF frame(r.left() + 5, r.top() + 3, r.width() - 6, r.height() - 4);
    QPainterPath path;
    path.addRoundedRect(frame, 4, 4);
    if (m_bHighlighted)
        painter.fillPath(path, QColor(QStringLiteral("#FF0000")));
    painter.setPen(QPen(Bright() ? QColor(Qt::white) : QColor(QStringLiteral("#A9A9A9")), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace UI_Components
