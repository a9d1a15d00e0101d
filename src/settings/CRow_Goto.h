#pragma once

// A row that opens another page when tapped.

#include "settings/CRow_Pressable.h"

#include "shell/CWidgetInfo.h"

namespace Navigator::SettingsRows {

class CRow_Goto : public CRow_Pressable {
    Q_OBJECT

public:
    CRow_Goto(const QString& qsTitle, CWidgetInfo target, const QImage& icon, QWidget* parent);

    const CWidgetInfo& GetTarget() const { return m_Target; }

signals:
    void signalGoto(CWidgetInfo NavigationInfo);

protected:
    void Act() override;
    void PaintMore(QPainter& painter, int x) override;

private:
    CWidgetInfo m_Target;
};

} // namespace Navigator::SettingsRows
