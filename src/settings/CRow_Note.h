#pragma once

// A line of explanation between rows; it takes no touches.

#include "settings/CRowBase.h"

#include <QString>

namespace Navigator::SettingsRows {

class CRow_Note : public CRowBase {
    Q_OBJECT

public:
    CRow_Note(const QString& qsText, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_qsText;
};

} // namespace Navigator::SettingsRows
