#pragma once

// The IPv4 configuration of one network interface of the device: automatic
// or manual addressing, then address, subnet mask and default gateway as
// four byte buttons each, and "Apply && Reboot", which writes the whole
// interface object back and restarts the device. The row stays empty and of
// no height until the device tree shows its interface.

#include "settings/CRowBase.h"

#include "json/RapidJson.h"

#include <QString>
#include <QVector>

#include <array>

class QPushButton;

namespace UI_Components {
class CMultiChoiceWidget;
class CSpinPushButton;
} // namespace UI_Components

namespace Navigator::SettingsRows {

class CRow_IPAddress : public CRowBase {
    Q_OBJECT

public:
    // The byte fields in the order they are shown.
    enum Field { kAddress = 0, kNetmask = 1, kGateway = 2, kFieldCount = 3 };

    // Connects its signals to the page's slots when the page has them.
    CRow_IPAddress(int iInterfaceIndex, const QString& qsButtonStyleSheet, const QString& qsApplyStyleSheet,
                   QWidget* pPage);

    void onSet(const JsonDocument& document) override;

    // "$.network.interfaces[N]".
    QString InterfacePath() const;
    // A contiguous mask: ones from the top bit, then only zeros; no zero bit
    // at all is refused.
    static bool IsValidNetmask(quint32 uMask);

    bool IsFilled() const { return m_bFilled; }
    UI_Components::CMultiChoiceWidget* GetModeChoice() const { return m_pModeChoice; }
    const QVector<UI_Components::CSpinPushButton*>& GetByteButtons(Field field) const { return m_vecBytes[field]; }
    QPushButton* GetApplyButton() const { return m_pApply; }

signals:
    void signalSet(QString Path, SharedJsonDocument ptrjsDocument);
    void signalConfigure_RotaryButton(SharedJsonDocument ptrjsDocument);
    void signalCommand(QString sCommand);

protected slots:
    void slotAutoItemSelected(int iUserParam, int iValue);
    void slotSpinClicked(int iUserParam, bool bChecked);
    void slotSpinValueChanged(int iUserParam, int iValue);
    void slotApplyClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateWidgets();
    void LayoutWidgets();
    void SetByteButtonsEnabled(bool bEnabled);
    void FillField(Field field, const QByteArray& text);
    bool HasAllWidgets() const;
    QString FieldText(Field field) const;

    bool m_bFilled = false;
    const int m_iInterfaceIndex;
    const QString m_qsButtonStyleSheet;
    const QString m_qsApplyStyleSheet;
    UI_Components::CMultiChoiceWidget* m_pModeChoice = nullptr;
    std::array<QVector<UI_Components::CSpinPushButton*>, kFieldCount> m_vecBytes;
    QPushButton* m_pApply = nullptr;
};

} // namespace Navigator::SettingsRows
