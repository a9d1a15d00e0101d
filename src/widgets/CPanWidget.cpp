#include "widgets/CPanWidget.h"

#include "widgets/CPanPopUpWidget.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace UI_Components {

namespace {

const QString kQuestionTail = QStringLiteral(
    " pans are currently linked to the\nMIXER pans. Would you like unlinking them ?\n(Link options in Settings > Mixing)");
constexpr int kQuestionFontSize = 21;

// A bus name too long for the question's first line is cut with an
// ellipsis rather than running out of the box.
QString FittedBusName(const QString& qsBusName)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kQuestionFontSize + 2);
    const QFontMetrics fm(font);
    const QString qsFirstLine = kQuestionTail.section(QLatin1Char('\n'), 0, 0);
    const int iRoom = CValidationChoicePopUpWidget::SizeFor(kQuestionTail).width() - 60 - fm.horizontalAdvance(qsFirstLine);
    return fm.elidedText(qsBusName, Qt::ElideRight, std::max(0, iRoom));
}

} // namespace

int PanToKnobX(int iPan)
{
    if (iPan <= -100)
        return 16;
    if (iPan >= 100)
        return 75;
    return static_cast<int>(static_cast<float>(iPan) * 0.3f + 46.0f);
}

CPanWidget::CPanWidget(QWidget* parent, QWidget* pPopUpParent)
    : QWidget(parent)
    , m_pPopUpParent(pPopUpParent ? pPopUpParent : parent)
{
    setFixedSize(88, 60);
    m_pClickTarget = new QPushButton(this);
    m_pClickTarget->setGeometry(0, 0, 88, 60);
    m_pClickTarget->setUpdatesEnabled(false);
    m_pClickTarget->setFlat(true);
    connect(m_pClickTarget, &QPushButton::clicked, this, &CPanWidget::slotOpenPopUp);
}

CPanWidget::~CPanWidget() = default;

void CPanWidget::SetPan(int iPan)
{
    m_iPan = std::clamp(iPan, -100, 100);
    m_iKnobX = PanToKnobX(m_iPan);
    if (m_pPopUp)
        m_pPopUp->SetPan(m_iPan);
    update();
}

void CPanWidget::SetLinked(bool bLinked, const QString& qsBusName)
{
    m_bLinked = bLinked;
    m_qsBusName = qsBusName;
    update();
}

void CPanWidget::SetTitle(const QString& qsTitle)
{
    m_qsTitle = qsTitle;
}

void CPanWidget::SetInactive(bool bInactive)
{
    m_bInactive = bInactive;
    update();
}

void CPanWidget::SetFinePrecision(bool bFine)
{
    m_bFinePrecision = bFine;
}

QWidget* CPanWidget::PopUpParent() const
{
    // A knob made without any parent still opens on its own window.
    return m_pPopUpParent ? m_pPopUpParent.data() : window();
}

void CPanWidget::slotOpenPopUp()
{
    QWidget* pParent = PopUpParent();
    // The knob's own place in the pop-up parent, so that a press on it
    // closes the pop-up wherever the strip puts the knob.
    const QPoint topLeft = pParent->mapFromGlobal(m_pClickTarget->mapToGlobal(QPoint(0, 0)));
    const QRect knobRect(topLeft, QSize(88, 46));

    if (m_bLinked) {
        m_pQuestion =
            new CValidationChoicePopUpWidget(FittedBusName(m_qsBusName) + kQuestionTail, pParent, kQuestionFontSize);
        m_pQuestion->move((pParent->width() - 88) / 2 - m_pQuestion->width() / 2,
                          pParent->height() / 2 - m_pQuestion->height() / 2);
        connect(m_pQuestion.data(), &CValidationChoicePopUpWidget::signalYes, this, &CPanWidget::slotUnlinkPan);
        m_OpenedPopUps.Add(m_pQuestion);
        return;
    }

    emit signalPanRotaryControlled(true);
    m_pPopUp = new CPanPopUpWidget(knobRect, m_qsTitle, m_bFinePrecision, pParent);
    connect(m_pPopUp.data(), &CPanPopUpWidget::signalSetPan, this, &CPanWidget::slotSetPan);
    connect(m_pPopUp.data(), &CPanPopUpWidget::signalPanRotaryStopControlled, this,
            &CPanWidget::slotPanRotaryStopControlled);
    connect(m_pPopUp.data(), &CPanPopUpWidget::signalPanRotaryControlled, this, &CPanWidget::slotPanRotaryControlled);
    m_pPopUp->SetPan(m_iPan);
    m_OpenedPopUps.Add(m_pPopUp);
    update();
}

void CPanWidget::slotSetPan(int iPan)
{
    emit signalSetPan(iPan);
}

void CPanWidget::slotPanRotaryStopControlled()
{
    emit signalPanRotaryControlled(false);
}

void CPanWidget::slotPanRotaryControlled()
{
    emit signalPanRotaryControlled(true);
}

void CPanWidget::slotUnlinkPan()
{
    emit signalUnlinkPan();
}

void CPanWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor frame(QStringLiteral("#A9A9A9"));
    QColor knob(QStringLiteral("#C1C1C1"));
    if (m_pPopUp && m_pPopUp->isVisible()) {
        frame = knob = QColor(Qt::white);
    } else if (m_bInactive || m_bLinked) {
        frame = knob = QColor(QStringLiteral("#3B3B3B"));
    }
    painter.setPen(QPen(frame, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(5, 3, width() - 7, 36), 4, 4);

    const auto fillRounded = [&painter](const QRectF& r, const QColor& c) {
        QPainterPath path;
        path.addRoundedRect(r, 4, 4);
        painter.fillPath(path, c);
    };
    if (!m_bInactive && !m_bLinked) {
        const QRectF bar = m_iPan < 0 ? QRectF(m_iKnobX, 7, 54 - m_iKnobX, 28) : QRectF(38, 7, m_iKnobX - 38, 28);
        fillRounded(bar, QColor(QStringLiteral("#3B3B3B")));
    }
    fillRounded(QRectF(m_iKnobX - 8, 6, 16, 30), knob);
}

} // namespace UI_Components
