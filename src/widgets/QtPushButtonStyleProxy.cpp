#include "widgets/QtPushButtonStyleProxy.h"

#include <QPainter>

namespace UI_Components {

QtPushButtonStyleProxy::QtPushButtonStyleProxy(const QPoint& qpOffset, bool bVertical, int iAlignment)
    : m_qpOffset(qpOffset)
    , m_bVertical(bVertical)
    , m_iAlignment(iAlignment)
{
}

QtPushButtonStyleProxy::~QtPushButtonStyleProxy() = default;

void QtPushButtonStyleProxy::drawItemText(QPainter* painter, const QRect& rect, int, const QPalette& pal,
                                          bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    QRect r = rect;
    if (m_bVertical) {
        painter->save();
        painter->translate(r.x(), r.y() + r.height());
        painter->rotate(270);
        // The translation already carries the rectangle's position; keeping
        // it in the rotated frame as well would move the text off the rect.
        r = QRect(0, 0, rect.height(), rect.width());
    }
    r.translate(m_qpOffset);
    QProxyStyle::drawItemText(painter, r, m_iAlignment, pal, enabled, text, textRole);
    if (m_bVertical)
        painter->restore();
}

QStyle* QtPushButtonStyleProxy::GetStyle()
{
    return this;
}

QPoint QtPushButtonStyleProxy::GetTextOffset() const
{
    return m_qpOffset;
}

void QtPushButtonStyleProxy::SetTextOffset(const QPoint& qpOffset)
{
    m_qpOffset = qpOffset;
}

std::shared_ptr<ITriggerFaceStyle> QtPushButtonStyleProxy::MakeTriggerFaceStyle(const QPoint& qpOffset,
                                                                               bool bVertical, int iAlignment)
{
    return std::make_shared<QtPushButtonStyleProxy>(qpOffset, bVertical, iAlignment);
}

} // namespace UI_Components
