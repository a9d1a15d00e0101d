#include "actuators/ITriggerStyle.h"
#include "shell/CDefsTriggerStyle.h"
#include "shell/CQuarna_Defs.h"

#include <gtest/gtest.h>

namespace {

class CMissionDefs : public Quarna_Defs::CQuarna_Defs {
public:
    int GetLongPressDelay() const override { return 800; }
};

TEST(CQuarna_Defs, TriggerGetters)
{
    const Quarna_Defs::CQuarna_Defs defs;
    const QString qsSheet = defs.GetTriggerButtonStyleSheet();
    EXPECT_EQ(qsSheet, QStringLiteral("     border: 0px solid #303030;     border-radius: 0px;     color: #FFFFFF;"
                                      "     font: 30px \"Arial\";"));
    EXPECT_EQ(qsSheet.size(), 99);
    EXPECT_EQ(defs.GetLongPressDelay(), 333);
}

TEST(CQuarna_Defs, TheTriggersReadWhateverGlobalDefinitionsHold)
{
    // Installed at start-up by whoever creates the definitions and the
    // triggers; nothing installs it before.
    ASSERT_EQ(GetTriggerStyle(), nullptr);
    CDefsTriggerStyle style;
    SetTriggerStyle(&style);

    g_pDefs = new Quarna_Defs::CQuarna_Defs;
    EXPECT_EQ(GetTriggerStyle()->GetLongPressDelay(), 333);

    // Replaced as the main window does it: the new object first, then the old
    // one deleted.
    Quarna_Defs::CQuarna_Defs* pOld = g_pDefs;
    g_pDefs = new CMissionDefs;
    delete pOld;
    EXPECT_EQ(GetTriggerStyle()->GetLongPressDelay(), 800);
    EXPECT_EQ(GetTriggerStyle()->GetTriggerButtonStyleSheet(), g_pDefs->GetTriggerButtonStyleSheet());
    SetTriggerStyle(nullptr);
    // The last object is deleted at exit.
}

} // namespace
