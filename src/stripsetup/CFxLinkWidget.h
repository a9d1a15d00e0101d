#pragma once

// The reverb returns' linked strip in the FX screens' left panel: the
// monitor's link widget whose menu chooses the send (bus) that the strip
// shows and edits, from the mixer's bus names.

#include "monitor/CLinkWidget.h"

#include <QString>
#include <QVector>

namespace Navigator {

class CFxLinkWidget : public Music_MonitorWidget_private::CLinkWidget {
    Q_OBJECT

public:
    using CLinkWidget::CLinkWidget;
    ~CFxLinkWidget() override;

    // The busses' names in the mixer's order.
    void SetBusNames(QVector<QString> busNames);
    const QVector<QString>& GetBusNames() const { return m_BusNames; }
    // The name at the position, empty past the end of the list.
    QString BusName(int iPosition) const;

    // The MIXER and the five CUE busses by their positions in the bus list
    // (the second bus is not offered); positions the list lacks are left
    // out.
    QVector<UI_Components::MenuEntry> SendEntries() const;

public slots:
    void slotMenu(bool bChecked) override;
    void slotMenuEntryClicked(int iValue) override;

private:
    QVector<QString> m_BusNames;
};

} // namespace Navigator
