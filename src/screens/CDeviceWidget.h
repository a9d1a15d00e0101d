#pragma once

// One converter's tile in the peering screen's left column: its icon, its
// sample rate once its table has loaded (or "Offline") and its host name.
// A tap chooses or unchooses it; choosing creates the converter's modules
// table, which falls back to the offline (ghost) table when the converter
// cannot be reached.

#include "json/Json.h"

#include <QFont>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <string>

namespace UI_Components {
class CPushButton_int;
}

namespace Navigator::Quarna_PeeringWidget_private {

class CDeviceModulesWidgetBase;

class CDeviceWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 136;
    static const QRect kTextRect;

    // From one element of the device's discovery answer; pPeeringScreen
    // hosts the loading pop-up.
    CDeviceWidget(int iIndex, const JsonValue& entry, QWidget* pPeeringScreen, QWidget* parent);
    ~CDeviceWidget() override;

    // The tile's text and its fitted font.
    void UpdateCaption();
    void SetIcon(const std::string& strName);
    // A new table for the converter (loaded), or null; no parent.
    CDeviceModulesWidgetBase* CreateModulesWidget();
    // Drawn unchosen; emits nothing.
    void Uncheck();

    // The host name before its first ".local" (kept whole when it starts
    // with it).
    static std::string ShortHostName(const std::string& strHostName);
    // From the font's size: shrunk until the text fits the rectangle's
    // width, or grown until it reaches that width, but never taller than
    // the rectangle.
    static int FitPixelSize(const QFont& font, const QString& qsText, const QRect& rc);

    int GetIndex() const { return m_iIndex; }
    const std::string& GetHostName() const { return m_strHostName; }
    const QString& GetText() const { return m_qsText; }
    const QFont& GetFont() const { return m_Font; }
    const QString& GetIconName() const { return m_qsIconName; }
    // Where the icon is drawn in the tile; empty without an icon.
    QRect GetIconRect() const;
    bool IsGhost() const { return m_bGhost; }
    bool IsQVENFamily() const { return m_bQVENFamily; }
    bool IsChecked() const { return m_bChecked; }
    UI_Components::CPushButton_int* GetButton() const { return m_pButton; }

signals:
    void signalDeviceSelected(int iDeviceIdx, bool bChecked);

public slots:
    void slotClicked(int iIndex, bool bChecked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDeviceModulesWidgetBase* LoadGhost();

    int m_iIndex;
    std::string m_strHostName;
    std::string m_strName;
    std::string m_strAddress;
    std::string m_strPort;
    QString m_qsCaption;
    QFont m_Font;
    QString m_qsText;
    bool m_bGhost = false;
    bool m_bQVENFamily = false;
    bool m_bChecked = false;
    QIcon m_Icon;
    QString m_qsIconName;
    UI_Components::CPushButton_int* m_pButton = nullptr;
    QWidget* m_pPeeringScreen;
};

} // namespace Navigator::Quarna_PeeringWidget_private
