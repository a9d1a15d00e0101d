// The peering modules tables on a converter tree document, without a
// network: rows and cells, the range pop-up, what an assignment, a clear and
// a clear-all write, the free peer module, the duplicate check, the
// refresh rules, the state icons, the offline (ghost) table, and bad input
// from the device or a converter.

#include "PeeringTableFixture.h"
#include "Shots.h"
#include "StdoutCapture.h"

#include "screens/CDeviceModulesWidget_Ghost.h"
#include "screens/CDeviceModulesWidget_PellanFamilly.h"
#include "screens/CDeviceModulesWidget_QVENFamily.h"
#include "screens/CDeviceWidget.h"
#include "screens/RemoteDeviceConfig.h"
#include "widgets/CPeeringIOButtonWidget.h"
#include "widgets/CPeeringPopUpWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include "shell/CQuarna_Defs.h"
#include "shell/ScreenBounds.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

using namespace Navigator::Quarna_PeeringWidget_private;
using quarna_test::kQvenConverter;
using quarna_test::PeeringTableFixture;
using quarna_test::SaveShot;
using quarna_test::StdoutCapture;
using UI_Components::CPeeringIOButtonWidget;
using UI_Components::CPushButton_int;

using PeeringTable = PeeringTableFixture;

// The labels of a table by their position.
std::map<std::pair<int, int>, QLabel*> Labels(QWidget* pTable)
{
    std::map<std::pair<int, int>, QLabel*> labels;
    for (QLabel* pLabel : pTable->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        labels[{pLabel->x(), pLabel->y()}] = pLabel;
    return labels;
}

bool IsDim(const QLabel* pLabel)
{
    return pLabel->styleSheet() == g_pDefs->GetPeeringModuleStyleSheet(1);
}

std::string PeerPath(int id)
{
    return "$._modules[?(@.id==" + std::to_string(id) + ")][0]";
}

const char* const kCleared =
    R"({"peering":{"peer_input":true,"peer_analog":false,"io_name":"","io_nb_channels":0,"io_show_input":false,)"
    R"("io_show_output":false,"remote":{"device_bonjour_name":"","device_hostname":"","device_io_group":"",)"
    R"("device_io_group_type":0,"device_io_group_sub_type":0,"device_io_group_channel_offset":0}}})";

TEST_F(PeeringTable, RowsAndCellsComeFromTheConverterTree)
{
    Device().Peer(2003, "pellan-1", "4", 8, 8, true);
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    EXPECT_EQ(m_Loads, std::vector<std::string>{"127.0.0.1:8080"});
    EXPECT_EQ(pTable->GetCaption(), QStringLiteral("48kHz"));

    // ANALOG: two rows, buttons 0 x 65536 + 1 and 1 x 65536 + 1; ADAT: one.
    std::map<unsigned, QString> inputs;
    for (const auto& [id, pButton] : pTable->InputButtons())
        inputs[id] = pButton->GetText();
    EXPECT_EQ(inputs, (std::map<unsigned, QString>{{1u, "1-8"}, {65537u, "9-16"}}));
    ASSERT_EQ(pTable->OutputButtons().size(), 1u);
    EXPECT_EQ(pTable->OutputButtons().begin()->first, 1u);
    EXPECT_EQ(pTable->InputButton(1)->geometry(), QRect(450, 0, 100, 68));
    EXPECT_EQ(pTable->OutputButton(1)->geometry(), QRect(550, 0, 94, 68));

    const auto labels = Labels(pTable);
    EXPECT_EQ(labels.at({0, 0})->text(), QStringLiteral("ANALOG"));
    EXPECT_EQ(labels.at({0, 68})->text(), QStringLiteral("ANALOG"));
    EXPECT_EQ(labels.at({0, 136})->text(), QStringLiteral("ADAT"));
    // Fed from module 4, not the main module: shown greyed, not peerable.
    EXPECT_EQ(labels.at({550, 68})->text(), QStringLiteral("9-10"));
    EXPECT_TRUE(IsDim(labels.at({550, 68})));
    EXPECT_EQ(labels.at({450, 136})->text(), QStringLiteral("n/a"));
    EXPECT_TRUE(IsDim(labels.at({450, 136})));
    // No "routing": no output cell at all.
    EXPECT_EQ(labels.count({550, 136}), 0u);

    ASSERT_NE(pTable->GetClearButton(), nullptr);
    EXPECT_EQ(pTable->GetClearButton()->geometry(), QRect(0, 204, 450, 68));
    EXPECT_TRUE(pTable->GetClearButton()->isVisible());
    EXPECT_EQ(pTable->height(), 272);

    const CPeeringIOButtonWidget* pFirst = pTable->InputButton(1);
    EXPECT_EQ(pFirst->property("group_full_name").toString(), QStringLiteral("1-8"));
    EXPECT_EQ(pFirst->property("group_id").toString(), QStringLiteral("4"));
    EXPECT_EQ(pFirst->property("group_type").toInt(), 1);
    EXPECT_EQ(pFirst->property("group_sub_type").toInt(), 2);
    EXPECT_EQ(pFirst->property("group_channel_offset").toInt(), 0);
    EXPECT_EQ(pFirst->property("group_nb_channels").toInt(), 8);
    EXPECT_TRUE(pFirst->property("peer_analog").toBool());
    EXPECT_FALSE(pFirst->property("peer_QVEN_family").toBool());
    EXPECT_EQ(pFirst->property("peer_io_name").toString(), QStringLiteral("pellan-1_ANALOG"));
    EXPECT_EQ(pFirst->property("peer_group_channel_offset").toInt(), -1);
    EXPECT_FALSE(pFirst->property("peer_module_id").isValid());
    EXPECT_FALSE(pFirst->IsChecked());

    // The device's module 2003 carries channels 9-16 of group 4.
    const CPeeringIOButtonWidget* pPeered = pTable->InputButton(65537);
    EXPECT_TRUE(pPeered->IsChecked());
    EXPECT_EQ(pPeered->property("peer_module_id").toInt(), 2003);
    EXPECT_EQ(pPeered->property("peer_group_channel_offset").toInt(), 8);
    EXPECT_EQ(pPeered->property("peer_group_nb_channels").toInt(), 8);
    EXPECT_TRUE(m_Writes.empty());
}

TEST_F(PeeringTable, TapOpensTheRangePopUpWithoutToggling)
{
    Device().Peer(2003, "pellan-1", "4", 8, 4, true);
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    for (const Input input : {Input::Mouse, Input::Touch}) {
        SCOPED_TRACE(InputName(input));
        for (const unsigned id : {1u, 65537u}) {
            SCOPED_TRACE(id);
            CPeeringIOButtonWidget* pButton = pTable->InputButton(id);
            const bool bWasChecked = pButton->IsChecked();
            Tap(pButton, input);
            ASSERT_TRUE(QTest::qWaitFor([pTable] { return pTable->GetPopUp() != nullptr; }, 5000));
            EXPECT_EQ(pButton->IsChecked(), bWasChecked);
            EXPECT_EQ(pTable->GetPopUp()->parentWidget(), pTable->parentWidget());
            EXPECT_EQ(pTable->GetPopUp()->geometry(), QRect(2, 3, 448, 337));
            EXPECT_EQ(pTable->GetPopUp()->GetTitle(), QStringLiteral("ANALOG : PEERED INPUT CHANNELS"));
            if (id == 65537u) {
                // The range peered now is the one checked in the pop-up.
                int nChecked = 0;
                for (CPushButton_int* pEntry : pTable->GetPopUp()->GetButtons()) {
                    if (pEntry->isChecked()) {
                        ++nChecked;
                        EXPECT_EQ(pEntry->text(), QStringLiteral("9-12"));
                    }
                }
                EXPECT_EQ(nChecked, 1);
                SaveShot(&m_Screen, QStringLiteral("peering-range-popup"));
            }
            pTable->GetPopUp()->close();
            ASSERT_TRUE(QTest::qWaitFor([pTable] { return pTable->GetPopUp() == nullptr; }, 5000));
        }
    }
    EXPECT_TRUE(m_Writes.empty());
}

CPushButton_int* Entry(UI_Components::CPeeringPopUpWidget* pPopUp, const char* pszRange)
{
    for (CPushButton_int* pEntry : pPopUp->GetButtons()) {
        if (pEntry->text() == QLatin1String(pszRange))
            return pEntry;
    }
    return nullptr;
}

TEST_F(PeeringTable, AssignmentWritesTheWholePeeringObjectOnAFreeModule)
{
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    Tap(pTable->InputButton(1), Input::Mouse);
    ASSERT_TRUE(QTest::qWaitFor([pTable] { return pTable->GetPopUp() != nullptr; }, 5000));
    Tap(Entry(pTable->GetPopUp(), "1-4"), Input::Touch);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_Writes.empty(); }, 5000));
    ASSERT_EQ(m_Writes.size(), 1u);
    // Module 2002 is the device's first free peer module.
    EXPECT_EQ(m_Writes[0].path, PeerPath(2002));
    EXPECT_EQ(m_Writes[0].value,
              R"({"peering":{"peer_input":true,"peer_analog":true,"io_name":"pellan-1_ANALOG","io_nb_channels":4,)"
              R"("io_show_input":true,"io_show_output":false,"remote":{"device_QVEN_family":false,)"
              R"("device_bonjour_name":"Pellan-X","device_hostname":"pellan-1","device_io_group":"4",)"
              R"("device_io_group_type":1,"device_io_group_sub_type":2,"device_io_group_channel_offset":0}}})");
    // The button waits for the device's echo.
    EXPECT_FALSE(pTable->InputButton(1)->IsChecked());

    // Outputs: "peer_input" false, otherwise the same form.
    m_Writes.clear();
    pTable->slotOutputClicked(1, 2, 2, true);
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].path, PeerPath(2002));
    EXPECT_NE(m_Writes[0].value.find(R"({"peering":{"peer_input":false,)"), std::string::npos);
    EXPECT_NE(m_Writes[0].value.find(R"("device_io_group_channel_offset":2}}})"), std::string::npos);
}

