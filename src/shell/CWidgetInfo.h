#pragma once

// The navigation record: which screen class to show, under which name, with
// which arguments, and where a scrollable screen was scrolled to. It travels
// through queued connections, hence the meta type.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

class CWidgetInfo {
public:
    CWidgetInfo() = default;
    CWidgetInfo(QString qsClassName, QString qsName, QList<QVariant> listArguments = {}, int nScrollPosition = 0);

    // Class name, name and arguments; the scroll position takes no part, so a
    // record found again on the back stack still names the same screen.
    bool operator==(const CWidgetInfo& other) const;
    bool operator!=(const CWidgetInfo& other) const { return !(*this == other); }

    // The registry key of the screen class, e.g. "CTemplateWidget".
    QString m_qsClassName;
    // The status-bar title while current, the back label of the next screen.
    QString m_qsName;
    QList<QVariant> m_listArguments;
    int m_nScrollPosition = 0;
};

Q_DECLARE_METATYPE(CWidgetInfo)

// Registers the record under the name the signals spell it with; once per
// process is enough, later calls do nothing.
void RegisterWidgetInfoMetaType();
