#include "shell/LogSeverityIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace oem_ui_process {

namespace {

// Drawn on a 16 × 16 grid scaled to the requested square.
class SeverityIconEngine : public QIconEngine {
public:
    explicit SeverityIconEngine(LogIconKind kind) : m_kind(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal side = qMin(rect.width(), rect.height());
        if (side <= 0)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 16.0, side / 16.0);
        painter->setPen(Qt::NoPen);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);

        switch (m_kind) {
        case LogIconKind::Error:
            painter->setBrush(QColor(0xd3, 0x2f, 0x2f));
            painter->drawEllipse(QRectF(0.5, 0.5, 15.0, 15.0));
            DrawExclamation(painter, QColor(Qt::white), 3.5);
            break;
        case LogIconKind::Warning: {
            QPainterPath triangle;
            triangle.moveTo(8.0, 0.8);
            triangle.lineTo(15.4, 14.6);
            triangle.lineTo(0.6, 14.6);
            triangle.closeSubpath();
            painter->setBrush(QColor(0xf2, 0xb1, 0x1c));
            painter->drawPath(triangle);
            DrawExclamation(painter, QColor(0x30, 0x26, 0x0a), 5.0);
            break;
        }
        case LogIconKind::Info:
            painter->setBrush(QColor(0x1e, 0x6f, 0xc8));
            painter->drawEllipse(QRectF(0.5, 0.5, 15.0, 15.0));
            painter->setBrush(QColor(Qt::white));
            painter->drawEllipse(QRectF(6.9, 3.2, 2.2, 2.2));
            painter->drawRoundedRect(QRectF(7.0, 6.5, 2.0, 6.5), 0.8, 0.8);
            break;
        case LogIconKind::None:
            break;
        }
        painter->restore();
    }

    // The base class leaves the pixmap's background undefined.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new SeverityIconEngine(m_kind); }
    QString key() const override { return QStringLiteral("quarna_log_severity"); }

private:
    // A bar from `top` down to the middle of the lower half and a dot under it.
    static void DrawExclamation(QPainter* painter, const QColor& colour, qreal top)
    {
        painter->setBrush(colour);
        painter->drawRoundedRect(QRectF(7.0, top, 2.0, 10.0 - top), 0.8, 0.8);
        painter->drawEllipse(QRectF(6.9, 11.0, 2.2, 2.2));
    }

    LogIconKind m_kind;
};

} // namespace

LogIconKind LogSeverityIconKind(std::uint32_t severity)
{
    switch (severity) {
    case 0:
    case 1:
    case 2:
    case 4:
        return LogIconKind::Error;
    case 3:
        return LogIconKind::Warning;
    case 5:
    case 6:
        return LogIconKind::Info;
    default:
        return LogIconKind::None;
    }
}

QIcon LogIcon(LogIconKind kind)
{
    static const QIcon error(new SeverityIconEngine(LogIconKind::Error));
    static const QIcon warning(new SeverityIconEngine(LogIconKind::Warning));
    static const QIcon info(new SeverityIconEngine(LogIconKind::Info));
    switch (kind) {
    case LogIconKind::Error: return error;
    case LogIconKind::Warning: return warning;
    case LogIconKind::Info: return info;
    case LogIconKind::None: break;
    }
    return QIcon();
}

QIcon LogSeverityIcon(std::uint32_t severity)
{
    return LogIcon(LogSeverityIconKind(severity));
}

} // namespace oem_ui_process