TEST_F(PeeringTable, PeeredButtonReassignsItsModuleAndUnchoosingClearsIt)
{
    Device().Peer(2003, "pellan-1", "4", 8, 8, true);
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    pTable->slotInputClicked(65537, 12, 2, true);
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].path, PeerPath(2003));
    EXPECT_NE(m_Writes[0].value.find(R"("io_nb_channels":2,)"), std::string::npos);
    EXPECT_NE(m_Writes[0].value.find(R"("device_io_group_channel_offset":12})"), std::string::npos);

    // Unchoosing the checked entry of the pop-up.
    m_Writes.clear();
    pTable->slotInputOpenPopUp(65537, false);
    ASSERT_NE(pTable->GetPopUp(), nullptr);
    QTest::mouseClick(Entry(pTable->GetPopUp(), "9-16"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_Writes.empty(); }, 5000));
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].path, PeerPath(2003));
    EXPECT_EQ(m_Writes[0].value, kCleared);
}

TEST_F(PeeringTable, FreeModuleRules)
{
    struct Case {
        const char* pszName;
        const char* pszModule2002;
        bool bInput;
        int expected;
    };
    const Case cases[] = {
        {"free input module", "{}", true, 2002},
        {"reserved for outputs is skipped for an input",
         R"({"peering":{"peer_direction":false}})", true, 2003},
        {"reserved for outputs serves an output", R"({"peering":{"peer_direction":false}})", false, 2002},
        {"no channels is free whatever else it says",
         R"({"peering":{"io_nb_channels":0,"io_name":"x","remote":{"device_hostname":"other"}}})", true, 2002},
        {"a module with channels is busy", R"({"peering":{"io_nb_channels":2}})", true, 2003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ResetDevice();
        Device().Set(PeerPath(2002), c.pszModule2002);
        auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
        EXPECT_EQ(pTable->FindFreePeerModule(c.bInput), c.expected);
    }
    // A module without "peering" has no channels.
    ResetDevice();
    for (int id = 2002; id <= 2014; ++id)
        Device().Peer(id, "elsewhere", std::to_string(id), 0, 1, true);
    Device().Set(PeerPath(2015), R"({"peering":null})");
    EXPECT_EQ(Open<CDeviceModulesWidget_PellanFamilly>()->FindFreePeerModule(true), 2015);
}

// The assignment is written by id: only a whole-number id of the peer
// modules' range that no other element carries reaches the free module
// alone. Module 2002 is the first free one of the fixture.
TEST_F(PeeringTable, FreeModuleIdsMustReachASinglePeerModule)
{
    struct Case {
        const char* pszName;
        // Merged into module 2002 (after bAllBusy) and 2004.
        const char* pszModule2002;
        const char* pszModule2004;
        // Every module of 2002-2015 busy first.
        bool bAllBusy;
        int expected;
    };
    const Case cases[] = {
        {"a text id", R"({"id":"abc"})", "{}", false, 2003},
        {"a null id", R"({"id":null})", "{}", false, 2003},
        {"an id beyond any integer", R"({"id":1e308})", "{}", false, 2003},
        {"an id with a fraction", R"({"id":2002.5})", "{}", false, 2003},
        {"an id outside the range", R"({"id":1999})", "{}", false, 2003},
        {"a free id twice", "{}", R"({"id":2002})", false, 2003},
        // The write would land on the busy module that carries the id first.
        {"a free module whose id a busy one carries first", "{}", R"({"id":2002,"peering":{"io_nb_channels":0}})",
         true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ResetDevice();
        for (int id = 2002; c.bAllBusy && id <= 2015; ++id)
            Device().Peer(id, "elsewhere", std::to_string(id), 0, 1, true);
        Device().Set(PeerPath(2002), c.pszModule2002).Set(PeerPath(2004), c.pszModule2004);
        auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
        EXPECT_EQ(pTable->FindFreePeerModule(true), c.expected);
    }
}

TEST_F(PeeringTable, NoFreeModuleUnchecksTheButtonAndWritesNothing)
{
    for (int id = 2002; id <= 2015; ++id)
        Device().Peer(id, "elsewhere", std::to_string(id), 0, 1, true);
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    CPeeringIOButtonWidget* pButton = pTable->InputButton(1);
    pButton->SetChecked(true);
    StdoutCapture capture;
    pTable->slotInputClicked(1, 0, 8, true);
    const std::string log = capture.Text();
    EXPECT_NE(log.find("No peer module available"), std::string::npos) << log;
    EXPECT_NE(log.find("Quarna_PeeringWidget"), std::string::npos) << log;
    EXPECT_FALSE(pButton->IsChecked());
    EXPECT_TRUE(m_Writes.empty());
}

TEST_F(PeeringTable, RangeOutsideTheGroupIsIgnored)
{
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    // Group 1-8 and group 9-16 (offset 8).
    pTable->slotInputClicked(1, 6, 4, true);
    pTable->slotInputClicked(65537, 4, 4, true);
    pTable->slotInputClicked(65537, 14, 4, true);
    EXPECT_TRUE(m_Writes.empty());
    pTable->slotInputClicked(65537, 12, 4, true);
    EXPECT_EQ(m_Writes.size(), 1u);
}

TEST_F(PeeringTable, ClearAllAsksThenWritesTheHostName)
{
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    Tap(pTable->GetClearButton(), Input::Touch);
    ASSERT_TRUE(QTest::qWaitFor([pTable] { return pTable->GetConfirmation() != nullptr; }, 5000));
    UI_Components::CValidationChoicePopUpWidget* pConfirmation = pTable->GetConfirmation();
    EXPECT_EQ(pConfirmation->size(), UI_Components::CValidationChoicePopUpWidget::SizeFor(
                                         QStringLiteral("Clear all peered modules\nfor pellan-1 ?")));
    const QWidget* pView = pTable->parentWidget();
    EXPECT_EQ(pConfirmation->pos(), QPoint(pView->width() / 2 - pConfirmation->width() / 2,
                                           pView->height() / 2 - pConfirmation->height() / 2));
    SaveShot(&m_Screen, QStringLiteral("peering-clear-confirmation"));
    EXPECT_TRUE(m_Writes.empty());
    Tap(pConfirmation->GetYesButton(), Input::Mouse);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_Writes.empty(); }, 5000));
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].path, "$.actions.clear_all_peers");
    EXPECT_EQ(m_Writes[0].value, R"({"device_hostname":"pellan-1"})");
}

