#include "widgets/QScrollText.h"

#include <QFontMetrics>
#include <QPainter>

namespace UI_Components {

namespace {

// -64 in steps of 2: 32 steps, 1.6 s, before the text moves.
constexpr int kStartOffset = -64;
constexpr int kStepPixels = 2;
constexpr int kStepMilliseconds = 50;

} // namespace

QScrollText::QScrollText(QWidget* parent)
    : QWidget(parent)
    , m_iMargin(height() / 3)
{
    m_ShownText.setTextFormat(Qt::PlainText);
    m_StepTimer.setInterval(kStepMilliseconds);
    connect(&m_StepTimer, &QTimer::timeout, this, &QScrollText::timer_timeout);
    UpdateText();
}

QScrollText::~QScrollText() = default;

void QScrollText::setText(const QString& qsText)
{
    if (qsText == m_qsText)
        return;
    m_qsText = qsText;
    UpdateText();
}

void QScrollText::setSeparator(const QString& qsSeparator)
{
    m_qsSeparator = qsSeparator;
    UpdateText();
}

void QScrollText::setColor(const QColor& color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    UpdateText();
}

void QScrollText::setFont(const QFont& font)
{
    if (font == m_Font)
        return;
    m_Font = font;
    UpdateText();
}

void QScrollText::setAlignment(int iAlignment)
{
    if (iAlignment == m_iAlignment)
        return;
    m_iAlignment = iAlignment;
    UpdateText();
}

bool QScrollText::NeedsScrolling() const
{
    return width() - m_iMargin < m_iTextWidth;
}

void QScrollText::UpdateText()
{
    m_StepTimer.stop();
    const QFontMetrics metrics(m_Font);
    m_iTextWidth = metrics.horizontalAdvance(m_qsText);
    m_bScrolling = NeedsScrolling();
    if (m_bScrolling) {
        m_iOffset = kStartOffset;
        m_ShownText.setText(m_qsText + m_qsSeparator);
        m_StepTimer.start();
    } else {
        m_ShownText.setText(m_qsText);
    }
    m_ShownText.prepare(QTransform(), m_Font);
    m_ShownSize = QSize(metrics.horizontalAdvance(m_ShownText.text()), metrics.height());
    update();
}

void QScrollText::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (NeedsScrolling() != m_bScrolling)
        UpdateText();
}

void QScrollText::timer_timeout()
{
    if (m_ShownSize.width() > 0)
        m_iOffset = (m_iOffset + kStepPixels) % m_ShownSize.width();
    update();
}

void QScrollText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_Color);
    painter.setFont(m_Font);
    const int y = (height() - m_ShownSize.height()) / 2;
    if (m_bScrolling) {
        if (m_ShownSize.width() <= 0)
            return;
        const int iStart = m_iOffset > 0 ? m_iMargin - m_iOffset : m_iMargin;
        for (int x = iStart; x < width(); x += m_ShownSize.width())
            painter.drawStaticText(x + 2, y + 2, m_ShownText);
        return;
    }
    int x = 0;
    if (m_iAlignment & Qt::AlignHCenter)
        x = (width() - m_ShownSize.width()) / 2;
    else if (m_iAlignment & Qt::AlignLeft)
        x = 0;
    else if (m_iAlignment & Qt::AlignRight)
        x = width() - m_ShownSize.width();
    else
        return;
    painter.drawStaticText(x, y, m_ShownText);
}

} // namespace UI_Components
