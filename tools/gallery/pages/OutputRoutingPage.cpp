// The bus routing page with the mixer in stereo on MAIN OUT, the first cue
// alone on the left of HP1 and one of two peered pairs offline; and the
// pair chooser in its typical states: a headphone pair routed in stereo, a
// main pair routed swapped, and a peered pair that is offline.

#include "../CGalleryRegistry.h"

#include "widgets/COutputRoutingPopUpWidget.h"
#include "widgets/COutputRoutingWidget.h"

#include "json/Json.h"

#include <QApplication>
#include <QWidget>

#include <string>

namespace {

using UI_Components::COutputRoutingPopUpWidget;
using UI_Components::COutputRoutingWidget;

const char* const kRoutingConfiguration = R"({"path":"$","value":{"_oem_ui_process_engine":{"music":{"mixer":{
"outputs":[{"id":0,"type":1,"name":"MAIN OUT-L"},{"id":1,"type":1,"name":"MAIN OUT-R"},
{"id":2,"type":1,"name":"LINE OUT-L"},{"id":3,"type":1,"name":"LINE OUT-R"},
{"id":4,"type":2,"name":"HP1-L"},{"id":5,"type":2,"name":"HP1-R"},
{"id":6,"type":2,"name":"HP2-L"},{"id":7,"type":2,"name":"HP2-R"},
{"id":8,"type":3,"peered_device_name":"STAGE","peered_module_name":"MONITORS","peered_channel_name":"0",
 "peered_connection_state":1},
{"id":9,"type":3,"peered_device_name":"STAGE","peered_module_name":"MONITORS","peered_channel_name":"1",
 "peered_connection_state":1},
{"id":10,"type":3,"peered_device_name":"BOOTH","peered_module_name":"WEDGES","peered_channel_name":"2",
 "peered_connection_state":0},
{"id":11,"type":3,"peered_device_name":"BOOTH","peered_module_name":"WEDGES","peered_channel_name":"3",
 "peered_connection_state":0},
{"id":12,"type":3},{"id":13,"type":3},{"id":14,"type":3},{"id":15,"type":3},{"id":16,"type":3},{"id":17,"type":3},
{"id":18,"type":3},{"id":19,"type":3},{"id":20,"type":3},{"id":21,"type":3},{"id":22,"type":3},{"id":23,"type":3},
{"id":24,"type":3},{"id":25,"type":3},{"id":26,"type":3},{"id":27,"type":3},{"id":28,"type":3},{"id":29,"type":3},
{"id":30,"type":3},{"id":31,"type":3}],
"busses":[{"id":0,"name":"MIXER","left_output_id":0,"right_output_id":1},
{"id":1,"name":"MIXER-ALT","left_output_id":-1,"right_output_id":-1},
{"id":2,"name":"CUE1","left_output_id":4,"right_output_id":-1},
{"id":3,"name":"CUE2","left_output_id":8,"right_output_id":9},
{"id":4,"name":"CUE3","left_output_id":-1,"right_output_id":-1},
{"id":5,"name":"CUE4","left_output_id":-1,"right_output_id":-1},
{"id":6,"name":"CUE5","left_output_id":-1,"right_output_id":-1},
{"id":7,"name":"REVERB","left_output_id":-1,"right_output_id":-1},
{"id":8,"name":"DYNAMICS","left_output_id":-1,"right_output_id":-1},
{"id":9,"name":"SEND1","left_output_id":10,"right_output_id":-1},
{"id":10,"name":"SEND2","left_output_id":-1,"right_output_id":-1},
{"id":11,"name":"SEND3","left_output_id":-1,"right_output_id":-1}]}}}}})";

QWidget* MakeRoutingScreen(const QSize& size)
{
    auto* pScreen = new QWidget();
    pScreen->setFixedSize(size);
    pScreen->setObjectName(QStringLiteral("screen"));
    pScreen->setAttribute(Qt::WA_StyledBackground);
    pScreen->setStyleSheet(QStringLiteral("QWidget#screen { background-color: #0A0A0A; }"));
    return pScreen;
}

QWidget* MakeOutputRoutingPage()
{
    QWidget* pScreen = MakeRoutingScreen(QSize(800, 480));
    const SharedJsonDocument document = NewJsonDocument();
    if (document && JsonParse(*document, kRoutingConfiguration).ok)
        new COutputRoutingWidget(*document, 0, pScreen);
    return pScreen;
}

QWidget* MakeOutputRoutingChooserPage()
{
    QWidget* pPage = MakeRoutingScreen(QSize(1076, 540));
    const QString qsPeered = QStringLiteral("BOOTH\nWEDGES: 2/3");
    const struct {
        const char* pszBus;
        QString qsStereo;
        QRect rc;
        int L;
        int R;
        const char* pszLeft;
        const char* pszRight;
        int cl;
        int cr;
        bool bOffline;
    } choosers[] = {
        {"CUE1", QStringLiteral("HP1"), QRect(6, 6, 528, 259), 4, 5, "4", "5", 4, 5, false},
        {"MIXER", QStringLiteral("MAIN OUT"), QRect(542, 6, 528, 259), 0, 1, "0", "1", 1, 0, false},
        {"BUS_SEND1", qsPeered, QRect(6, 275, 528, 259), 10, 11, "2", "3", 10, -1, true},
    };
    for (const auto& c : choosers) {
        // Left open side by side: none may close the others.
        qApp->removeEventFilter(new COutputRoutingPopUpWidget(
            QString::fromLatin1(c.pszBus), c.qsStereo, c.rc, c.L, c.R, QString::fromLatin1(c.pszLeft),
            QString::fromLatin1(c.pszRight), c.cl, c.cr, c.bOffline, pPage));
    }
    return pPage;
}

const bool s_registeredPage = CGalleryRegistry::Add(QStringLiteral("output-routing"), QStringLiteral("Output routing"),
                                                    &MakeOutputRoutingPage);
const bool s_registeredChooser = CGalleryRegistry::Add(
    QStringLiteral("output-routing-chooser"), QStringLiteral("Output routing chooser"), &MakeOutputRoutingChooserPage);

} // namespace
