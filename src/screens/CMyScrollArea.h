#pragma once

// The peering screen's right-hand panel: holds the chosen converter's
// modules table, flicked vertically a row at a time, with its own bar.

#include <QWidget>

class QScrollArea;

namespace Navigator::Quarna_PeeringWidget_private {

class CMyScrollArea : public QWidget {
    Q_OBJECT

public:
    explicit CMyScrollArea(QWidget* parent);
    ~CMyScrollArea() override;

    // The table takes the panel's width (less the bar when it is taller
    // than the panel).
    void SetContent(QWidget* pTable);
    QScrollArea* GetScrollArea() const { return m_pScrollArea; }
    bool IsScrollNeeded() const { return m_bScrollNeeded; }

public slots:
    void slotSetScrollPosition(int iPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* m_pScrollArea;
    bool m_bScrollNeeded = false;
};

} // namespace Navigator::Quarna_PeeringWidget_private
