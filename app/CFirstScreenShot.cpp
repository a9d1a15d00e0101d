#include "CFirstScreenShot.h"

#include "Quarna_MainWindow.h"

#include "shell/CNavigatorWidgetBase.h"
#include "shell/CStatusBarWidget.h"
#include "shell/CWidgetBase.h"

#include <QPixmap>

#include <cstdio>
#include <utility>

namespace {

// Often enough that the check adds little to the start it reports on; the
// check itself is a few pointer tests.
constexpr int kCheckMilliseconds = 5;
// zlib's fastest level instead of its default: the same pixels, a somewhat
// larger file, written in a fraction of the time the program's start is
// measured by (Qt maps a quality of 80 to compression level 1).
constexpr int kPngQuality = 80;
// How long a screen that is up waits for the engine's state; a device that
// never loads one still gets its picture.
constexpr qint64 kLoadWaitMilliseconds = 20000;

} // namespace

CFirstScreenShot::CFirstScreenShot(Quarna_MainWindow& window, QString qsPath, const QElapsedTimer& startClock)
    : m_Window(window), m_qsPath(std::move(qsPath)), m_StartClock(startClock)
{
    if (m_qsPath.isEmpty())
        return;
    connect(&m_Timer, &QTimer::timeout, this, &CFirstScreenShot::slotCheck);
    m_Timer.start(kCheckMilliseconds);
}

CFirstScreenShot::~CFirstScreenShot() = default;

void CFirstScreenShot::slotCheck()
{
    Navigator::CNavigatorWidgetBase* pNavigator = m_Window.GetStandardNavigator();
    if (!pNavigator || !pNavigator->GetCurrentWidget() || !pNavigator->isVisible())
        return;
    // The first loads replace the state the screen came up with (at a first
    // start the device's factory state follows an empty one).
    if (!m_ScreenUp.isValid())
        m_ScreenUp.start();
    const bool bLoaded = m_Window.ShowsLoadedState();
    if (!bLoaded && m_ScreenUp.elapsed() < kLoadWaitMilliseconds)
        return;
    m_Timer.stop();
    // A screen that has just been built still has queued what it asked of
    // its navigator, such as its bar title ("MIXER" over the "Monitor" the
    // navigator put there): the picture follows behind them.
    QMetaObject::invokeMethod(this, [this, bLoaded] { Shoot(bLoaded); }, Qt::QueuedConnection);
}

void CFirstScreenShot::Shoot(bool bLoaded)
{
    Navigator::CNavigatorWidgetBase* pNavigator = m_Window.GetStandardNavigator();
    if (!pNavigator || !pNavigator->GetCurrentWidget() || !pNavigator->isVisible() ||
        (bLoaded && !m_Window.ShowsLoadedState())) {
        // Rebuilt again in between: the next screen settles first.
        m_Timer.start(kCheckMilliseconds);
        return;
    }
    // The first screen painted on the display now, then the same picture
    // for the file.
    m_Window.repaint();
    const qint64 elapsed = m_StartClock.elapsed();
    const bool bSaved = m_Window.grab().save(m_qsPath, "PNG", kPngQuality);
    m_bDone = true;
    const QByteArray screen = pNavigator->GetCurrentInfo().m_qsClassName.toUtf8();
    const QByteArray path = m_qsPath.toLocal8Bit();
    std::printf("First screen %s up after %lld ms; %s %s%s\n", screen.constData(), static_cast<long long>(elapsed),
                bSaved ? "screenshot written to" : "unable to write the screenshot", path.constData(),
                bLoaded ? "" : " (no engine state loaded)");
    std::fflush(stdout);
}
