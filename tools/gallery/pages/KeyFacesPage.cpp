// The on-screen faces of keys 1 to 4 in every look the engine gives them,
// one row per look: the shown bus, the shown bus muted, another bus, a
// coloured bus at five eighths, no bus. The last row: talk idle, talk
// active, mute on. The faces are the program's 112 px keys, 8 px apart.

#include "../CGalleryRegistry.h"

#include "actuators/CQuarna_Trigger_Key.h"
#include "widgets/CQuarna_TriggerPushButton.h"
#include "widgets/QtPushButtonStyleProxy.h"

#include <QWidget>

#include <vector>

namespace {

constexpr int kFace = 112;
constexpr int kGap = 8;

struct Face {
    const char* pszPicture;
    const char* pszText;
    QPoint offset;
    CTriggerColor background;
    CTriggerColor text;
};

void AddFace(QWidget* pPage, const Face& face, int nRow, int nColumn)
{
    const int nId = nRow * 4 + nColumn;
    // Remote-mode keys: no hardware behind them.
    auto* pKey = new CQuarna_Trigger_Key(QStringLiteral("K%1").arg(nId), nId, Qt::Key_F2 + nColumn, nColumn, nullptr,
                                         pPage);
    pKey->slotSetState(false, face.background, CTriggerColor(0, 0, 0), face.text,
                       QString::fromLatin1(face.pszPicture), QString::fromLatin1(face.pszText), face.offset);
    auto* pButton =
        new CQuarna_TriggerPushButton(pKey, pPage, &UI_Components::QtPushButtonStyleProxy::MakeTriggerFaceStyle);
    pButton->setGeometry(kGap + nColumn * (kFace + kGap), kGap + nRow * (kFace + kGap), kFace, kFace);
}

QWidget* MakeKeyFacesPage()
{
    auto* pPage = new QWidget();
    pPage->setObjectName(QStringLiteral("KeyFacesPage"));
    pPage->setStyleSheet(QStringLiteral("QWidget#KeyFacesPage { background-color: #101010; }"));

    // The busses' looks: the key's text takes the key's colour.
    const CTriggerColor busLooks[] = {
        CTriggerColor(255, 255, 255),                        // the shown bus
        CTriggerColor(192, 0, 0),                            // the shown bus, muted
        CTriggerColor(80, 80, 80),                           // another bus
        CTriggerColor(94 * 5 / 8, 201 * 5 / 8, 193 * 5 / 8), // a bus coloured (94, 201, 193)
        CTriggerColor(0, 0, 0),                              // no bus
    };
    struct BusKey {
        const char* pszPicture;
        const char* pszText;
        QPoint offset;
    };
    const BusKey busKeys[] = {
        {":/Speaker", "A", QPoint(0, 10)},
        {":/Speaker", "B", QPoint(0, 10)},
        {":/Headphone", "1", QPoint(0, 16)},
        {":/Headphone", "2", QPoint(0, 16)},
    };
    int nRow = 0;
    for (const CTriggerColor& look : busLooks) {
        int nColumn = 0;
        for (const BusKey& key : busKeys)
            AddFace(pPage, {key.pszPicture, key.pszText, key.offset, look, look}, nRow, nColumn++);
        ++nRow;
    }

    const CTriggerColor white(255, 255, 255);
    const Face others[] = {
        {":/Talk_Transparent", "", QPoint(), CTriggerColor(80, 80, 80), white},
        {":/Talk_Transparent", "", QPoint(), CTriggerColor(64, 64, 255), white},
        {":/Mute_Transparent", "", QPoint(), CTriggerColor(255, 0, 0), white},
    };
    int nColumn = 0;
    for (const Face& face : others)
        AddFace(pPage, face, nRow, nColumn++);

    pPage->setFixedSize(kGap + 4 * (kFace + kGap), kGap + (nRow + 1) * (kFace + kGap));
    return pPage;
}

const bool s_keyFacesPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("key-faces"), QStringLiteral("Key faces and their looks"), &MakeKeyFacesPage);

} // namespace
