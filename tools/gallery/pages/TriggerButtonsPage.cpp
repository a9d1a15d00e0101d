// The on-screen faces of the front-panel keys, shown when the device picture
// is missing: plain, coloured, with a text offset, and disabled.

#include "../CGalleryRegistry.h"

#include "actuators/CQuarna_Trigger_Key.h"
#include "widgets/CQuarna_TriggerPushButton.h"
#include "widgets/QtPushButtonStyleProxy.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

QWidget* MakeTriggerButtonsPage()
{
    auto* pPage = new QWidget();
    pPage->setStyleSheet(QStringLiteral("background-color: #202020; color: white;"));
    auto* pLayout = new QGridLayout(pPage);

    struct Face {
        const char* pszCaption;
        const char* pszText;
        CTriggerColor background;
        CTriggerColor text;
        QPoint offset;
        bool bEnabled;
    };
    const Face faces[] = {
        {"idle", "F1", CTriggerColor(0x30, 0x30, 0x30), CTriggerColor(0xff, 0xff, 0xff), QPoint(), true},
        {"mute on", "MUTE", CTriggerColor(0xff, 0x00, 0x00), CTriggerColor(0xff, 0xff, 0xff), QPoint(), true},
        {"speaker A", "SPK A", CTriggerColor(0x00, 0x60, 0xff), CTriggerColor(0xff, 0xff, 0xff), QPoint(3, -2), true},
        {"dim", "DIM", CTriggerColor(0xff, 0xc0, 0x00), CTriggerColor(0x00, 0x00, 0x00), QPoint(), true},
        {"disabled", "TALK", CTriggerColor(0x30, 0x30, 0x30), CTriggerColor(0xff, 0xff, 0xff), QPoint(), false},
    };
    int nColumn = 0;
    for (const Face& face : faces) {
        // Remote-mode keys: no hardware behind them.
        auto* pKey = new CQuarna_Trigger_Key(QStringLiteral("K%1").arg(nColumn), nColumn, Qt::Key_F1 + nColumn,
                                             nColumn, nullptr, pPage);
        pKey->slotSetState(false, face.background, CTriggerColor(), face.text, QString(),
                           QString::fromLatin1(face.pszText), face.offset);
        pKey->SetEnabled(face.bEnabled);
        auto* pButton = new CQuarna_TriggerPushButton(pKey, pPage, &UI_Components::QtPushButtonStyleProxy::MakeTriggerFaceStyle);
        pButton->setFixedSize(70, 50);
        pLayout->addWidget(new QLabel(QString::fromLatin1(face.pszCaption), pPage), 0, nColumn);
        pLayout->addWidget(pButton, 1, nColumn);
        ++nColumn;
    }
    return pPage;
}

const bool s_triggerButtonsPageRegistered =
    CGalleryRegistry::Add(QStringLiteral("trigger-buttons"), QStringLiteral("Front-panel key faces"), &MakeTriggerButtonsPage);

} // namespace
