#include "settings/CRow_Goto.h"

#include "settings/CClassRow_Properties.h"

#include <QPainter>

#include <utility>

namespace Navigator::SettingsRows {

CRow_Goto::CRow_Goto(const QString& qsTitle, CWidgetInfo target, const QImage& icon, QWidget* parent)
    : CRow_Pressable(QStringLiteral("CRow_Goto"), icon, qsTitle, parent), m_Target(std::move(target))
{
}

void CRow_Goto::Act()
{
    emit signalGoto(m_Target);
}

void CRow_Goto::PaintMore(QPainter& painter, int x)
{
    QFont font = Style()->Font();
    font.setPixelSize(static_cast<int>(font.pixelSize() * 1.3));
    painter.setFont(font);
    painter.drawText(QRect(x - 10, 0, width() - Style()->TextXPos() - x, height()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("\uFF1E"));
}

} // namespace Navigator::SettingsRows
