#pragma once

// A proxy style (on the application style) that draws a widget's item text
// moved by its own offset, with its own alignment in place of the caller's,
// and, when vertical, rotated to read upward. Creators set the three members
// directly; a button keeps the proxy alive for as long as it uses it.
//
// It also serves as the text style of the front-panel trigger faces.

#include "widgets/ITriggerFaceStyle.h"

#include <QPoint>
#include <QProxyStyle>

namespace UI_Components {

class QtPushButtonStyleProxy : public QProxyStyle, public ITriggerFaceStyle {
    Q_OBJECT

public:
    QtPushButtonStyleProxy(const QPoint& qpOffset, bool bVertical, int iAlignment);
    ~QtPushButtonStyleProxy() override;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    QStyle* GetStyle() override;
    QPoint GetTextOffset() const override;
    void SetTextOffset(const QPoint& qpOffset) override;

    // The factory that the trigger faces take.
    static std::shared_ptr<ITriggerFaceStyle> MakeTriggerFaceStyle(const QPoint& qpOffset, bool bVertical,
                                                                   int iAlignment);

    QPoint m_qpOffset;
    bool m_bVertical;
    int m_iAlignment;
};

} // namespace UI_Components
