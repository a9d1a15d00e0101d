// quarna-gallery: every widget family of the program in its typical states,
// so a person can look at what was built.
//
//   quarna-gallery                 the interactive gallery
//   quarna-gallery --shots DIR     renders every page to DIR/<id>.png and exits;
//                                  exit status 1 when a page fails to build
//                                  or to save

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

} // namespace

int main(int argc, char** argv)
{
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