TEST_F(PeeringTable, RefreshRules)
{
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    ASSERT_FALSE(pTable->InputButton(1)->IsChecked());
    Device().Peer(2003, "pellan-1", "4", 0, 8, true);

    // Another module's change: nothing read, nothing marked.
    Change("$._modules[?(@.id==12)][0]", R"({"state":{}})");
    EXPECT_EQ(m_nConfigReads, 0);
    EXPECT_FALSE(pTable->InputButton(1)->IsChecked());

    // A peer module's change: the whole configuration is read again.
    Change(PeerPath(2003), R"({"peering":{}})");
    EXPECT_EQ(m_nConfigReads, 1);
    EXPECT_TRUE(pTable->InputButton(1)->IsChecked());
    EXPECT_EQ(pTable->InputButton(1)->GetText(), QStringLiteral("1-8"));

    // "$" holding "_modules" re-marks from the change itself.
    Change("$", R"({"_modules":[{"id":2009,"type":252,"peering":{"peer_input":true,"io_nb_channels":2,)"
                R"("remote":{"device_hostname":"pellan-1","device_io_group":"4",)"
                R"("device_io_group_channel_offset":2}}}]})");
    EXPECT_EQ(m_nConfigReads, 1);
    CPeeringIOButtonWidget* pButton = pTable->InputButton(1);
    EXPECT_TRUE(pButton->IsChecked());
    EXPECT_EQ(pButton->GetText(), QStringLiteral("3-4"));
    EXPECT_EQ(pButton->property("peer_module_id").toInt(), 2009);

    // The mark goes with the peering; the caption returns to the group's.
    Change("$", R"({"_modules":[]})");
    EXPECT_FALSE(pButton->IsChecked());
    EXPECT_EQ(pButton->GetText(), QStringLiteral("1-8"));
    EXPECT_FALSE(pButton->property("peer_module_id").isValid());
    EXPECT_EQ(pButton->property("peer_group_nb_channels").toInt(), -1);
    EXPECT_TRUE(m_Writes.empty());
}

