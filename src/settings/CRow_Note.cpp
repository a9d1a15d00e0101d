#include "settings/CRow_Note.h"

#include "settings/CClassRow_Properties.h"

#include <QPainter>

namespace Navigator::SettingsRows {

namespace {

CClassRow_Properties* NoteStyle()
{
    return CClassRow_Properties::Instance(QStringLiteral("CRow_Note"));
}

} // namespace

CRow_Note::CRow_Note(const QString& qsText, QWidget* parent) : CRowBase(parent), m_qsText(qsText)
{
    resize(100, NoteStyle()->Height());
}

void CRow_Note::paintEvent(QPaintEvent* /*event*/)
{
    const CClassRow_Properties* pStyle = NoteStyle();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    painter.setPen(pStyle->SeparatorColor());
    painter.drawLine(0, 0, width(), 0);
    painter.setFont(pStyle->Font());
    painter.setPen(pStyle->TextColor());
    painter.drawText(QRect(pStyle->TextXPos(), 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_qsText);
}

} // namespace Navigator::SettingsRows
