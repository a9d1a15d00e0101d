#include "Shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

namespace quarna_test {

QString ShotsDir()
{
    QString dir = qEnvironmentVariable("QUARNA_SHOTS_DIR");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(dir);
    return dir;
}

QString SaveShot(QWidget* pWidget, const QString& name)
{
    if (!pWidget)
        return QString();
    const QString path = ShotsDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!pWidget->grab().save(path, "PNG")) {
        std::fprintf(stderr, "SaveShot: could not write %s\n", qPrintable(path));
        return QString();
    }
    return path;
}

} // namespace quarna_test
