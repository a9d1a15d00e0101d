#pragma once

// One level of an action's menu on the trigger page: the group, the
// component or the function. The three levels of an action row are chained:
// a choice at one level rebuilds the level below from the menu document and
// passes that level's first entry on, down to the function, whose choice
// the trigger page receives as the whole menu path. The levels read and
// write nothing through their row.

#include "settings/CParamMultiChoice.h"

#include "json/RapidJson.h"

#include <QStringList>


namespace Navigator::SettingsRows {

class CParamMultiChoice_Actions : public CParamMultiChoice {
    Q_OBJECT

public:
    using MenuDocument = SharedJsonDocument;

    enum Level { Level_Group = 0, Level_Component = 1, Level_Function = 2 };

    // The menu document is {group: {component: {function: {}}}}. The group
    // level lists its members at once, the first selected.
    CParamMultiChoice_Actions(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                              const Items& items, const QString& qsStyleSheet, MenuDocument ptrMenuDocument,
                              int iLevel, int iActionIndex);

    void onSet(const JsonDocument& document) override;
    void setValue(const JsonValue& jsValue) override;
    void click() override;

    // Selects the entry of that value as if the user had chosen it.
    void SelectChoice(int iIndex);

    int GetLevel() const { return m_iLevel; }
    int GetActionIndex() const { return m_iActionIndex; }
    const QStringList& GetParentPath() const { return m_qslParentPath; }

    // The members of an object as entries valued by position.
    static Items MenuItems(const JsonValue& jsObject);

signals:
    void signalParentItemChange(QStringList qslNewMenuPath);
    void signalActionMenuChange(QStringList qslMenuPath, int nActionIndex);

public slots:
    void slotChoiceChanged(int iUserId, int iChoice) override;
    void slotParentItemChanged(QStringList qslNewMenuPath);

private:
    QStringList m_qslParentPath;
    MenuDocument m_ptrMenuDocument;
    int m_iLevel;
    int m_iActionIndex;
};

} // namespace Navigator::SettingsRows
