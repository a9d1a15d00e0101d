// The on-screen keyboard: the text keyboard as an 800 x 448 page shows it,
// its lower layout after shift, and the numeric keyboard.

#include "../CGalleryRegistry.h"

#include "widgets/CVirtualKeyboardWidget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {

using UI_Components::CVirtualKeyboardWidget;

CVirtualKeyboardWidget* MakeKeyboard(QWidget* pPage, int iType, const QSize& size, const QString& qsText)
{
    auto* pKeyboard = new CVirtualKeyboardWidget(iType, pPage, -1);
    // Outside an edit its application filter would swallow every press on
    // the rest of the gallery.
    qApp->removeEventFilter(pKeyboard);
    pKeyboard->setFixedSize(size);
    pKeyboard->GetTextField()->setText(qsText);
    pKeyboard->GetTextField()->setAlignment(Qt::AlignCenter);
    return pKeyboard;
}

QWidget* MakeKeyboardPage()
{
    auto* pPage = new QWidget();
    pPage->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #202020; }"));
    auto* pLayout = new QVBoxLayout(pPage);
    pLayout->addWidget(new QLabel(QStringLiteral("text, upper layout, 800 x 448"), pPage));
    pLayout->addWidget(MakeKeyboard(pPage, CVirtualKeyboardWidget::Type_Text, QSize(800, 448), QStringLiteral("Strip 1")));

    pLayout->addWidget(new QLabel(QStringLiteral("text after shift, lower layout, 800 x 416"), pPage));
    auto* pShifted = MakeKeyboard(pPage, CVirtualKeyboardWidget::Type_Text, QSize(800, 416), QStringLiteral("bus a&b"));
    const auto& keys = CVirtualKeyboardWidget::Layout(CVirtualKeyboardWidget::Layout_Upper);
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].type == UI_Components::KeyboardKey_Shift)
            pShifted->slotKeyPressed(static_cast<int>(i));
    pLayout->addWidget(pShifted);

    pLayout->addWidget(new QLabel(QStringLiteral("numeric, 320 x 400"), pPage));
    pLayout->addWidget(MakeKeyboard(pPage, CVirtualKeyboardWidget::Type_Numeric, QSize(320, 400), QStringLiteral("12.5")));
    return pPage;
}

const bool s_keyboardPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("keyboard"), QStringLiteral("On-screen keyboard"), &MakeKeyboardPage);

} // namespace
