#include "ModalAnswer.h"

#include "widgets/CSettingsMessageBox.h"
#include "widgets/CValidationChoicePopUpWidget.h"
#include "widgets/CVirtualKeyboardWidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <utility>

namespace quarna_test {

namespace {

// The first visible widget of that class anywhere in the application.
template <class TWidget>
ModalAnswer::Find FindVisible()
{
    return [] {
        for (QWidget* pWidget : QApplication::allWidgets()) {
            if (qobject_cast<TWidget*>(pWidget) && pWidget->isVisible())
                return pWidget;
        }
        return static_cast<QWidget*>(nullptr);
    };
}

} // namespace

ModalAnswer::ModalAnswer(Find find, Act act, std::chrono::milliseconds deadline)
    : m_find(std::move(find))
    , m_act(std::move(act))
    , m_deadline(std::chrono::steady_clock::now() + deadline)
{
    // A zero interval fires once per turn of whichever loop runs, the
    // pop-up's own included.
    m_Timer.setInterval(0);
    QObject::connect(&m_Timer, &QTimer::timeout, [this] { Look(); });
    m_Timer.start();
}

ModalAnswer::~ModalAnswer() = default;

void ModalAnswer::Look()
{
    if (std::chrono::steady_clock::now() > m_deadline) {
        m_Timer.stop();
        return;
    }
    QWidget* pWidget = m_find();
    if (!pWidget || !pWidget->isVisible())
        return;
    m_Timer.stop();
    m_bAnswered = true;
    m_act(pWidget);
}

ModalAnswer::Find ModalAnswer::MessageBox()
{
    return [] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (pWidget->objectName() == QLatin1String(UI_Components::CSettingsMessageBox::kObjectName))
                return pWidget;
        }
        return static_cast<QWidget*>(nullptr);
    };
}

ModalAnswer::Act ModalAnswer::PressYes(bool bYes)
{
    return [bYes](QWidget* pWidget) {
        if (auto* pBox = qobject_cast<QMessageBox*>(pWidget))
            pBox->button(bYes ? QMessageBox::Yes : QMessageBox::No)->click();
    };
}

ModalAnswer::Find ModalAnswer::Validation()
{
    return FindVisible<UI_Components::CValidationChoicePopUpWidget>();
}

ModalAnswer::Act ModalAnswer::ChooseYes(bool bYes)
{
    return [bYes](QWidget* pWidget) {
        auto* pPopUp = qobject_cast<UI_Components::CValidationChoicePopUpWidget*>(pWidget);
        if (!pPopUp)
            return;
        (bYes ? pPopUp->GetYesButton() : pPopUp->GetNoButton())->click();
    };
}

ModalAnswer::Find ModalAnswer::Keyboard()
{
    return FindVisible<UI_Components::CVirtualKeyboardWidget>();
}

ModalAnswer::Act ModalAnswer::Type(const QString& qsText, bool bConfirm)
{
    return [qsText, bConfirm](QWidget* pWidget) {
        auto* pKeyboard = qobject_cast<UI_Components::CVirtualKeyboardWidget*>(pWidget);
        if (!pKeyboard)
            return;
        pKeyboard->GetTextField()->setText(qsText);
        if (bConfirm)
            pKeyboard->slotOK();
        else
            pKeyboard->slotCancel();
    };
}

} // namespace quarna_test
