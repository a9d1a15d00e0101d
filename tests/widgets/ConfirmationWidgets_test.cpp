// The yes/no confirmation, the loading panel, the page dots and the
// settings Yes/No box.

#include "widgets/CConfirmInfo.h"
#include "widgets/CDotProgressIndicatorWidget.h"
#include "widgets/CLoadingPopUpWidget.h"
#include "widgets/CSettingsMessageBox.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include "StandardScreenTest.h"

#include "shell/CQuarna_Defs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using UI_Components::CDotProgressIndicatorWidget;
using UI_Components::CLoadingPopUpWidget;
using UI_Components::CSettingsMessageBox;
using UI_Components::CValidationChoicePopUpWidget;

namespace {

class ConfirmationWidgetsTest : public quarna_test::StandardScreenTest {
protected:
    void SetUp() override { ShowScreen(false); }
};

TEST_F(ConfirmationWidgetsTest, ConfirmationSizesItselfFromItsLineBreaks)
{
    struct Case {
        const char* pszText;
        QSize size;
    };
    const Case cases[] = {
        {"Are you sure ?", {481, 180}},
        {"Reset all strips\narrangement ?", {481, 196}},
        {"Clear\nall peered\nmodules ?", {549, 212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        QPointer<CValidationChoicePopUpWidget> pPopUp =
            new CValidationChoicePopUpWidget(QString::fromLatin1(c.pszText), &m_Screen, 23);
        EXPECT_TRUE(pPopUp->isVisible());
        EXPECT_EQ(pPopUp->size(), c.size);
        EXPECT_EQ(pPopUp->GetYesButton()->geometry(), QRect(40, c.size.height() - 100, 140, 80));
        EXPECT_EQ(pPopUp->GetNoButton()->geometry(), QRect(c.size.width() - 180, c.size.height() - 100, 140, 80));
        EXPECT_EQ(pPopUp->GetYesButton()->font().pixelSize(), 22) << "font size less one";
        EXPECT_EQ(pPopUp->GetNoButton()->text(), QStringLiteral("NO"));
        delete pPopUp;
    }
}

TEST_F(ConfirmationWidgetsTest, ConfirmationAnswersOnceAndSwallowsOutsidePresses)
{
    auto* pBeside = new QPushButton(QStringLiteral("beside"), &m_Screen);
    pBeside->setGeometry(700, 400, 90, 60);
    pBeside->show();
    for (bool bYes : {true, false}) {
        SCOPED_TRACE(bYes ? "YES" : "NO");
        QPointer<CValidationChoicePopUpWidget> pPopUp =
            new CValidationChoicePopUpWidget(QStringLiteral("Are you sure ?"), &m_Screen, 23);
        pPopUp->move(100, 100);
        QSignalSpy yes(pPopUp.data(), &CValidationChoicePopUpWidget::signalYes);
        QSignalSpy closed(pPopUp.data(), &CValidationChoicePopUpWidget::signalPopUpClosed);
        QSignalSpy besidePressed(pBeside, &QPushButton::pressed);

        QTest::mouseClick(pBeside, Qt::LeftButton);
        EXPECT_EQ(besidePressed.count(), 0);
        EXPECT_TRUE(pPopUp->isVisible()) << "an outside press never closes it";

        QTest::mouseClick(bYes ? pPopUp->GetYesButton() : pPopUp->GetNoButton(), Qt::LeftButton);
        EXPECT_EQ(yes.count(), bYes ? 1 : 0);
        EXPECT_EQ(closed.count(), bYes ? 0 : 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(pPopUp.isNull());

        QTest::mouseClick(pBeside, Qt::LeftButton);
        EXPECT_EQ(besidePressed.count(), 1) << "presses pass again once it is gone";
    }
}

TEST_F(ConfirmationWidgetsTest, LoadingPanelCoversItsRectangleWithTheLabel)
{
    QPointer<CLoadingPopUpWidget> pPanel =
        new CLoadingPopUpWidget(QRect(259, 150, 433, 149), g_pDefs->GetLoadingPopUpStyleSheet(), &m_Screen);
    EXPECT_TRUE(pPanel->isVisible());
    EXPECT_EQ(pPanel->geometry(), QRect(259, 150, 433, 149));
    EXPECT_EQ(pPanel->GetLabel()->geometry(), QRect(0, 0, 433, 149));
    EXPECT_EQ(pPanel->GetLabel()->text(), QStringLiteral("Please wait..."));
    EXPECT_TRUE(pPanel->GetLabel()->isVisible());
    pPanel->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pPanel.isNull());
}

TEST_F(ConfirmationWidgetsTest, PageDotsPlaceOneDotPerPage)
{
    struct Case {
        unsigned int uPages;
        unsigned int uIndex;
        QRect dot;
    };
    const Case cases[] = {
        {10, 0, {3, 8, 9, 9}},  {10, 9, {120, 8, 9, 9}}, {2, 0, {36, 0, 28, 28}},
        {2, 1, {68, 0, 28, 28}}, {11, 0, {3, 3, 9, 9}},   {11, 10, {3, 13, 9, 9}},
    };
    CDotProgressIndicatorWidget dots(&m_Screen);
    dots.setGeometry(264, 2, 132, 28);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uPages << " pages, dot " << c.uIndex);
        ASSERT_TRUE(dots.setProperty("NbOfPages", c.uPages));
        EXPECT_EQ(dots.DotRect(c.uIndex), c.dot);
    }
}

TEST_F(ConfirmationWidgetsTest, PageDotsPaintTheCurrentPageInTheSheetsColours)
{
    CDotProgressIndicatorWidget dots(&m_Screen);
    dots.setGeometry(264, 2, 132, 28);
    dots.show();
    const auto ColourAt = [&](QPoint pos) { return dots.grab().toImage().pixelColor(pos).name(); };
    const auto Centre = [&](unsigned int i) { return dots.DotRect(i).center(); };

    EXPECT_EQ(ColourAt(QPoint(66, 14)), QStringLiteral("#0a0a0a")) << "no pages: background only";
    dots.setProperty("NbOfPages", 10u);
    dots.setProperty("CurrentPage", 3u);
    EXPECT_EQ(ColourAt(Centre(3)), QStringLiteral("#dddddd"));
    EXPECT_EQ(ColourAt(Centre(0)), QStringLiteral("#555555"));
    EXPECT_EQ(ColourAt(QPoint(1, 1)), QStringLiteral("#0a0a0a"));

    dots.setProperty("CurrentPage", 10u);
    for (unsigned int i = 0; i < 10; ++i)
        EXPECT_EQ(ColourAt(Centre(i)), QStringLiteral("#555555")) << "past the last page no dot is lit";
}

TEST_F(ConfirmationWidgetsTest, PageDotsClickOnlyOnAPressAndReleaseThatStayed)
{
    CDotProgressIndicatorWidget dots(&m_Screen);
    dots.setGeometry(264, 2, 132, 28);
    dots.show();
    const QPoint in(60, 14);
    const QPoint out(60, 60);
    const auto Send = [&](QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, pos, dots.mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(&dots, &event);
    };
    QSignalSpy clicked(&dots, &CDotProgressIndicatorWidget::signalClicked);

    Send(QEvent::MouseButtonPress, in);
    Send(QEvent::MouseMove, QPoint(70, 20));
    Send(QEvent::MouseButtonRelease, in);
    EXPECT_EQ(clicked.count(), 1);

    Send(QEvent::MouseButtonPress, in);
    Send(QEvent::MouseMove, out);
    Send(QEvent::MouseMove, in);
    Send(QEvent::MouseButtonRelease, in);
    EXPECT_EQ(clicked.count(), 1) << "dragged off and back";

    Send(QEvent::MouseButtonPress, in);
    Send(QEvent::MouseButtonRelease, out);
    Send(QEvent::MouseButtonRelease, in);
    Send(QEvent::MouseButtonPress, in, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, in, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, in);
    EXPECT_EQ(clicked.count(), 1) << "released outside; a release without its press; another button";
}

// Answers the open box from inside its own loop.
void AnswerBoxLater(std::function<void(QMessageBox*)> fnAnswer)
{
    QTimer::singleShot(0, qApp, [fnAnswer] {
        QMessageBox* pBox = nullptr;
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (pWidget->objectName() == QLatin1String(CSettingsMessageBox::kObjectName) && pWidget->isVisible())
                pBox = qobject_cast<QMessageBox*>(pWidget);
        ASSERT_NE(pBox, nullptr);
        fnAnswer(pBox);
    });
}

TEST_F(ConfirmationWidgetsTest, MessageBoxAnswersYesOnlyOnYes)
{
    enum class Answer { Yes, No, Escape, ClosedFromOutside };
    struct Case {
        const char* pszWhat;
        Answer answer;
        int iExpected;
    };
    const Case cases[] = {
        {"Yes", Answer::Yes, QMessageBox::Yes},
        {"No", Answer::No, QMessageBox::No},
        {"Escape", Answer::Escape, QMessageBox::No},
        {"closed from outside", Answer::ClosedFromOutside, QMessageBox::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        AnswerBoxLater([&](QMessageBox* pBox) {
            EXPECT_EQ(pBox->text(), QString());
            EXPECT_EQ(pBox->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(pBox->defaultButton(), pBox->button(QMessageBox::No));
            switch (c.answer) {
            case Answer::Yes:
                pBox->button(QMessageBox::Yes)->click();
                break;
            case Answer::No:
                pBox->button(QMessageBox::No)->click();
                break;
            case Answer::Escape:
                QTest::keyClick(pBox, Qt::Key_Escape);
                break;
            case Answer::ClosedFromOutside:
                pBox->close();
                break;
            }
        });
        EXPECT_EQ(CSettingsMessageBox::MessageBox(QString(), QString(), &m_Screen), c.iExpected);
    }
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        EXPECT_NE(pWidget->objectName(), QLatin1String(CSettingsMessageBox::kObjectName)) << "left behind";
}

TEST_F(ConfirmationWidgetsTest, ConfirmInfoAsksWithItsTexts)
{
    const CConfirmInfo info{true, QStringLiteral("Reboot ?"), QStringLiteral("The device restarts.")};
    AnswerBoxLater([](QMessageBox* pBox) {
        EXPECT_EQ(pBox->text(), QStringLiteral("Reboot ?"));
        EXPECT_EQ(pBox->informativeText(), QStringLiteral("The device restarts."));
        pBox->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(info.Ask(&m_Screen), QMessageBox::Yes);
}

} // namespace
