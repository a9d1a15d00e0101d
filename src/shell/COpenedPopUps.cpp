#include "shell/COpenedPopUps.h"

#include "shell/CWidgetBase.h"

#include <algorithm>
#include <utility>

COpenedPopUps::COpenedPopUps(QWidget* pOwner)
    : m_pOwner(pOwner)
{
}

COpenedPopUps::~COpenedPopUps()
{
    // Nothing reaches the owner any more, then the pop-ups go: the owner's
    // own widgets may already be gone.
    for (const Entry& entry : m_Entries)
        QObject::disconnect(entry.connection);
    std::vector<Entry> entries;
    entries.swap(m_Entries);
    for (const Entry& entry : entries)
        delete entry.pPopUp.data();
}

void COpenedPopUps::Add(QWidget* pPopUp, std::function<void()> fnClosed)
{
    if (!pPopUp)
        return;
    Watch(pPopUp, std::move(fnClosed));
    for (QWidget* pHolder = m_pOwner ? m_pOwner->parentWidget() : nullptr; pHolder;
         pHolder = pHolder->parentWidget()) {
        if (auto* pScreen = qobject_cast<CWidgetBase*>(pHolder))
            pScreen->GetOpenedPopUps().Watch(pPopUp, {});
    }
}

void COpenedPopUps::Watch(QWidget* pPopUp, std::function<void()> fnClosed)
{
    Entry entry;
    entry.pPopUp = pPopUp;
    entry.connection = QObject::connect(pPopUp, &QObject::destroyed, [this, pPopUp, fnClosed = std::move(fnClosed)] {
        // The pointer that guards the pop-up may already read null here.
        m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                       [pPopUp](const Entry& e) { return e.pPopUp.isNull() || e.pPopUp == pPopUp; }),
                        m_Entries.end());
        if (fnClosed)
            fnClosed();
    });
    m_Entries.push_back(std::move(entry));
}

bool COpenedPopUps::IsAnyOpen() const
{
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [](const Entry& entry) { return entry.pPopUp && !entry.pPopUp->isHidden(); });
}

void COpenedPopUps::CloseAll()
{
    // Closing may run the owner's code, which may open or close others.
    std::vector<QPointer<QWidget>> open;
    for (const Entry& entry : m_Entries)
        open.push_back(entry.pPopUp);
    for (const QPointer<QWidget>& pPopUp : open) {
        if (pPopUp && !pPopUp->isHidden())
            pPopUp->close();
    }
}
