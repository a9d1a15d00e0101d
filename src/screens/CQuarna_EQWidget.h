#pragma once

// The parametric equaliser of one mixer input or bus: the response of every
// band and of the whole equaliser over a logarithmic frequency axis, a band
// picked by touching its handle or by swiping, its type, frequency, gain and
// Q on four knobs whose touched value goes to the rotary encoder, bypass of
// one band or all, and the band-list operations (add four, remove four,
// flatten, copy, paste). The bands live in the engine tree as "eq_bands" of
// the block that the jump arguments name; the screen redraws only from the
// notifications that come back.

#include "CEqResponseCurves.h"
#include "CFxHostScreen.h"
#include "EQBandState.h"

#include "settings/CParamBase.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <vector>

namespace UI_Components {
class CGainWidget;
class CPushButton_int;
} // namespace UI_Components

namespace Navigator {

class CQuarna_EQWidget : public CFxHostScreen, public SettingsRows::CParamBase {
    Q_OBJECT

public:
    enum EKnob : int { kKnobType = 0, kKnobFreq = 1, kKnobGain = 2, kKnobQ = 3, kKnobCount = 4 };
    static constexpr int kPaletteSize = 12;

    CQuarna_EQWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_EQWidget() override;

    // Change notifications, the whole configuration included; the settings
    // row side forwards its documents here too.
    void onSet(const JsonDocument& document) override;
    void setValue(const JsonValue& jsValue) override;
    void click() override;

    bool IsBuilt() const { return m_bBuilt; }
    const std::vector<EQBandState>& GetBands() const { return m_Bands; }
    int GetSelectedBand() const { return m_iSelected; }
    const QVector<QColor>& GetBandColours() const { return m_BandColours; }
    const CEqResponseCurves& GetCurves() const { return m_Curves; }
    UI_Components::CGainWidget* GetKnob(EKnob eKnob) const { return m_Knobs[static_cast<std::size_t>(eKnob)]; }
    UI_Components::CPushButton_int* GetBypassButton() const { return m_pBypass; }
    QRect GetCurveRect() const { return m_rCurve; }
    QRect GetLabelRowRect() const { return m_rLabels; }
    int GetZeroLine() const { return m_iZeroLine; }
    // The text of the value-label row over a knob.
    QString ValueLabelText(EKnob eKnob) const;
    // Recomputes what is dirty, as a paint does first.
    void UpdateCurves();

    // The band clipboard that all EQ screens share; emptied for tests.
    static void ResetBandClipboard();

    // The band colours: grey for reserved bands, the palette in order for
    // the others, cycling after its twelfth entry.
    static QVector<QColor> BandColours(const std::vector<EQBandState>& bands);

signals:
    // signalBandCountUpdate, signalColorsUpdate, signalEqCurvePosUpdate,
    // signalInitRequest and signalClosePresetsPopUp come from the host base.

public slots:
    void slotTypeClicked(int iEqId, bool bChecked, bool bLong);
    void slotGainClicked(int iEqId, bool bChecked, bool bLong);
    void slotFreqClicked(int iEqId, bool bChecked, bool bLong);
    void slotQFacClicked(int iEqId, bool bChecked, bool bLong);
    void slotBypass(int id, bool bChecked);
    void slotAddBands(unsigned uNbBands);
    void slotRemoveBands(unsigned uNbBands);
    void slotFlatAllBands();
    void slotCopyBands();
    void slotPasteBands();
    void slotShowTrimControl(bool bShow) override;
    void slotTrimChange(int iTrim);

protected:
    bool event(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // The selection rule of a press or a touch at that point.
    void PressAt(const QPoint& pos);
    void Build(const JsonDocument& document);
    void Layout();
    void UpdateControls();
    void KnobClicked(EKnob eKnob, int iEqId, bool bChecked, bool bLong);
    void ApplyBandArray(const JsonValue& bands);
    void ApplyBandChange(const std::string& strPath, const JsonValue& value);
    void SelectAfterCountChange();
    unsigned ReservedCount() const;
    bool AllReserved() const;
    QColor Themed(QRgb rgb) const;
    QString PanelStyle() const;
    // One band as the band-list writes carry it; with bReserved the
    // "reserved" member too.
    void AppendBand(JsonValue& array, const EQBandState& band, bool bReserved, MemoryPoolAllocator& allocator) const;
    void WriteBands(const JsonValue& bands);
    void WriteBandMember(int iBand, const JsonValue& value);
    void PaintValueLabels(QPainter& painter);

    bool m_bBuilt = false;
    std::vector<EQBandState> m_Bands;
    unsigned m_uBandCount = 0;
    QVector<QColor> m_BandColours;
    CEqResponseCurves m_Curves;
    int m_iSelected = -1;
    int m_iTrim = 0;

    std::array<UI_Components::CGainWidget*, kKnobCount> m_Knobs{};
    UI_Components::CPushButton_int* m_pBypass = nullptr;
    Qt::GestureType m_SwipeType = Qt::CustomGesture;
    // A touch on the screen itself, taken as a press when it ends without a
    // swipe.
    bool m_bTapPending = false;
    QPoint m_TapPos;

    QColor m_RowBackground;
    QColor m_TextColour;
    QColor m_SumColour;
    QColor m_ScreenBackground;
    QColor m_GridColour;
    QFont m_LabelFont;
    QFont m_ValueFont;
    QVector<float> m_GridFrequencies;

    QRect m_rFreqStrip{91, 1, 709, 20};
    QRect m_rCurve{91, 21, 709, 290};
    QRect m_rLabels{91, 312, 709, 36};
    QRect m_rControls{91, 349, 709, 99};
    int m_iZeroLine = 166;
};

} // namespace Navigator
