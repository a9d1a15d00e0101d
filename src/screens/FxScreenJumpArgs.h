#pragma once

// The argument list with which the EQ, dynamics and reverb screens are
// opened: which block they edit, where the home key leads back to, and the
// creators of their two side panels. Writers build it with the jump
// functions below; readers parse a received list with the constructor.
//
//   [0] int   element id, the first substitution into [4]
//   [1] int   send id, the second substitution (the templates have one
//             place marker, so it changes nothing in the path)
//   [2] text  always empty
//   [3] bool  dark colours; false inverts the FX screen's palette
//   [4] text  path template of the edited block, with "%0"
//   [5] text  path of the music meters
//   [6] text  class name of the home key's next page
//   [7] text  title of that page
//   [8] left side-panel creator, or none
//   [9] right side-panel creator
//   [10] text only in dynamics and reverb jumps: the menu-button style
//
// Positions missing from a list read as 0, empty text, false or no creator.

#include "CCustomWidgetCreator.h"

#include "shell/CWidgetInfo.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace Navigator {

class FxScreenJumpArgs {
public:
    enum Index : int {
        kId = 0,
        kSendId = 1,
        kUnused = 2,
        kDarkColours = 3,
        kPathTemplate = 4,
        kMetersPath = 5,
        kBackClass = 6,
        kBackTitle = 7,
        kLeftCreator = 8,
        kRightCreator = 9,
        kMenuStyle = 10,
    };

    static constexpr const char* kMusicMetersPath = "$._oem_ui_process_engine.music_meters";
    static constexpr const char* kInputEqTemplate = "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==%0)][0].eq";
    static constexpr const char* kInputDynamicsTemplate =
        "$._oem_ui_process_engine.music.mixer.inputs[?(@.id==%0)][0].dynamics";
    static constexpr const char* kBusEqTemplate = "$._oem_ui_process_engine.music.mixer.busses[?(@.id==%0)][0].eq";
    static constexpr const char* kBusDynamicsTemplate =
        "$._oem_ui_process_engine.music.mixer.busses[?(@.id==%0)][0].dynamics";
    static constexpr const char* kBusReverbTemplate =
        "$._oem_ui_process_engine.music.mixer.busses[?(@.id==%0)][0].reverb";
    // The first of the reverb bus's two return strips, and the dynamics bus.
    static constexpr int kReverbReturnStrip = 14;
    static constexpr int kDynamicsBus = 8;

    FxScreenJumpArgs() = default;
    explicit FxScreenJumpArgs(const QList<QVariant>& listArguments);

    // The template with its lowest place marker replaced by the id, then
    // the next one by the send id; markers that are missing change nothing.
    QString BlockPath() const;
    static QString BlockPath(const QString& qsTemplate, int iFirst, int iSecond);

    // The list in index order; element 10 only when bWithMenuStyle.
    QList<QVariant> ToList(bool bWithMenuStyle) const;

    int m_iId = 0;
    int m_iSendId = 0;
    bool m_bDarkColours = false;
    QString m_qsPathTemplate;
    QString m_qsMetersPath;
    QString m_qsBackClass;
    QString m_qsBackTitle;
    CustomWidgetCreatorPtr m_ptrLeftCreator;
    CustomWidgetCreatorPtr m_ptrRightCreator;
    QString m_qsMenuStyle;

    // The monitor screen's jumps, each with new creators from the installed
    // factories and the monitor as the page to go back to.
    static CWidgetInfo StripEq(int iStripId);
    static CWidgetInfo StripDynamics(int iStripId);
    static CWidgetInfo Reverb(int iSendId);
    static CWidgetInfo DynamicsBus();
    static CWidgetInfo BusEq(int iSendId);
    static CWidgetInfo BusDynamics(int iSendId);

    // The side panels belong to a higher layer, which installs the makers of
    // its creators at start-up; until then the lists carry no creators.
    using CreatorFactory = std::function<CustomWidgetCreatorPtr()>;
    static void InstallCreatorFactories(CreatorFactory left, CreatorFactory right);
    static CustomWidgetCreatorPtr NewLeftCreator();
    static CustomWidgetCreatorPtr NewRightCreator();

    // The music style definitions' menu-button style at 22 px.
    static QString MenuStyle();

private:
    // Elements 2, 3, 5, 6 and 7 as every monitor jump sets them.
    static FxScreenJumpArgs FromMonitor(int iId, int iSendId, const char* pszTemplate, bool bLeftPanel);
    static CWidgetInfo Record(const char* pszClass, const char* pszTitle, const FxScreenJumpArgs& args,
                              bool bWithMenuStyle);
};

} // namespace Navigator
