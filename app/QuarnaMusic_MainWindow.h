#pragma once

// The music mission application's main window: the common window with the
// music mission's name and id, its look, its GPIO trigger and its two
// navigators.

#include "Quarna_MainWindow.h"

class QuarnaMusic_MainWindow : public Quarna_MainWindow {
    Q_OBJECT

public:
    static constexpr int kMissionId = 3;
    static constexpr int kGPIOTriggerId = 200;

    explicit QuarnaMusic_MainWindow(QWidget* parent = nullptr);
    ~QuarnaMusic_MainWindow() override;

protected:
    QString GetMissionName() override;
    int GetMissionId() override;
    void CreateDefs() override;
    // The keys, then the GPIO input on F11.
    bool CreateTriggers() override;
    bool CanGotoStandardNavigator() override;
    Navigator::CNavigatorWidgetBase* CreateStandardNavigator() override;
    bool CanGotoSettingsNavigator() override;
    Navigator::CNavigatorWidgetBase* CreateSettingsNavigator() override;
    int GetTriggerIdK0() override;
    int GetTriggerIdK1() override;
    int GetTriggerIdK2() override;
    int GetTriggerIdK3() override;
    int GetTriggerIdK4() override;
    int GetTriggerIdK5() override;
    int GetTriggerIdK6() override;
};
