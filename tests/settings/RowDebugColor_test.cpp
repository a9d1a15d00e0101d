// The LED and screen colour service row: what reaches the LEDs, the screen
// colour preview, and the encoder hand-over.

#include "SettingsPageTest.h"

#include "Shots.h"
#include "settings/CQuarna_Row_DebugColor.h"
#include "shell/CQuarna_hardware.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CSpinPushButton.h"

#include <QImage>
#include <QKeyEvent>

#include <utility>

namespace {

using Navigator::SettingsRows::CQuarna_Row_DebugColor;
using quarna_test::SettingsPageTest;
using UI_Components::CSpinPushButton;

std::string DebugColorModeWrite(int iMode)
{
    return std::string(R"({"path":"$._oem_ui_process_engine.rotary_button","value":{"mode":)") +
           std::to_string(iMode) + "}}";
}

// Keeps every colour call besides storing it.
class CRecordingLeds : public CQuarna_hardware {
public:
    bool SetLedColor(std::uint8_t index, int color) override
    {
        m_vecCalls.emplace_back(index, color);
        return CQuarna_hardware::SetLedColor(index, color);
    }

    std::vector<std::pair<int, int>> m_vecCalls;
};

class RowDebugColorTest : public SettingsPageTest {
protected:
    CQuarna_Row_DebugColor* Open(std::shared_ptr<CQuarna_hardware> ptrLeds)
    {
        auto* pRow = new CQuarna_Row_DebugColor(g_pDefs->GetGreyButtonStyleSheet(), std::move(ptrLeds), m_page.get());
        EXPECT_EQ(m_page->addRow(pRow), pRow);
        EXPECT_TRUE(m_page->Init());
        return pRow;
    }
};

TEST_F(RowDebugColorTest, TheChosenLedTakesTheSpinsColourAndTheOthersKeepTheirs)
{
    const auto ptrLeds = std::make_shared<CRecordingLeds>();
    ptrLeds->Init();
    CQuarna_Row_DebugColor* pRow = Open(ptrLeds);
    ASSERT_NE(pRow->GetIntensitySpin(), nullptr);
    EXPECT_EQ(pRow->GetIntensitySpin()->GetValue(), 128);
    EXPECT_EQ(pRow->height(), 350);

    pRow->slotAutoItemSelected(0, 2);
    EXPECT_EQ(pRow->GetLedChooser()->GetItemValue(), 2);
    ASSERT_EQ(ptrLeds->m_vecCalls.size(), 1U) << "choosing lights the LED with the current colour";
    EXPECT_EQ(ptrLeds->m_vecCalls.back(), std::make_pair(2, 0));

    const QVector<CSpinPushButton*>& spins = pRow->GetLedSpins();
    spins[0]->SetValue(255, true);
    spins[1]->SetValue(128, true);
    EXPECT_EQ(ptrLeds->m_vecCalls.back(), std::make_pair(2, 0xFF8000));
    EXPECT_EQ(ptrLeds->m_vecCalls.back().second, 16744448);

    pRow->slotAutoItemSelected(0, 5);
    EXPECT_EQ(ptrLeds->m_vecCalls.back(), std::make_pair(5, 0xFF8000));
    const CQuarna_hardware::LedRecord* pFormer = ptrLeds->GetLed(2);
    EXPECT_EQ(std::make_tuple(pFormer->red, pFormer->green, pFormer->blue), std::make_tuple(255, 128, 0));

    pRow->GetIntensitySpin()->SetValue(200, true);
    for (unsigned i = 0; i < CQuarna_hardware::kLedCount; ++i)
        EXPECT_EQ(ptrLeds->GetLed(i)->intensity, 200);
    EXPECT_TRUE(m_link->Sets().empty()) << "LEDs are not device or engine values";
}

TEST_F(RowDebugColorTest, WithoutAnLedObjectThereIsNoIntensityAndColoursGoNowhere)
{
    CQuarna_Row_DebugColor* pRow = Open(nullptr);
    EXPECT_EQ(pRow->GetIntensitySpin(), nullptr);
    pRow->slotAutoItemSelected(0, 3);
    pRow->GetLedSpins()[2]->SetValue(40, true);
    EXPECT_EQ(pRow->GetLedChooser()->GetItemValue(), 3);
    EXPECT_TRUE(m_link->Sets().empty());
    EXPECT_EQ(pRow->GetLedSpins()[0]->geometry(), QRect(440, 78, 100, 48));
    EXPECT_EQ(pRow->GetTextSpins()[2]->geometry(), QRect(680, 282, 100, 48));
}

TEST_F(RowDebugColorTest, TheSwatchesShowEachColourLabelledInTheOther)
{
    CQuarna_Row_DebugColor* pRow = Open(nullptr);
    for (CSpinPushButton* pSpin : pRow->GetBackgroundSpins())
        pSpin->SetValue(0, true);
    for (CSpinPushButton* pSpin : pRow->GetTextSpins())
        pSpin->SetValue(255, true);
    const QImage image = pRow->grab().toImage();
    quarna_test::SaveShot(pRow, QStringLiteral("settings_row_debugcolor"));
    // Corners of the two swatches, clear of their labels.
    EXPECT_EQ(image.pixelColor(12, 216), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(12, 284), QColor(Qt::white));
    // Somewhere in the middle of each swatch its label is drawn in the other
    // colour.
    const auto Holds = [&image](int y, const QColor& color) {
        for (int x = 10; x < 390; ++x) {
            for (int dy = 0; dy < 48; ++dy) {
                if (image.pixelColor(x, y + dy) == color)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(Holds(214, Qt::white));
    EXPECT_TRUE(Holds(282, Qt::black));
}

TEST_F(RowDebugColorTest, EverySpinTakesTheEncoderAndLeavingThePageHandsItBack)
{
    CQuarna_Row_DebugColor* pRow = Open(std::make_shared<CQuarna_hardware>());
    std::vector<CSpinPushButton*> spins{pRow->GetIntensitySpin()};
    for (const auto* pGroup : {&pRow->GetLedSpins(), &pRow->GetBackgroundSpins(), &pRow->GetTextSpins()})
        spins.insert(spins.end(), pGroup->begin(), pGroup->end());
    ASSERT_EQ(spins.size(), 10U);
    for (CSpinPushButton* pSpin : spins) {
        m_link->ClearRecords();
        pSpin->click();
        pSpin->click();
        EXPECT_EQ(SetTexts(), (std::vector<std::string>{DebugColorModeWrite(4), DebugColorModeWrite(6)}));
    }

    m_link->ClearRecords();
    spins[4]->click();
    m_page.reset();
    EXPECT_EQ(SetTexts(), (std::vector<std::string>{DebugColorModeWrite(4), DebugColorModeWrite(6)}));
}

} // namespace
