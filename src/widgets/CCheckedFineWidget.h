#pragma once

// The base of the gain controls: the two states that the style sheets can
// select on (Checked, FineGain), each repainting the control when set. The
// gauge lives by them; the faders only declare them for their styles.

#include <QWidget>

namespace UI_Components {

class CCheckedFineWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ IsChecked WRITE SetChecked)
    Q_PROPERTY(bool FineGain READ IsFineGain WRITE SetFineGain)

public:
    using QWidget::QWidget;

    bool IsChecked() const { return m_bChecked; }
    void SetChecked(bool bChecked);
    bool IsFineGain() const { return m_bFineGain; }
    void SetFineGain(bool bFineGain);

private:
    bool m_bChecked = false;
    bool m_bFineGain = false;
};

} // namespace UI_Components