TEST_F(PeeringTable, DuplicatePeersKeepTheFirstAndClearEachLaterOneOnce)
{
    Open<CDeviceModulesWidget_PellanFamilly>();
    Device().Peer(2003, "pellan-1", "4", 0, 2, true)
        .Peer(2004, "pellan-1", "4", 2, 2, true)
        .Peer(2005, "pellan-1", "4", 4, 2, true)
        // Another direction, another group, another host, or no channels:
        // no conflict.
        .Peer(2006, "pellan-1", "4", 0, 2, false)
        .Peer(2007, "pellan-1", "7", 0, 2, true)
        .Peer(2008, "pellan-2", "4", 0, 2, true)
        .Peer(2009, "pellan-1", "4", 0, 0, true);
    StdoutCapture capture;
    Change(PeerPath(2003), "{}");
    const std::string log = capture.Text();
    ASSERT_EQ(m_Writes.size(), 2u);
    EXPECT_EQ(m_Writes[0].path, PeerPath(2004));
    EXPECT_EQ(m_Writes[1].path, PeerPath(2005));
    EXPECT_EQ(m_Writes[0].value, kCleared);
    EXPECT_NE(log.find("Peer[2003] targets same device's group than peer[2004]"), std::string::npos) << log;
    EXPECT_NE(log.find("Peer[2003] targets same device's group than peer[2005]"), std::string::npos) << log;
    EXPECT_EQ(log.find("Peer[2004] targets"), std::string::npos) << log;
    EXPECT_EQ(log.find("Peer[2005] targets"), std::string::npos) << log;

    // The device has not applied the clears: the same conflicts are not
    // cleared again, until a module's peering changes.
    Change(PeerPath(2004), "{}");
    EXPECT_EQ(m_Writes.size(), 2u);
    Device().Peer(2005, "pellan-1", "4", 6, 2, true);
    Change(PeerPath(2005), "{}");
    ASSERT_EQ(m_Writes.size(), 3u);
    EXPECT_EQ(m_Writes[2].path, PeerPath(2005));
}

