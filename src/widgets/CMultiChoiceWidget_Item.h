#pragma once

// One entry of a multi-choice list. The button's selection is a value, not
// an index; the widths are filled by the button that shows the entry.

#include <QMetaType>
#include <QString>

namespace UI_Components {

struct CMultiChoiceWidget_Item {
    enum Flags {
        Flag_Hidden = 1,   // not offered in the pop-up (still selectable by value)
        Flag_Disabled = 2, // offered, greyed out, cannot be picked
    };

    CMultiChoiceWidget_Item() = default;
    CMultiChoiceWidget_Item(const QString& qsLabelIn, const QString& qsShortLabelIn, int iValueIn, int iFlagsIn = 0)
        : qsLabel(qsLabelIn)
        , qsShortLabel(qsShortLabelIn)
        , iValue(iValueIn)
        , iFlags(iFlagsIn)
    {
    }

    QString qsLabel;       // in the pop-up, and on the button when it fits
    int iLabelWidth = 0;   // pixels in the button's font
    QString qsShortLabel;  // on the button when the label does not fit
    int iShortLabelWidth = 0;
    int iValue = 0;
    int iFlags = 0;
};

} // namespace UI_Components

Q_DECLARE_METATYPE(UI_Components::CMultiChoiceWidget_Item)
