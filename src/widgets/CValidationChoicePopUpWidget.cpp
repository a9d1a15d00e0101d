#include "widgets/CValidationChoicePopUpWidget.h"

#include "widgets/PopUpSupport.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>

namespace UI_Components {

CValidationChoicePopUpWidget::CValidationChoicePopUpWidget(const QString& qsText, QWidget* parent, int iFontSize)
    : QWidget(parent)
    , m_qsText(qsText)
    , m_iFontSize(iFontSize)
{
    setAttribute(Qt::WA_DeleteOnClose);
    qApp->installEventFilter(this);
    resize(SizeFor(m_qsText));
    Build();
    show();
}

CValidationChoicePopUpWidget::~CValidationChoicePopUpWidget()
{
    qApp->removeEventFilter(this);
}

QSize CValidationChoicePopUpWidget::SizeFor(const QString& qsText)
{
    const int n = static_cast<int>(qsText.count(QLatin1Char('\n')));
    const int iWidth = n >= 2 ? 481 + 34 * n : 481;
    return QSize(iWidth, 180 + 16 * n);
}

void CValidationChoicePopUpWidget::Build()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    const QString qsSheet =
        QStringLiteral("QPushButton {border: 2px solid %1; border-radius: 5px; background-color: %2;"
                       " font: %3px \"Arial\"; color: %4;}")
            .arg(QStringLiteral("#FFFFFF"), QStringLiteral("#202020"), QString::number(m_iFontSize - 1),
                 QStringLiteral("#FFFFFF")) +
        QStringLiteral("QPushButton {margin-top: 10px; margin-bottom: 5px;}") +
        QStringLiteral("QPushButton:pressed {background-color: %1;}").arg(QStringLiteral("#3B3B3B"));
    const int iY = height() - 100;
    m_pYes = new QPushButton(QStringLiteral("YES"), this);
    m_pYes->setStyleSheet(qsSheet);
    m_pYes->setGeometry(40, iY, 140, 80);
    connect(m_pYes, &QPushButton::clicked, this, &CValidationChoicePopUpWidget::slotYes);
    m_pNo = new QPushButton(QStringLiteral("NO"), this);
    m_pNo->setStyleSheet(qsSheet);
    m_pNo->setGeometry(width() - 180, iY, 140, 80);
    connect(m_pNo, &QPushButton::clicked, this, &CValidationChoicePopUpWidget::slotNo);
    m_pYes->show();
    m_pNo->show();
}

void CValidationChoicePopUpWidget::slotYes()
{
    m_bAnswered = true;
    qApp->removeEventFilter(this);
    QPointer<CValidationChoicePopUpWidget> self(this);
    emit signalYes();
    if (self)
        close();
}

void CValidationChoicePopUpWidget::slotNo()
{
    close();
}

void CValidationChoicePopUpWidget::closeEvent(QCloseEvent* e)
{
    // Off at once: the deferred delete may come after the next screen's
    // first presses.
    qApp->removeEventFilter(this);
    QWidget::closeEvent(e);
    if (!m_bAnswered) {
        m_bAnswered = true;
        emit signalPopUpClosed();
    }
}

bool CValidationChoicePopUpWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    if (const std::optional<QPoint> press = PressPosition(e); press && !GlobalRect(this).contains(*press))
        return true;
    return QWidget::eventFilter(pWatched, e);
}

void CValidationChoicePopUpWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(outer, QColor(QStringLiteral("#FFFFFF")));
    QPainterPath inner;
    inner.addRoundedRect(QRectF(2, 2, width() - 4, height() - 4), 4, 4);
    painter.fillPath(inner, QColor(QStringLiteral("#202020")));

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(m_iFontSize + 2);
    painter.setFont(font);
    painter.setPen(QPen(QColor(QStringLiteral("#FFFFFF")), 4));
    const int iYesY = m_pYes ? m_pYes->y() : height() - 100;
    painter.drawText(QRect(30, 2, width() - 60, iYesY + 8), Qt::AlignCenter, m_qsText);
}

} // namespace UI_Components
