#pragma once

// A settings page: a scrollable screen whose body is a column of rows bound
// to JSON paths. Page builders fill it through the row-adding operations.

#include "shell/CWidgetBase.h"
#include "shell/CWidgetInfo.h"
#include "widgets/CConfirmInfo.h"

#include <QImage>
#include <QString>

namespace Navigator {

namespace SettingsRows {
class CRowBase;
}

class CSettingsRowsWidget : public CWidgetBase {
public:
    using CWidgetBase::CWidgetBase;

    // Shown inside the navigator's scroll area.
    bool IsScrollable() override;

    // Each creates a row with the page as parent, shows it, appends it and
    // returns it; null when the row cannot be created.
    virtual QWidget* addTitle(const QString& qsText, bool bCollapsible, bool bCollapsed) = 0;
    virtual QWidget* addNote(const QString& qsText) = 0;
    virtual QWidget* addRowParams(const QString& qsTitle, const QImage& icon, bool bLegend,
                                  const QImage& legendIcon) = 0;
    virtual QWidget* addRowGoto(const QString& qsTitle, const CWidgetInfo& target, const QImage& icon) = 0;
    // After-action: 0 nothing, 1 reload the page, 2 go back.
    virtual QWidget* addRowAction(const QString& qsPath, const QString& qsValueName, const QString& qsValueText,
                                  const QString& qsTitle, const QImage& icon, int iAfterAction,
                                  const CConfirmInfo& confirmation) = 0;
    virtual QWidget* addRowCommand(const QString& qsTitle, const QString& qsCommand, const QImage& icon,
                                   const CConfirmInfo& confirmation) = 0;
    // The computer's date and time in the chosen zone, which sets the
    // device's clock; the row wires itself to the page.
    virtual QWidget* addRowDateTime(const QString& qsStyleSheet) = 0;
    // The IPv4 configuration of the device's network interface of that
    // index; it stays empty while the device has no such interface.
    virtual QWidget* addRowIPAddress(int iInterfaceIndex, const QString& qsSpinStyleSheet,
                                     const QString& qsButtonStyleSheet) = 0;
    // Adopts a ready-made row; null for a null row.
    virtual QWidget* addRow(SettingsRows::CRowBase* pRow) = 0;
};

} // namespace Navigator
