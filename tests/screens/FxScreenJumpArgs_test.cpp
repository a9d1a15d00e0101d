// The argument lists of the FX screens: the monitor's six jumps, reading a
// list back (also a short one), the creators' single release however the
// list is copied, and the kind of block a panel reads from the path.

#include "screens/CCustomWidgetCreator.h"
#include "screens/CFxSidePanel.h"
#include "screens/FxScreenJumpArgs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Navigator::CCustomWidgetCreator;
using Navigator::CFxSidePanel;
using Navigator::CustomWidgetCreatorPtr;
using Navigator::FxScreenJumpArgs;

// Counts its instances; makes no panel.
class CountingCreator : public CCustomWidgetCreator {
public:
    CountingCreator() { ++s_iCreated; }
    ~CountingCreator() override { ++s_iDeleted; }
    CFxSidePanel* create(const CWidgetBase::DeviceIPC&, const QList<QVariant>&, const QString&,
                         QWidget*) const override
    {
        return nullptr;
    }
    static inline int s_iCreated = 0;
    static inline int s_iDeleted = 0;
};

class FxScreenJumps : public ::testing::Test {
protected:
    void SetUp() override
    {
        CountingCreator::s_iCreated = 0;
        CountingCreator::s_iDeleted = 0;
        FxScreenJumpArgs::InstallCreatorFactories([] { return std::make_shared<const CountingCreator>(); },
                                                  [] { return std::make_shared<const CountingCreator>(); });
    }
    void TearDown() override { FxScreenJumpArgs::InstallCreatorFactories(nullptr, nullptr); }
};

const QString kRoot = QStringLiteral("$._oem_ui_process_engine.music.mixer.");

TEST_F(FxScreenJumps, TheSixMonitorJumps)
{
    struct Case {
        CWidgetInfo info;
        const char* pszClass;
        const char* pszTitle;
        int iSize;
        int iId;
        int iSendId;
        QString qsBlockPath;
        bool bLeft;
    } const cases[] = {
        {FxScreenJumpArgs::StripEq(3), "CQuarna_EQWidget", "EQ", 10, 3, 0, kRoot + "inputs[?(@.id==3)][0].eq", true},
        {FxScreenJumpArgs::StripDynamics(5), "CQuarna_DynWidget", "DYNAMICS", 11, 5, 0,
         kRoot + "inputs[?(@.id==5)][0].dynamics", true},
        {FxScreenJumpArgs::Reverb(2), "CQuarna_RevWidget", "REVERB", 11, 14, 2,
         kRoot + "busses[?(@.id==14)][0].reverb", true},
        {FxScreenJumpArgs::DynamicsBus(), "CQuarna_DynWidget", "DYNAMICS", 11, 8, 0,
         kRoot + "busses[?(@.id==8)][0].dynamics", false},
        {FxScreenJumpArgs::BusEq(4), "CQuarna_EQWidget", "EQ", 10, 4, 0, kRoot + "busses[?(@.id==4)][0].eq", false},
        {FxScreenJumpArgs::BusDynamics(6), "CQuarna_DynWidget", "DYNAMICS", 11, 6, 0,
         kRoot + "busses[?(@.id==6)][0].dynamics", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszClass + std::string(" ") + std::to_string(c.iId));
        EXPECT_EQ(c.info.m_qsClassName, QString::fromLatin1(c.pszClass));
        EXPECT_EQ(c.info.m_qsName, QString::fromLatin1(c.pszTitle));
        EXPECT_EQ(c.info.m_nScrollPosition, 0);
        const QList<QVariant>& list = c.info.m_listArguments;
        ASSERT_EQ(list.size(), c.iSize);
        EXPECT_EQ(list[2].toString(), QString());
        EXPECT_EQ(list[3].toBool(), true);
        EXPECT_EQ(list[5].toString(), QStringLiteral("$._oem_ui_process_engine.music_meters"));
        EXPECT_EQ(list[6].toString(), QStringLiteral("CMusic_MonitorWidget"));
        EXPECT_EQ(list[7].toString(), QStringLiteral("Monitor"));
        if (c.iSize == 11) {
            EXPECT_EQ(list[10].toString(), FxScreenJumpArgs::MenuStyle());
        }

        const FxScreenJumpArgs args(list);
        EXPECT_EQ(args.m_iId, c.iId);
        EXPECT_EQ(args.m_iSendId, c.iSendId);
        EXPECT_EQ(args.BlockPath(), c.qsBlockPath);
        EXPECT_EQ(args.m_ptrLeftCreator != nullptr, c.bLeft);
        EXPECT_NE(args.m_ptrRightCreator, nullptr);
        EXPECT_NE(args.m_ptrLeftCreator, args.m_ptrRightCreator);
    }
}

