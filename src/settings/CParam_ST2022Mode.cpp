#include "settings/CParam_ST2022Mode.h"

#include <QPointer>

namespace Navigator::SettingsRows {

CParam_ST2022Mode::CParam_ST2022Mode(const QString& qsStyleSheet)
    : CParamOnOff(QStringLiteral("$.network"), QStringLiteral("ST2022_7_mode"), QString(), qsStyleSheet,
                  CConfirmInfo{true, QStringLiteral("Are you sure you want to change ST2022-7 mode?\nNote: Quarna will reboot."),
                               QString()},
                  false, false, nullptr)
{
}

void CParam_ST2022Mode::slotClicked(bool bChecked)
{
    // The reboot follows the write itself, not the button's state: a touch
    // on the row asks and writes without toggling the button, and the
    // button follows the echo only.
    bool bWritten = false;
    const QPointer<CParam_ST2022Mode> pSelf(this);
    const QMetaObject::Connection written =
        connect(this, qOverload<QString, QString, bool>(&CParamOnOff::signalSetParam), this,
                [&bWritten] { bWritten = true; });
    CParamOnOff::slotClicked(bChecked);
    // The confirmation runs its own loop: the page may have gone meanwhile,
    // and the connection with it.
    if (!pSelf)
        return;
    disconnect(written);
    if (bWritten)
        emit signalCommand(QStringLiteral("reboot"));
}

} // namespace Navigator::SettingsRows