TEST_F(PeeringTable, StateIconsFollowTheStatus)
{
    Device().Peer(2003, "pellan-1", "4", 8, 8, true).PeerState(2003, 4);
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    CPeeringIOButtonWidget* pPeered = pTable->InputButton(65537);
    EXPECT_EQ(pPeered->GetState(), 4);
    JsonDocument status;
    ASSERT_TRUE(JsonParse(status, R"({"_modules":[{"id":2003,"state":{"peering":{"code":6}}}]})"));
    pTable->UpdatePeerStates(status);
    EXPECT_EQ(pPeered->GetState(), 6);
    // An unpeered button keeps its first state.
    EXPECT_EQ(pTable->InputButton(1)->GetState(), 3);
    SaveShot(&m_Screen, QStringLiteral("peering-table-state-icons"));
}

TEST_F(PeeringTable, CaptionFromTheSampleRate)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ios":[{"configuration":{"sampleRate":44100}}]})", "44.1kHz"},
        {R"({"ios":[{"configuration":{"sampleRate":48000}}]})", "48kHz"},
        {R"({"ios":[{"configuration":{"sampleRate":48050}}]})", "48.0kHz"},
        {R"({"ios":[{"configuration":{"sampleRate":352800}}]})", "DXD/DSD"},
        {R"({"ios":[{"configuration":{"sampleRate":null}}]})", "0kHz"},
        {R"({"ios":[{"configuration":{}}]})", ""},
        {R"({"ios":[]})", ""},
        {R"([1])", ""},
    };
    for (const auto& [pszTree, pszCaption] : cases) {
        SCOPED_TRACE(pszTree);
        JsonDocument tree;
        ASSERT_TRUE(JsonParse(tree, pszTree));
        EXPECT_EQ(SampleRateCaption(&tree), QString::fromLatin1(pszCaption));
    }
}

TEST_F(PeeringTable, UnreachableConverterFailsTheLoad)
{
    SetConverter(std::string());
    CDeviceModulesWidget_QVENFamily table("qven-1", "Q", "10.0.0.1", "80");
    EXPECT_FALSE(table.Load());
    EXPECT_EQ(m_Loads, std::vector<std::string>{"10.0.0.1:80"});
}


TEST_F(PeeringTable, OwnFamilyRowsOfEightChannels)
{
    SetConverter(kQvenConverter);
    Device().Peer(2003, "qven-1", "160", 8, 2, true);
    auto* pTable = Open<CDeviceModulesWidget_QVENFamily>("qven-1", "QVEN-1");
    EXPECT_EQ(pTable->GetCaption(), QStringLiteral("DXD/DSD"));
    // The type-3 module (index 0) has no row; COMBO is index 1, NET index 2.
    std::map<unsigned, QString> inputs;
    for (const auto& [id, pButton] : pTable->InputButtons())
        inputs[id] = pButton->GetText();
    EXPECT_EQ(inputs, (std::map<unsigned, QString>{
                          {1u, "1-8"}, {65537u, "9-16"}, {131073u, "17-20"}, {2u, "1-8"}, {65538u, "9-10"}}));
    ASSERT_EQ(pTable->OutputButtons().size(), 1u);
    EXPECT_EQ(pTable->OutputButton(1)->GetText(), QStringLiteral("1-8"));
    const auto labels = Labels(pTable);
    EXPECT_EQ(labels.at({550, 68})->text(), QStringLiteral("n/a"));
    EXPECT_TRUE(IsDim(labels.at({550, 68})));
    EXPECT_EQ(labels.at({550, 136})->text(), QString());
    EXPECT_FALSE(IsDim(labels.at({550, 136})));
    EXPECT_EQ(pTable->InputButton(1)->geometry(), QRect(450, 0, 94, 68));
    EXPECT_EQ(pTable->GetClearButton()->geometry(), QRect(0, 340, 450, 68));

    const CPeeringIOButtonWidget* pCombo = pTable->InputButton(131073);
    EXPECT_EQ(pCombo->property("group_channel_offset").toInt(), 16);
    EXPECT_EQ(pCombo->property("group_nb_channels").toInt(), 4);
    EXPECT_TRUE(pCombo->property("peer_analog").toBool());
    EXPECT_TRUE(pCombo->property("peer_QVEN_family").toBool());
    EXPECT_EQ(pCombo->property("peer_io_name").toString(), QStringLiteral("qven-1_COMBO"));
    EXPECT_FALSE(pTable->InputButton(2)->property("peer_analog").toBool());

    // Channel offset 8 of NET marks only its second row, captioned with
    // the range peered.
    EXPECT_FALSE(pTable->InputButton(2)->IsChecked());
    EXPECT_TRUE(pTable->InputButton(65538)->IsChecked());
    EXPECT_EQ(pTable->InputButton(65538)->property("group_full_name").toString(), QStringLiteral("9-16"));
    Change("$", R"({"_modules":[{"id":2003,"type":252,"peering":{"peer_input":true,"io_nb_channels":8,)"
                R"("remote":{"device_hostname":"qven-1","device_io_group":"160","device_io_group_channel_offset":0}}}]})");
    EXPECT_TRUE(pTable->InputButton(2)->IsChecked());
    EXPECT_FALSE(pTable->InputButton(65538)->IsChecked());
}

