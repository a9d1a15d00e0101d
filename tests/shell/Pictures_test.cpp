// Every picture the program names by ":/" resolves, except the few it
// deliberately goes without (those rows and buttons draw no picture).

#include "shell/CQuarnaMusic_Defs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QSet<QString> s_absent = {
    QStringLiteral("Undefined"),
    QStringLiteral("Talks"),
    QStringLiteral("Name"),
};

// Names written as ":/Name" or "url(:/Name)" in the program's sources.
QSet<QString> NamesUsedInSources()
{
    const char* pszSource = std::getenv("QUARNA_SOURCE_DIR");
    QSet<QString> names;
    if (!pszSource)
        return names;
    const QRegularExpression re(QStringLiteral("[\"(]:/([A-Za-z][A-Za-z0-9_]*)"));
    QDirIterator it(QDir(QString::fromLocal8Bit(pszSource)).filePath(QStringLiteral("src")),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString qsText = QString::fromUtf8(file.readAll());
        for (auto match = re.globalMatch(qsText); match.hasNext();)
            names.insert(match.next().captured(1));
    }
    return names;
}

// The program creates its style definitions first thing; they hold the
// pictures' registration.
class Pictures : public ::testing::Test {
protected:
    Quarna_Defs::CQuarnaMusic_Defs m_defs;
};

TEST_F(Pictures, EveryNameUsedInTheSourcesResolves)
{
    const QSet<QString> names = NamesUsedInSources();
    ASSERT_TRUE(names.contains(QStringLiteral("Button_On"))) << "QUARNA_SOURCE_DIR must point at the sources";
    // Style sheets name their pictures as resource paths too.
    EXPECT_TRUE(names.contains(QStringLiteral("Create_Action")));
    for (const QString& qsName : names) {
        const QString qsPath = QStringLiteral(":/") + qsName;
        if (s_absent.contains(qsName))
            EXPECT_FALSE(QFile::exists(qsPath)) << qsName.toStdString();
        else
            EXPECT_FALSE(QImage(qsPath).isNull()) << qsName.toStdString();
    }
}

TEST_F(Pictures, NamedPicturesResolveWithAndWithoutTheSlash)
{
    struct Case {
        const char* pszPath;
        QSize size;
    };
    const Case cases[] = {
        {":/Settings", QSize(48, 48)},      {":/Button_Off_Disabled", QSize(96, 48)},
        {":/Plus", QSize(64, 64)},          {":/Mute_Red", QSize(16, 16)},
        {":Mute_Red", QSize(16, 16)},       {":/Peer_AoIPReceivingST2022_7_warning", QSize(32, 32)},
        {":/splashscreen", QSize(800, 480)}, {":/Mission_IO", QSize(128, 128)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QImage(QString::fromLatin1(c.pszPath)).size(), c.size) << c.pszPath;
    // No extension-bearing duplicates, and none of the deliberately absent
    // names sneaks in.
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/Settings.png")));
    for (const QString& qsName : s_absent)
        EXPECT_FALSE(QFile::exists(QStringLiteral(":/") + qsName)) << qsName.toStdString();
}

TEST_F(Pictures, FrontPanelPicturesAreNotResources)
{
    for (const char* psz : {":/QuarnaDevice.png", ":/QuarnaDevice", ":/ArrowDestro", ":/ArrowSinistro"})
        EXPECT_FALSE(QFile::exists(QString::fromLatin1(psz))) << psz;
}

} // namespace
