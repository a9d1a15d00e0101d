#include "settings/CRowBase.h"

#include <QMetaMethod>

namespace Navigator::SettingsRows {

void CRowBase::setCollapsed(bool /*bCollapsed*/) {}

bool CRowBase::isCollapsed()
{
    return m_bCollapsed;
}

void CRowBase::setSelected(bool bSelected)
{
    m_bSelected = bSelected && !m_bIsTitle;
}

bool CRowBase::isSelected()
{
    return m_bSelected;
}

void CRowBase::onSet(const JsonDocument& /*document*/) {}

void CRowBase::onStatus(const JsonDocument& /*document*/) {}

bool CRowBase::ConnectIfPresent(QObject* pSender, const char* pszSignal, QObject* pReceiver, const char* pszSlot)
{
    if (!pSender || !pReceiver)
        return false;
    const int iSignal = pSender->metaObject()->indexOfSignal(pszSignal);
    const int iSlot = pReceiver->metaObject()->indexOfSlot(pszSlot);
    if (iSignal < 0 || iSlot < 0)
        return false;
    return static_cast<bool>(QObject::connect(pSender, pSender->metaObject()->method(iSignal), pReceiver,
                                              pReceiver->metaObject()->method(iSlot)));
}

} // namespace Navigator::SettingsRows
