#pragma once

// The passive "Please wait..." panel, shown while something slow is being
// built or contacted. It lives until its opener closes or deletes it.

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

namespace UI_Components {

class CLoadingPopUpWidget : public QWidget {
    Q_OBJECT

public:
    // Takes the geometry and shows itself; the label covers the whole panel
    // and takes qsLabelStyleSheet.
    CLoadingPopUpWidget(const QRect& rcGeometry, const QString& qsLabelStyleSheet, QWidget* parent);
    ~CLoadingPopUpWidget() override;

    QLabel* GetLabel() const { return m_pLabel; }

private:
    QLabel* m_pLabel;
};

} // namespace UI_Components
