#pragma once

// A row that writes a fixed JSON value at a path when tapped (after a Yes
// when it asks), then reloads the page or goes back when told to.

#include "settings/CRow_Pressable.h"

#include "devicelink/JsonDocumentMetaTypes.h"
#include "json/RapidJson.h"
#include "widgets/CConfirmInfo.h"

namespace Navigator::SettingsRows {

class CRow_Action : public CRow_Pressable {
    Q_OBJECT

public:
    // What happens after the value is sent.
    enum AfterAction { kNothing = 0, kReload = 1, kBack = 2 };

    // The value text is JSON; a text that does not parse sends null.
    CRow_Action(QString qsPath, QString qsValueName, QString qsValueText, const QString& qsTitle, const QImage& icon,
                int iAfterAction, CConfirmInfo confirmation, QWidget* parent);

signals:
    void signalNavigatorBack();
    void signalNavigatorReload();
    void signalSet(QString Path, SharedJsonDocument ptrjsDocument);

public slots:
    void slotClicked();

protected:
    void Act() override;

private:
    QString m_qsPath;
    QString m_qsValueName;
    QString m_qsValueText;
    int m_iAfterAction;
    CConfirmInfo m_Confirmation;
};

} // namespace Navigator::SettingsRows
