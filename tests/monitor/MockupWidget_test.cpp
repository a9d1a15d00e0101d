// The mock-up page of the home key's cycle: the picture below its hidden top
// rows over the whole screen, the inputs screen as the next page, nothing of
// its own without the picture, and the program's own picture found without
// a fixed path.

#include "monitor/CMusic_MockupWidget.h"

#include "ScreenTestKit.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

namespace {

using Navigator::CMusic_MockupWidget;

const QColor kHidden(Qt::red);
const QColor kFirstShown(Qt::green);
const QColor kShown(Qt::blue);
const QColor kUntouched(Qt::magenta);

class MockupWidget : public quarna_test::ScreenTestKit {
protected:
    void TearDown() override
    {
        CMusic_MockupWidget::SetPictureLocations({});
        ScreenTestKit::TearDown();
    }

    // A picture as large as the program's: the hidden rows red, the first
    // shown row green, everything below it blue.
    static QString WritePicture()
    {
        QImage picture(800, 512, QImage::Format_ARGB32);
        picture.fill(kShown);
        for (int y = 0; y < CMusic_MockupWidget::kHiddenRows; ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, kHidden);
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, CMusic_MockupWidget::kHiddenRows, kFirstShown);
        const QString path = QString::fromStdString(quarna_test::TestHome()) + QStringLiteral("/mockup.png");
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    // What the screen paints by itself, over a magenta canvas.
    static QImage Painted(QWidget* pScreen)
    {
        QImage image(pScreen->size(), QImage::Format_ARGB32);
        image.fill(kUntouched);
        pScreen->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    CMusic_MockupWidget* OpenMockup()
    {
        UseRecordingLink();
        OpenMusic();
        return JumpTo<CMusic_MockupWidget>(QStringLiteral("CMusic_MockupWidget"), QStringLiteral("Mock-up"));
    }

    void ExpectHomeKeyLeadsToInputs()
    {
        const QVector<CWidgetInfo> next{CWidgetInfo(QStringLiteral("CQuarna_InputsWidget"), QStringLiteral("Inputs"))};
        EXPECT_EQ(CurrentNavigator()->GetNextWidgets(), next);
        PressHome();
        EXPECT_EQ(CurrentNavigator()->GetCurrentInfo().m_qsClassName, QStringLiteral("CQuarna_InputsWidget"));
    }
};

TEST_F(MockupWidget, ShowsThePictureFromRow32AndLeadsToTheInputs)
{
    CMusic_MockupWidget::SetPictureLocations({WritePicture()});
    QPointer<CMusic_MockupWidget> pScreen = OpenMockup();
    ASSERT_FALSE(pScreen.isNull());
    EXPECT_FALSE(pScreen->KeepAlive());
    EXPECT_EQ(pScreen->GetRootPath(), "");
    ASSERT_EQ(pScreen->size(), QSize(800, 448));

    const QImage painted = Painted(pScreen);
    for (const int x : {0, 400, 799}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(painted.pixelColor(x, 0), kFirstShown);
        EXPECT_EQ(painted.pixelColor(x, 1), kShown);
        EXPECT_EQ(painted.pixelColor(x, 447), kShown);
    }
    Shoot(QStringLiteral("monitor-mockup-test-picture"));

    // Nothing the device says changes the page.
    InjectMeters(R"({"path":"$","value":{"state":{"_modules":[{"id":154,"meters":{"ins":{"levels":[9,9]}}}]}}})");
    InjectMonitoringMeters(R"({"path":"$._oem_ui_process_engine.music_meters","value":{"strips":[]}})");
    Link()->Set(quarna_test::CRecordingDeviceLink::ParseDocument(
        R"({"path":"$._oem_ui_process_engine.music.mixer.settings","value":{"fine_precision":true}})"));
    ASSERT_NE(WaitForEcho("$._oem_ui_process_engine.music.mixer.settings"), nullptr);
    Drain();
    EXPECT_EQ(Painted(pScreen), painted);

    ExpectHomeKeyLeadsToInputs();
    // The page does not stay alive once left.
    EXPECT_TRUE(pScreen.isNull());
}

TEST_F(MockupWidget, WithoutThePicturePaintsNothingAndTheHomeKeyStillMovesOn)
{
    CMusic_MockupWidget::SetPictureLocations({QString::fromStdString(quarna_test::TestHome()) +
                                              QStringLiteral("/no-such-picture.png")});
    CMusic_MockupWidget* pScreen = OpenMockup();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_TRUE(pScreen->Picture().isNull());

    const QImage painted = Painted(pScreen);
    QImage untouched(painted.size(), painted.format());
    untouched.fill(kUntouched);
    EXPECT_EQ(painted, untouched);
    Shoot(QStringLiteral("monitor-mockup-no-picture"));

    ExpectHomeKeyLeadsToInputs();
}

TEST_F(MockupWidget, FindsTheProgramsPictureBesideItOrAmongItsOwn)
{
    const QStringList locations = CMusic_MockupWidget::PictureLocations();
    ASSERT_EQ(locations.size(), 2);
    EXPECT_EQ(locations.at(0),
              QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(CMusic_MockupWidget::kPictureFile));
    // The generated picture is as wide as the screen and 32 rows taller than
    // the whole touch screen.
    const QImage own(locations.at(1));
    ASSERT_FALSE(own.isNull());
    EXPECT_GE(own.width(), 800);
    EXPECT_GE(own.height(), 480 + CMusic_MockupWidget::kHiddenRows);

    CMusic_MockupWidget* pScreen = OpenMockup();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_FALSE(pScreen->Picture().isNull());
    Shoot(QStringLiteral("monitor-mockup"));
}

} // namespace
