#pragma once

// A section title in capitals. A collapsible title carries a +/- box at its
// right end; toggling it hides or shows the rows up to the next title, and
// the page lays itself out again.

#include "settings/CRowBase.h"

#include <QString>

namespace UI_Components {
class QScrollText;
}

namespace Navigator::SettingsRows {

class CRow_Title : public CRowBase {
    Q_OBJECT

public:
    CRow_Title(const QString& qsText, bool bCollapsible, bool bCollapsed, QWidget* parent);

    // Ignored by a title that is not collapsible.
    void setCollapsed(bool bCollapsed) override;

    bool IsCollapsible() const { return m_bCollapsible; }
    const QString& GetText() const { return m_qsText; }
    UI_Components::QScrollText* GetScrollText() const { return m_pScrollText; }

signals:
    void signalUpdateLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect CollapseSquare() const;

    QString m_qsText;
    UI_Components::QScrollText* m_pScrollText;
    bool m_bCollapsePressed = false;
    bool m_bCollapsible;
};

} // namespace Navigator::SettingsRows
