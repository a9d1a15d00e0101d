#pragma once

// The common look and touch of the rows that act when tapped (navigation,
// command, action): an optional icon and a title, filled while pressed. A
// release inside the row acts; a release outside cancels.

#include "settings/CRowBase.h"

#include <QImage>
#include <QString>

class QPainter;

namespace Navigator::SettingsRows {

class CClassRow_Properties;

class CRow_Pressable : public CRowBase {
public:
    // qsRowClass names the row's style holder.
    CRow_Pressable(const QString& qsRowClass, QImage icon, QString qsTitle, QWidget* parent);

    bool IsPressed() const { return m_bPressed; }
    const QString& GetTitle() const { return m_qsTitle; }
    const QImage& GetIcon() const { return m_Icon; }

protected:
    // Runs when a press is released inside the row.
    virtual void Act() = 0;
    // Paints what the class adds after the title; x is where the text began.
    virtual void PaintMore(QPainter& painter, int x);

    CClassRow_Properties* Style() const { return m_pStyle; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CClassRow_Properties* m_pStyle;
    QImage m_Icon;
    QString m_qsTitle;
    bool m_bPressed = false;
};

} // namespace Navigator::SettingsRows
