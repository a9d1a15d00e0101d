#include "AutoCloseHold.h"

#include "widgets/CGainPopUpWidget.h"
#include "widgets/CPanPopUpWidget.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace quarna_test {

AutoCloseHold::AutoCloseHold()
{
    QCoreApplication::instance()->installEventFilter(this);
}

AutoCloseHold::~AutoCloseHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool AutoCloseHold::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Show) {
        const QObject* pTimer = nullptr;
        if (auto* pGain = qobject_cast<UI_Components::CGainPopUpWidget*>(pWatched))
            pTimer = &pGain->AutoCloseTimer();
        else if (auto* pPan = qobject_cast<UI_Components::CPanPopUpWidget*>(pWatched))
            pTimer = &pPan->AutoCloseTimer();
        if (pTimer) {
            const auto gone = [](const Held& held) { return held.first.isNull(); };
            m_Held.erase(std::remove_if(m_Held.begin(), m_Held.end(), gone), m_Held.end());
            m_Held.emplace_back(pWatched, pTimer);
        }
    } else if (pEvent->type() == QEvent::Timer) {
        for (const Held& held : m_Held) {
            if (held.second == pWatched && !held.first.isNull())
                return true;
        }
    }
    return false;
}

} // namespace quarna_test