TEST_F(PeeringTable, PellanMarkingCountsEightChannelsAfterTheFirstGroup)
{
    SetConverter(R"({"_modules":[{"id":5,"name":"AES","type":1,
        "group_info":[{"first_input_offset":0,"nb_inputs":2},{"first_input_offset":2,"nb_inputs":2}]}]})");
    Device().Peer(2003, "pellan-1", "5", 5, 1, true);
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    EXPECT_FALSE(pTable->InputButton(0)->IsChecked());
    EXPECT_TRUE(pTable->InputButton(65536)->IsChecked());
}

TEST_F(PeeringTable, BadInputFromTheDeviceOrTheConverter)
{
    auto* pTable = Open<CDeviceModulesWidget_PellanFamilly>();
    {
        // An unknown button: traced, nothing opens, nothing is written.
        StdoutCapture capture;
        pTable->slotInputOpenPopUp(999, true);
        pTable->slotOutputClicked(999, 0, 2, true);
        EXPECT_NE(capture.Text().find("Unable to find matching button"), std::string::npos);
        EXPECT_EQ(pTable->GetPopUp(), nullptr);
        EXPECT_TRUE(m_Writes.empty());
    }
    // A peer-module id that does not fit an int: thrown for the screen's
    // slot guard, nothing read.
    EXPECT_THROW(Change("$._modules[?(@.id==99999999999)][0]", "{}"), std::out_of_range);
    EXPECT_EQ(m_nConfigReads, 0);

    // Peer modules without "peering" or "remote" mark nothing.
    Change("$", R"({"_modules":[{"id":2003,"type":252},{"id":2004,"type":252,"peering":{"io_nb_channels":2}},)"
                R"({"id":2005,"type":252,"peering":{"remote":null}}, 7, null]})");
    for (const auto& entry : pTable->InputButtons())
        EXPECT_FALSE(entry.second->IsChecked());
    EXPECT_TRUE(m_Writes.empty());
}

TEST_F(PeeringTable, AbsurdCountsFromAConverterAreBounded)
{
    SetConverter(R"({"_modules":[
        {"id":1,"name":"HUGE","type":1,"state":{"ios_info":{"max_nb_inputs":2147483647,"current_nb_inputs":-5,
                                                              "max_nb_outputs":-8,"current_nb_outputs":40}}},
        {"id":2,"name":"MORE","type":1,"state":{"ios_info":{"max_nb_inputs":8,"current_nb_inputs":8}}}]})");
    StdoutCapture capture;
    auto* pTable = Open<CDeviceModulesWidget_QVENFamily>("qven-1", "QVEN-1");
    const std::string log = capture.Text();
    // 64 rows at most for HUGE, each input "n/a" (no negative counts), no
    // outputs; MORE's row after them.
    ASSERT_EQ(pTable->InputButtons().size(), 1u);
    EXPECT_NE(pTable->InputButtons().count(1u), 0u);
    EXPECT_TRUE(pTable->OutputButtons().empty());
    EXPECT_EQ(pTable->GetClearButton()->y(), 65 * 68);
    EXPECT_NE(log.find("max_nb_inputs 2147483647 exceeds 512"), std::string::npos) << log;

    SetConverter(R"({"_modules":[{"id":4,"name":"A","group_info":[{"first_input_offset":-3,"nb_inputs":-2},
        {"first_input_offset":4,"nb_inputs":100000}], "routing":"x"}, "junk", {"group_info":7}]})");
    auto* pPellan = Open<CDeviceModulesWidget_PellanFamilly>();
    ASSERT_EQ(pPellan->InputButtons().size(), 1u);
    EXPECT_EQ(pPellan->InputButton(65536)->GetText(), QStringLiteral("5-516"));
    EXPECT_EQ(Labels(pPellan).at({450, 0})->text(), QStringLiteral("n/a"));

    // A converter tree without modules: built, no rows, no clear button.
    SetConverter(R"({"ios":[]})");
    auto* pEmpty = Open<CDeviceModulesWidget_PellanFamilly>();
    EXPECT_TRUE(pEmpty->IsBuilt());
    EXPECT_EQ(pEmpty->GetClearButton(), nullptr);
}

