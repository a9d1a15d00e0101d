#pragma once

// A service row of the debug page: lights any of the seven front-panel key
// LEDs in any RGB colour, sets the intensity of all LEDs, and previews a
// pair of screen colours (a background and a text colour, each swatch
// labelled in the other). The LED values go straight to the LED object;
// nothing reaches the device or engine trees but the encoder's mode. Each
// visit starts from black LEDs at intensity 128 and a white background
// with black text: nothing is read back from the LEDs.

#include "settings/CRowBase.h"

#include "devicelink/JsonDocumentMetaTypes.h"

#include <QString>
#include <QVector>

#include <memory>

class CQuarna_hardware;

namespace UI_Components {
class CMultiChoiceWidget;
class CSpinPushButton;
} // namespace UI_Components

namespace Navigator::SettingsRows {

class CQuarna_Row_DebugColor : public CRowBase {
    Q_OBJECT

public:
    // Without an LED object (remote mode) the intensity spin is left out and
    // colour changes go nowhere. The page is the parent: the row hands the
    // encoder's modes to the page's encoder configuration itself.
    CQuarna_Row_DebugColor(const QString& qsStyleSheet, std::shared_ptr<CQuarna_hardware> ptrLeds,
                           QWidget* parent);
    ~CQuarna_Row_DebugColor() override;

    UI_Components::CMultiChoiceWidget* GetLedChooser() const { return m_pLedChooser; }
    const QVector<UI_Components::CSpinPushButton*>& GetLedSpins() const { return m_vecLedSpins; }
    UI_Components::CSpinPushButton* GetIntensitySpin() const { return m_pIntensitySpin; }
    const QVector<UI_Components::CSpinPushButton*>& GetBackgroundSpins() const { return m_vecBackgroundSpins; }
    const QVector<UI_Components::CSpinPushButton*>& GetTextSpins() const { return m_vecTextSpins; }

signals:
    void signalSet(QString Path, SharedJsonDocument ptrjsDocument);
    void signalConfigure_RotaryButton(SharedJsonDocument ptrjsDocument);

public slots:
    void slotAutoItemSelected(int iUserParam, int iValue);
    void slotSpinClicked(int iUserParam, bool bChecked);
    void slotLEDSpinValueChanged(int iUserParam, int iValue);
    void slotLEDIntensitySpinValueChanged(int iUserParam, int iValue);
    void slotTFTSpinValueChanged(int iUserParam, int iValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    UI_Components::CSpinPushButton* MakeSpin(int iUserParam, int iValue, const QString& qsStyleSheet);

    std::shared_ptr<CQuarna_hardware> m_ptrLeds;
    UI_Components::CMultiChoiceWidget* m_pLedChooser = nullptr;
    QVector<UI_Components::CSpinPushButton*> m_vecLedSpins;
    UI_Components::CSpinPushButton* m_pIntensitySpin = nullptr;
    QVector<UI_Components::CSpinPushButton*> m_vecBackgroundSpins;
    QVector<UI_Components::CSpinPushButton*> m_vecTextSpins;
};

} // namespace Navigator::SettingsRows