TEST_F(FxScreenJumps, ShortListsAndForeignElementsReadAsNothing)
{
    const QList<QVariant> seven{7, 1, QString(), false, QStringLiteral("a.b[?(@.id==%0)][0].eq"),
                                QStringLiteral("m"), QStringLiteral("CMusic_MonitorWidget")};
    const FxScreenJumpArgs args(seven);
    EXPECT_EQ(args.BlockPath(), QStringLiteral("a.b[?(@.id==7)][0].eq"));
    EXPECT_EQ(args.m_qsBackClass, QStringLiteral("CMusic_MonitorWidget"));
    EXPECT_TRUE(args.m_qsBackTitle.isEmpty());
    EXPECT_EQ(args.m_ptrLeftCreator, nullptr);
    EXPECT_EQ(args.m_ptrRightCreator, nullptr);
    EXPECT_FALSE(args.m_bDarkColours);

    QList<QVariant> foreign = FxScreenJumpArgs::StripEq(1).m_listArguments;
    foreign[8] = QStringLiteral("not a creator");
    foreign[9] = 42;
    EXPECT_EQ(FxScreenJumpArgs(foreign).m_ptrLeftCreator, nullptr);
    EXPECT_EQ(FxScreenJumpArgs(foreign).m_ptrRightCreator, nullptr);
    EXPECT_EQ(FxScreenJumpArgs(QList<QVariant>{}).BlockPath(), QString());
}

TEST_F(FxScreenJumps, BlockPathsSubstituteTheLowestMarkersInTurn)
{
    EXPECT_EQ(FxScreenJumpArgs::BlockPath(QStringLiteral("x[%0].y"), 3, 9), QStringLiteral("x[3].y"));
    EXPECT_EQ(FxScreenJumpArgs::BlockPath(QStringLiteral("x[%1].y[%0]"), 3, 9), QStringLiteral("x[9].y[3]"));
    EXPECT_EQ(FxScreenJumpArgs::BlockPath(QStringLiteral("no.markers"), 3, 9), QStringLiteral("no.markers"));
}

TEST_F(FxScreenJumps, CreatorsAreReleasedOnceHoweverTheListIsCopied)
{
    {
        const CWidgetInfo info = FxScreenJumpArgs::StripEq(3);
        EXPECT_EQ(CountingCreator::s_iCreated, 2);
        CWidgetInfo copy = info;
        QList<QVariant> another = copy.m_listArguments;
        FxScreenJumpArgs reader(another);
        const QVariant stored = another[8];
        copy.m_listArguments.clear();
        EXPECT_EQ(CountingCreator::s_iDeleted, 0);
        EXPECT_NE(reader.m_ptrLeftCreator, nullptr);
    }
    EXPECT_EQ(CountingCreator::s_iDeleted, 2);
    // A list that never reaches a screen.
    (void)FxScreenJumpArgs::DynamicsBus();
    EXPECT_EQ(CountingCreator::s_iCreated, 3);
    EXPECT_EQ(CountingCreator::s_iDeleted, 3);
}

TEST(FxSidePanelBlockKind, TheFirstOccurrenceMustEndThePath)
{
    struct Case {
        const char* pszPath;
        CFxSidePanel::EBlockKind eKind;
    } const cases[] = {
        {"$._oem_ui_process_engine.music.mixer.busses[?(@.id==14)][0].reverb", CFxSidePanel::kBlockReverb},
        {"$._oem_ui_process_engine.music.mixer.busses[?(@.id==8)][0].dynamics", CFxSidePanel::kBlockDynamics},
        {"$._oem_ui_process_engine.music.mixer.inputs[?(@.id==3)][0].eq", CFxSidePanel::kBlockEq},
        {"$._oem_ui_process_engine.music.mixer.inputs[?(@.id==3)][0].gain", CFxSidePanel::kBlockOther},
        // "eq" met earlier in the path does not count, even if it also ends it.
        {"$.eq_things.eq", CFxSidePanel::kBlockOther},
        {"$.eq_things.dynamics", CFxSidePanel::kBlockDynamics},
        {"", CFxSidePanel::kBlockOther},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFxSidePanel::BlockKind(QString::fromLatin1(c.pszPath)), c.eKind) << c.pszPath;
}

} // namespace
