#pragma once

// Stands in a navigator's registry for a screen that this program does not
// have yet: it says which screen will stand there and otherwise behaves as a
// plain screen that ignores the device.

#include "shell/CWidgetBase.h"

#include <QString>

namespace Navigator {

class CPlaceholderWidget : public CWidgetBase {
    Q_OBJECT

public:
    CPlaceholderWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QString qsScreen,
                       QWidget* parent);
    ~CPlaceholderWidget() override;

    // The class of the screen that will replace this one.
    const QString& Screen() const { return m_qsScreen; }

protected:
    void onSet(const JsonDocument& document) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const QString m_qsScreen;
};

// The registry creator of a placeholder for the screen class pszScreen.
template <const char* pszScreen>
QWidget* CreatePlaceholder(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC, const QList<QVariant>& listArguments,
                           QWidget* parent)
{
    return new CPlaceholderWidget(ptrQvenDeviceIPC, listArguments, QString::fromLatin1(pszScreen), parent);
}

} // namespace Navigator
