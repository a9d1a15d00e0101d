#pragma once

// The base of every concrete row: the title, collapse and selection flags,
// and the notification hooks through which the page passes every change and
// status document on.

#include "settings/CRow.h"

#include "json/RapidJson.h"

namespace Navigator::SettingsRows {

class CRowBase : public CRow {
public:
    using CRow::CRow;

    // Only a collapsible title takes it.
    void setCollapsed(bool bCollapsed) override;
    bool isCollapsed() override;
    // A title is never selected.
    void setSelected(bool bSelected) override;
    bool isSelected() override;

    virtual void onSet(const JsonDocument& document);
    virtual void onStatus(const JsonDocument& document);

    bool IsTitle() const { return m_bIsTitle; }

    // Connects a signal to a slot given by their normalised signatures,
    // e.g. "signalUpdateLayout()"; false, quietly, when either side lacks
    // its end (a row built without a page, a row without the signal).
    static bool ConnectIfPresent(QObject* pSender, const char* pszSignal, QObject* pReceiver, const char* pszSlot);

protected:
    bool m_bIsTitle = false;
    bool m_bCollapsed = false;
    bool m_bSelected = false;
};

} // namespace Navigator::SettingsRows
