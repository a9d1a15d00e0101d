#pragma once

// The first page of the settings side: a 3 x 5 grid of dark squares, up to
// five of which are picture buttons leading to the missions, the pre-amp
// (the inputs screen), the settings menu, the logs and the peering screen.
// The running mission's style definitions decide which buttons exist. The
// page shows nothing of the device state.

#include "shell/CWidgetBase.h"

#include <QRect>
#include <QVector>

namespace Navigator {

class CQuarna_HomeWidget : public CWidgetBase {
    Q_OBJECT

public:
    CQuarna_HomeWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_HomeWidget() override;

    // Cell (row i, column j) is element i * (columns) + j, row by row.
    const QVector<QRect>& GridRects() const { return m_GridRects; }

public slots:
    void slotGotoMissions();
    void slotGotoPreamp();
    void slotGotoSettings();
    void slotGotoErrors();
    void slotGotoPeering();

protected:
    void onSet(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVector<QRect> m_GridRects;
};

} // namespace Navigator
