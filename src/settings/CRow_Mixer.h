#pragma once

// The gains of one DSP matrix module as an 8 x 8 grid of spin buttons:
// inputs across, outputs down, each cell the gain from that input to that
// output in tenths of a dB. It reads the module's node object at
// "$._modules[?(@.id==N)][0].nodes!", where "!others" stands for every node
// the object does not list, and writes single nodes back.

#include "settings/CRowBase.h"

#include "json/RapidJson.h"

#include <QString>
#include <QVector>

#include <string>
#include <string_view>

namespace UI_Components {
class CSpinPushButton;
}

namespace Navigator::SettingsRows {

class CRow_Mixer : public CRowBase {
    Q_OBJECT

public:
    static constexpr int kSize = 8;
    static constexpr int kMinGain = -1445;
    static constexpr int kMaxGain = 240;
    static constexpr int kGainStep = 5;

    // A gain text: a decimal integer in tenths of a dB, optionally preceded
    // by "i".
    struct GainText {
        int iGain = 0;
        bool bFlag = false;
    };

    // Connects its writes and encoder modes to the page's slots when the
    // page has them.
    CRow_Mixer(const QString& qsStyleSheet, int iModuleId, QWidget* pPage);

    void onSet(const JsonDocument& document) override;

    // Leading blanks, an optional sign and digits; what follows is ignored.
    // Throws std::invalid_argument without digits and std::out_of_range
    // for a number beyond int.
    static GainText ParseGainText(std::string_view text);
    static std::string FormatGainText(int iGain, bool bFlag);

    const std::string& GetPath() const { return m_strPath; }
    // The spin of that input and output.
    UI_Components::CSpinPushButton* GetSpin(int iInput, int iOutput) const;

signals:
    void signalSet(QString Path, QString ValueName, QString Value);
    // For the page's adoption of ready-made rows; never emitted.
    void signalSet(QString Path, SharedJsonDocument ptrjsDocument);
    void signalConfigure_RotaryButton(SharedJsonDocument ptrjsDocument);

protected slots:
    void slotSpinClicked(int iUserParam, bool bChecked);
    void slotSpinValueChanged(int iUserParam, int iValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RefreshAll(const JsonValue& nodes);
    void RefreshListed(const JsonValue& nodes);
    // Shows the gain without writing it back.
    static void Show(UI_Components::CSpinPushButton* pSpin, int iGain);
    int GridLeft() const;

    const int m_iModuleId;
    const std::string m_strPath;
    QVector<UI_Components::CSpinPushButton*> m_vecSpins;
};

} // namespace Navigator::SettingsRows
