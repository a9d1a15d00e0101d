// quarna-gallery: every widget family of the program in its typical states,
// so a person can look at what was built.
//
//   quarna-gallery                 the interactive gallery
//   quarna-gallery --shots DIR     renders every page to DIR/<id>.png and exits;
//                                  exit status 1 when a page fails to build
//                                  or to save. Offscreen unless
//                                  QT_QPA_PLATFORM (or -platform) says otherwise

#include "CGalleryRegistry.h"
#include "CGalleryWindow.h"

#include "actuators/ITriggerStyle.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

int WriteShots(const QString& qsDir)
{
    if (!QDir().mkpath(qsDir)) {
        std::fprintf(stderr, "quarna-gallery: cannot create %s\n", qPrintable(qsDir));
        return 1;
    }
    int nFailed = 0;
    for (const auto& page : CGalleryRegistry::Pages()) {
        std::unique_ptr<QWidget> ptrPage(page.fnMake());
        if (!ptrPage) {
            std::fprintf(stderr, "quarna-gallery: page \"%s\" built nothing\n", qPrintable(page.qsId));
            ++nFailed;
            continue;
        }
        ptrPage->setAttribute(Qt::WA_DontShowOnScreen);
        ptrPage->show();
        ptrPage->adjustSize();
        QApplication::processEvents();
        const QString qsPath = qsDir + QLatin1Char('/') + page.qsId + QStringLiteral(".png");
        if (!ptrPage->grab().save(qsPath, "PNG")) {
            std::fprintf(stderr, "quarna-gallery: cannot write %s\n", qPrintable(qsPath));
            ++nFailed;
            continue;
        }
        std::printf("%s\n", qPrintable(qsPath));
    }
    return nFailed == 0 ? 0 : 1;
}

// Whether the command line asks for the pictures (before Qt has read it).
bool AsksForShots(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The pictures need no display: without a platform of the caller's
    // choice they are drawn offscreen, where no display can be missing.
    if (AsksForShots(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");

    Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
    app.setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
    // Triggers take their look from the style definitions, as in the program.
    static CDefsTriggerStyle s_TriggerStyle;
    SetTriggerStyle(&s_TriggerStyle);

    const QStringList args = QCoreApplication::arguments();
    const int nShots = args.indexOf(QStringLiteral("--shots"));
    if (nShots >= 0) {
        if (nShots + 1 >= args.size()) {
            std::fprintf(stderr, "usage: quarna-gallery [--shots DIR]\n");
            return 2;
        }
        return WriteShots(args.at(nShots + 1));
    }

    CGalleryWindow window;
    window.show();
    return app.exec();
}
