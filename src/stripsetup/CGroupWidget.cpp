#include "stripsetup/CGroupWidget.h"

#include "stripsetup/CStripWidget.h"

#include "shell/ScreenBounds.h"
#include "widgets/CStripButtonMenuWidget.h"

#include "json/Json.h"

#include <QMouseEvent>
#include <QPainter>

namespace Navigator::Music_MoveStripsWidget_private {

using UI_Components::MenuEntry;

CGroupWidget::CGroupWidget(int iId, QWidget* pContainer, QWidget* pScreen)
    : CStripWidgetBase(iId, pContainer, pScreen)
{
    CreateControls();
}

CGroupWidget::~CGroupWidget() = default;

void CGroupWidget::SetSelected(bool bSelected)
{
    CStripWidgetBase::SetSelected(bSelected);
    for (const auto& member : m_Members)
        member.second->SetSelected(bSelected);
}

QString CGroupWidget::GetName() const
{
    return m_pMenuButton->GetName();
}

int CGroupWidget::LowestMemberId() const
{
    return m_Members.empty() ? -1 : m_Members.begin()->first;
}

std::string CGroupWidget::GroupPath() const
{
    // Groups are addressed by their position, which is their id.
    return std::string(kMixerPath) + ".groups[" + std::to_string(m_iId) + "]";
}

void CGroupWidget::UpdateGroup(std::string_view rest, const JsonValue& value, CChangeSet&)
{
    if (!rest.empty())
        return;
    if (JsonHasMember(value, "color")) {
        const JsonValue& color = JsonFindMember(value, "color");
        const QString qsColor = ScreenBounds::ShownName(color);
        if (color.IsString() && qsColor != m_qsGroupColor) {
            m_qsGroupColor = qsColor;
            m_pMenuButton->SetColor(qsColor);
            m_pMenuButton->SetFilled(true);
        }
    }
    if (JsonHasMember(value, "name")) {
        const JsonValue& name = JsonFindMember(value, "name");
        const QString qsName = ScreenBounds::ShownName(name);
        if (name.IsString() && qsName != m_pMenuButton->GetName())
            m_pMenuButton->SetName(qsName);
    }
    m_pMenuButton->update();
    update();
}

void CGroupWidget::AddStrip(CStripWidget* pStrip)
{
    if (!pStrip)
        return;
    m_Members[pStrip->GetId()] = pStrip;
    pStrip->GetMenuButton()->SetColor(m_qsGroupColor);
    m_pMenuButton->SetColor(m_qsGroupColor);
}

void CGroupWidget::RemoveStrip(CStripWidget* pStrip)
{
    if (!pStrip)
        return;
    m_Members.erase(pStrip->GetId());
    pStrip->GetMenuButton()->SetColor(QString());
}

QVector<MenuEntry> CGroupWidget::MenuEntries() const
{
    return {MenuEntry(tr("CLEAR GROUP"), kMenuClearGroup, QPoint(0, 0), false, true),
            MenuEntry(tr("NAME"), kMenuName, QPoint(0, 1), false, true)};
}

void CGroupWidget::slotMenuEntryClicked(int iValue)
{
    switch (iValue) {
    case kMenuName: {
        QString qsName = GetName();
        // The keyboard runs its own loop; the screen may go meanwhile.
        const QPointer<CStripWidgetBase> self(this);
        if (EditOnScreen(qsName) && self)
            WriteText(GroupPath(), "name", qsName);
        break;
    }
    case kMenuClearGroup:
        Ask(tr("Remove all strips from ") + GetName() + QStringLiteral(" ?"), [this] { slotDeleteGroup(); });
        break;
    default:
        break;
    }
}

void CGroupWidget::slotDeleteGroup()
{
    // A copy: the writes' echoes may come back while the loop runs.
    const std::map<int, CStripWidget*> members = m_Members;
    for (const auto& member : members)
        WriteInt(StripPath(member.first), "group_id", -1);
}

void CGroupWidget::mousePressEvent(QMouseEvent* e)
{
    if (!rect().contains(e->pos()))
        return;
    emit signalStripSelected(!m_bSelected, m_iId, -1, true, false, PressRectangle());
}

void CGroupWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor normal(QStringLiteral("#A9A9A9"));
    PaintFrame(painter, m_bSelected ? QColor(QStringLiteral("#A40000")) : normal);
    PaintLabel(painter, normal, GetName());
}

} // namespace Navigator::Music_MoveStripsWidget_private
