#pragma once

// The I/O meters screen: a meter for every input channel (left page) and
// every output channel (right page) of the device's visible modules, the dB
// scale between the pages with the "Pk" button that clears every peak hold,
// and the selected output's volume at the top right. Everything is built
// from the first whole configuration; until then the screen says that no
// I/O is available. The pages' scroll positions are kept in the engine's
// page records between visits.

#include "shell/CWidgetBase.h"

#include <QColor>
#include <QString>

namespace UI_Components {
class CPushButton_int;
}

namespace Navigator {

class CIO_VolumeWidget;

namespace IO_MetersWidget_private {
class CInputsOutputsWidget;
}

class CIO_MetersWidget : public CWidgetBase {
    Q_OBJECT

public:
    static constexpr const char* kPageRecordPath = "$._oem_ui_process_engine.onboard_pages.IO_MetersWidget";
    static constexpr const char* kResetHoldsPath = "$._modules[?(@.id==3)][0].actions.meter_reset_all_holds";

    CIO_MetersWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    // Writes both pages' scroll positions, inputs first, before the link
    // goes.
    ~CIO_MetersWidget() override;

    bool Init() override;
    void AddNextWidgets(QVector<CWidgetInfo>* pNext) override;
    bool KeepAlive() override;
    std::string GetRootPath() override;

    bool IsBuilt() const { return m_bBuilt; }
    IO_MetersWidget_private::CInputsOutputsWidget* InputsPage() const { return m_pInputs; }
    IO_MetersWidget_private::CInputsOutputsWidget* OutputsPage() const { return m_pOutputs; }
    UI_Components::CPushButton_int* PeakButton() const { return m_pPeakButton; }
    CIO_VolumeWidget* VolumeDisplay() const { return m_pVolume; }

public slots:
    void slotResetHolds();
    void slotSaveInputsScrollPos(int iPos);
    void slotSaveOutputsScrollPos(int iPos);
    void slotSetBarTitle(QString qsTitle);
    void slotSetBarTitleWithColor(QString qsTitle, QColor qcColor);

protected:
    void onSet(const JsonDocument& document) override;
    void onMeters(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Build();
    IO_MetersWidget_private::CInputsOutputsWidget* MakePage(bool bInputs, const QRect& rect,
                                                             void (CIO_MetersWidget::*save)(int));

    bool m_bBuilt = false;
    IO_MetersWidget_private::CInputsOutputsWidget* m_pInputs = nullptr;
    UI_Components::CPushButton_int* m_pPeakButton = nullptr;
    IO_MetersWidget_private::CInputsOutputsWidget* m_pOutputs = nullptr;
    CIO_VolumeWidget* m_pVolume = nullptr;
};

} // namespace Navigator