// A module's rows are bounded, not the table's: a large converter keeps
// the rows of its later modules.
TEST_F(PeeringTable, RowsAreBoundedPerModule)
{
    const auto pellanModule = [](int id, int nGroups) {
        std::string groups;
        for (int g = 0; g < nGroups; ++g)
            groups += std::string(g ? "," : "") + R"({"first_input_offset":)" + std::to_string(8 * g) +
                      R"(,"nb_inputs":8})";
        return R"({"id":)" + std::to_string(id) + R"(,"name":"M)" + std::to_string(id) +
               R"(","type":1,"group_info":[)" + groups + "]}";
    };
    const auto qvenModule = [](int id, int nInputs) {
        return R"({"id":)" + std::to_string(id) + R"(,"name":"M)" + std::to_string(id) +
               R"(","type":1,"state":{"ios_info":{"max_nb_inputs":)" + std::to_string(nInputs) +
               R"(,"current_nb_inputs":)" + std::to_string(nInputs) + "}}}";
    };
    struct Case {
        const char* pszName;
        bool bOwnFamily;
        std::string modules;
        // Rows of each module, in order.
        std::vector<unsigned> rows;
    };
    const Case cases[] = {
        {"Pellan, 40 + 40 groups", false, pellanModule(1, 40) + "," + pellanModule(2, 40), {40, 40}},
        {"Pellan, 70 + 3 groups", false, pellanModule(1, 70) + "," + pellanModule(2, 3), {64, 3}},
        {"own family, 256 + 256 + 24 inputs", true,
         qvenModule(1, 256) + "," + qvenModule(2, 256) + "," + qvenModule(3, 24), {32, 32, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetConverter(R"({"_modules":[)" + c.modules + "]}");
        Table* pTable = c.bOwnFamily ? static_cast<Table*>(Open<CDeviceModulesWidget_QVENFamily>("qven-1", "QVEN-1"))
                                     : Open<CDeviceModulesWidget_PellanFamilly>();
        unsigned nTotal = 0;
        for (unsigned m = 0; m < c.rows.size(); ++m) {
            SCOPED_TRACE(m);
            // Row r of module m: button r x 65536 + m, channels from 8 r.
            for (unsigned r = 0; r < c.rows[m]; ++r) {
                const auto it = pTable->InputButtons().find(r * 65536u + m);
                ASSERT_NE(it, pTable->InputButtons().end()) << r;
                EXPECT_EQ(it->second->GetText(), QStringLiteral("%1-%2").arg(8 * r + 1).arg(8 * r + 8));
                EXPECT_EQ(it->second->y(), static_cast<int>(nTotal + r) * 68);
            }
            EXPECT_EQ(pTable->InputButtons().count(c.rows[m] * 65536u + m), 0u);
            nTotal += c.rows[m];
        }
        EXPECT_EQ(pTable->InputButtons().size(), nTotal);
        EXPECT_EQ(pTable->GetClearButton()->y(), static_cast<int>(nTotal) * 68);
    }
}

// Names from a converter or the device are cut to what a label can draw
// before the labels take them; what a peering names the group by carries
// the name as shown.
TEST_F(PeeringTable, LongNamesAreShownCut)
{
    // Two-byte characters: the cut counts characters, not bytes.
    std::string longName;
    for (int i = 0; i < 10000; ++i)
        longName += "\xC3\xA9";
    const QString shown(ScreenBounds::kMaxNameLength, QChar(0xE9));
    struct Case {
        const char* pszName;
        std::string converter;
        bool bOwnFamily;
    };
    const Case cases[] = {
        {"Pellan-family module",
         R"({"_modules":[{"id":4,"name":")" + longName + R"(","group_info":[{"first_input_offset":0,"nb_inputs":8}]}]})",
         false},
        {"own-family module",
         R"({"_modules":[{"id":4,"name":")" + longName +
             R"(","state":{"ios_info":{"max_nb_inputs":8,"current_nb_inputs":8}}}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SetConverter(c.converter);
        Table* pTable = c.bOwnFamily ? static_cast<Table*>(Open<CDeviceModulesWidget_QVENFamily>("qven-1", "QVEN-1"))
                                     : Open<CDeviceModulesWidget_PellanFamilly>();
        EXPECT_EQ(Labels(pTable).at({0, 0})->text().toStdString(), shown.toStdString());
        ASSERT_NE(pTable->InputButton(0), nullptr);
        EXPECT_EQ(pTable->InputButton(0)->property("peer_io_name").toString().toStdString(),
                  pTable->GetHostName() + "_" + shown.toStdString());
    }

    // The offline table's name, from the device's own peer module.
    Device().Peer(2004, "ghost-1", "150", 0, 8, true)
        .Set(PeerPath(2004), R"({"peering":{"io_name":"ghost-1_)" + longName + R"("}})");
    auto* pGhost = new CDeviceModulesWidget_Ghost("ghost-1", "Tiro-G");
    ShowTable(pGhost);
    EXPECT_EQ(Labels(pGhost).at({0, 0})->text().toStdString(), shown.toStdString());

    // And a converter's host name on its tile.
    JsonDocument entry;
    ASSERT_TRUE(JsonParse(entry, R"({"name":"Pellan-A","hostname":")" + longName + R"(.local","port":80})"));
    CDeviceWidget tile(0, entry, &m_Screen, &m_Screen);
    EXPECT_EQ(tile.GetText().toStdString(), "\n" + shown.toStdString());
}

