#include "screens/FxScreenStyle.h"

#include "widgets/QVXSwipeGestureRecognizer.h"

#include <QGestureRecognizer>
#include <QWidget>

namespace Navigator {

namespace {

QColor Themed(const QColor& color, bool bDark)
{
    return bDark ? color : QColor::fromRgb(color.rgb() ^ 0xFFFFFFu);
}

} // namespace

FxScreenPalette::FxScreenPalette(bool bDark)
    : rowBackground(Themed(QColor(0x22, 0x22, 0x22), bDark))
    , text(Themed(QColor(192, 192, 192), bDark))
    , screenBackground(Themed(QColor(0x0A, 0x0A, 0x0A), bDark))
{
}

QString FxPanelStyleSheet(const QColor& rowBackground, const QColor& text)
{
    return QStringLiteral("QPushButton {     border: 2px;\t  outline: none;      background-color:") +
           rowBackground.name() + QStringLiteral(";\t  color:") + text.name() +
           QStringLiteral("; \tfont: 30px \"Arial\";\ttext-align: center;}QPushButton:pressed {     "
                          "background-color: #888888;}QPushButton:checked {     background-color:") +
           rowBackground.name() +
           QStringLiteral("; }QPushButton:disabled {     color: #AA0000;     background-color: #AA0000;}");
}

Qt::GestureType GrabSwipeGesture(QWidget* pWidget)
{
    static const Qt::GestureType type =
        QGestureRecognizer::registerRecognizer(new UI_Components::QVXSwipeGestureRecognizer(1));
    pWidget->grabGesture(type);
    return type;
}

} // namespace Navigator
