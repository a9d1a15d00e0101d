#pragma once

// One module's block on an I/O meters page: the module's highest hold level
// as text on top, one LED meter per channel, and the module's name written
// upward below the meters. The block is built once, right after it is made,
// and from then on only takes values.

#include "json/RapidJson.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

namespace UI_Components {
class CMeterSegmentWidget;
class CPushButton_int;
class QtPushButtonStyleProxy;
} // namespace UI_Components

namespace Navigator {
namespace IO_MetersWidget_private {

class CInputOutputWidget : public QWidget {
    Q_OBJECT

public:
    CInputOutputWidget(bool bInputs, int iModuleId, int iPosition, unsigned int uChannels, QWidget* parent);
    ~CInputOutputWidget() override;

    // The block's width for a channel count: one wide meter, two or three
    // medium ones, or narrow ones from four channels on.
    static int WidthFor(unsigned int uChannels);
    // The palette colour of an output module's name; -1 (neutral) for any
    // other module.
    static int OutputPaletteIndex(int iModuleId);
    // The level text of a 16-bit hold level: minus infinity at the floor,
    // one decimal otherwise.
    static QString HoldText(unsigned int uHold);

    void Build();
    // Takes the module's name from its entry in "$._modules".
    void TakeModule(const JsonValue& module);
    // The "vumeter" settings: thresholds, decay and peak hold.
    void ApplyMeterSettings(const JsonValue& vumeter);
    // One meters object {"levels", "levels_hold", "ov_clips", "ov_clips_hold"}.
    void ApplyMeters(const JsonValue& meters);

    bool IsBuilt() const { return m_bBuilt; }
    bool IsInputs() const { return m_bInputs; }
    int GetModuleId() const { return m_iModuleId; }
    int GetPosition() const { return m_iPosition; }
    unsigned int GetChannelCount() const { return m_uChannels; }
    bool IsPeakHold() const { return m_bPeakHold; }
    const QList<UI_Components::CMeterSegmentWidget*>& Meters() const { return m_Meters; }
    UI_Components::CPushButton_int* LevelButton() const { return m_pLevelButton; }
    UI_Components::CPushButton_int* NameButton() const { return m_pNameButton; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bBuilt = false;
    bool m_bInputs;
    int m_iModuleId;
    int m_iPosition;
    unsigned int m_uChannels;
    bool m_bPeakHold = false;
    std::shared_ptr<UI_Components::QtPushButtonStyleProxy> m_ptrTextStyle;
    UI_Components::CPushButton_int* m_pLevelButton = nullptr;
    QList<UI_Components::CMeterSegmentWidget*> m_Meters;
    UI_Components::CPushButton_int* m_pNameButton = nullptr;
};

} // namespace IO_MetersWidget_private
} // namespace Navigator