// The offline table: the device's peer modules that point at the host.
class GhostTable : public PeeringTableFixture {
protected:
    CDeviceModulesWidget_Ghost* OpenGhost()
    {
        auto* pTable = new CDeviceModulesWidget_Ghost("ghost-1", "Tiro-G");
        ShowTable(pTable);
        return pTable;
    }
};

TEST_F(GhostTable, RowsKeyedByPeerModuleWithShortNames)
{
    Device().Peer(2004, "ghost-1", "150", 0, 8, true)
        .Set(PeerPath(2004), R"({"peering":{"io_name":"ghost-1_LINE IN"}})")
        .Peer(2006, "ghost-1", "151", 8, 2, false)
        .Set(PeerPath(2006), R"({"peering":{"io_name":"OUTS"}})")
        .Peer(2007, "other-2", "151", 0, 2, true);
    const std::size_t nLoadsBefore = m_Loads.size();
    CDeviceModulesWidget_Ghost* pTable = OpenGhost();
    // No connection attempt at all.
    EXPECT_EQ(m_Loads.size(), nLoadsBefore);
    ASSERT_EQ(pTable->InputButtons().size(), 1u);
    ASSERT_EQ(pTable->OutputButtons().size(), 1u);
    CPeeringIOButtonWidget* pIn = pTable->InputButton(2004);
    CPeeringIOButtonWidget* pOut = pTable->OutputButton(2006);
    ASSERT_NE(pIn, nullptr);
    ASSERT_NE(pOut, nullptr);
    EXPECT_EQ(pIn->GetText(), QStringLiteral("1-8"));
    EXPECT_EQ(pOut->GetText(), QStringLiteral("9-10"));
    EXPECT_EQ(pIn->geometry(), QRect(450, 0, 94, 68));
    EXPECT_EQ(pOut->geometry(), QRect(550, 68, 94, 68));
    EXPECT_TRUE(pIn->IsChecked());
    EXPECT_TRUE(pOut->IsChecked());
    EXPECT_EQ(pOut->property("group_id").toString(), QStringLiteral("151"));
    const auto labels = Labels(pTable);
    EXPECT_EQ(labels.at({0, 0})->text(), QStringLiteral("LINE IN"));
    EXPECT_EQ(labels.at({0, 68})->text(), QStringLiteral("OUTS"));
    EXPECT_TRUE(pTable->GetClearButton()->isVisible());
    EXPECT_EQ(pTable->GetCaption(), QString());
    // Ghost buttons keep their first icon whatever the status says.
    JsonDocument status;
    ASSERT_TRUE(JsonParse(status, R"({"_modules":[{"id":2004,"state":{"peering":{"code":1}}}]})"));
    pTable->UpdatePeerStates(status);
    EXPECT_EQ(pIn->GetState(), 3);
    SaveShot(&m_Screen, QStringLiteral("peering-ghost-table"));
}

TEST_F(GhostTable, ClearAllStandsForOutputRowsToo)
{
    Device().Peer(2006, "ghost-1", "151", 8, 2, false);
    EXPECT_TRUE(OpenGhost()->GetClearButton()->isVisible());
    ResetDevice();
    EXPECT_FALSE(OpenGhost()->GetClearButton()->isVisible());
}

TEST_F(GhostTable, RemoveTapClearsItsModuleAndTheRowStays)
{
    Device().Peer(2004, "ghost-1", "150", 0, 8, true);
    CDeviceModulesWidget_Ghost* pTable = OpenGhost();
    CPeeringIOButtonWidget* pIn = pTable->InputButton(2004);
    Tap(pIn, Input::Touch);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_Writes.empty(); }, 5000));
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].path, PeerPath(2004));
    EXPECT_EQ(m_Writes[0].value, kCleared);
    // The device's echo: the module no longer points at the host.
    Device().Set(PeerPath(2004), kCleared);
    Change(PeerPath(2004), kCleared);
    EXPECT_EQ(pTable->InputButton(2004), pIn);
    EXPECT_FALSE(pIn->IsChecked());
    EXPECT_EQ(pIn->GetText(), QStringLiteral("1-8"));
}

TEST_F(GhostTable, ClearAllClosesTheTableAtOnce)
{
    Device().Peer(2004, "ghost-1", "150", 0, 8, true);
    QPointer<CDeviceModulesWidget_Ghost> pTable = OpenGhost();
    pTable->slotClearPeering_OpenPopUp();
    ASSERT_NE(pTable->GetConfirmation(), nullptr);
    QTest::mouseClick(pTable->GetConfirmation()->GetYesButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_Writes.empty(); }, 5000));
    ASSERT_EQ(m_Writes.size(), 1u);
    EXPECT_EQ(m_Writes[0].path, "$.actions.clear_all_peers");
    EXPECT_EQ(m_Writes[0].value, R"({"device_hostname":"ghost-1"})");
    ASSERT_TRUE(pTable);
    EXPECT_FALSE(pTable->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&pTable] { return pTable.isNull(); }, 5000));
}

} // namespace
