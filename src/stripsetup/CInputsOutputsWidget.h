#pragma once

// One half of the I/O meters screen: a block for every visible module that
// has channels of the page's direction, edge to edge in "$._modules" order
// in a row that scrolls sideways, with the page's own scroll indicator
// below it once the row is wider than the page. Blocks are made only when
// the whole configuration arrives; meter settings and values only reach
// the blocks that exist.

#include "json/RapidJson.h"

#include <QColor>
#include <QWidget>

#include <map>
#include <vector>

class QScrollArea;

namespace Navigator {
namespace IO_MetersWidget_private {

class CInputOutputWidget;

class CInputsOutputsWidget : public QWidget {
    Q_OBJECT

public:
    CInputsOutputsWidget(bool bInputs, QWidget* parent);
    ~CInputsOutputsWidget() override;

    // Rebuilds the blocks from a change document that holds "$._modules";
    // any other document leaves the page as it is.
    void Fill(const JsonDocument& document);
    void ApplyMeterSettings(const JsonValue& vumeter);
    // Module 3's meter state {"_modules": [{"id", "meters": {"ins", "outs"}}]}.
    void ApplyMeterState(const JsonValue& state);

    bool IsInputs() const { return m_bInputs; }
    // By module id.
    const std::map<int, CInputOutputWidget*>& Blocks() const { return m_Blocks; }
    // In the order they stand on the page.
    const std::vector<CInputOutputWidget*>& BlocksInOrder() const { return m_Order; }
    QScrollArea* ScrollArea() const { return m_pScrollArea; }
    QWidget* Container() const { return m_pContainer; }
    bool IsScrollIndicatorShown() const { return m_bScrollIndicatorShown; }
    int ScrollValue() const;

signals:
    void signalSetScrollPosition(int iPos);
    // Emitted by the screen on the page's behalf when it goes.
    void signalSaveScrollPos(int iPos);

public slots:
    void slotScrollPosition(int iPos);
    void slotSliderValueChanged(int iValue);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NewContainer();
    void Layout();

    bool m_bInputs;
    std::map<int, CInputOutputWidget*> m_Blocks;
    std::vector<CInputOutputWidget*> m_Order;
    QScrollArea* m_pScrollArea = nullptr;
    QWidget* m_pContainer = nullptr;
    QColor m_BackgroundColor;
    bool m_bScrollIndicatorShown = false;
    int m_nScrollIndicatorHeight = 6;
    QColor m_TrackColor;
    QColor m_HandleColor;
};

} // namespace IO_MetersWidget_private
} // namespace Navigator
