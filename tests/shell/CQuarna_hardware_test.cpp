#include "StdoutCapture.h"
#include "shell/CQuarna_hardware.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using quarna_test::StdoutCapture;

namespace {

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

TEST(CQuarna_hardware, ConstructionAndInit)
{
    CQuarna_hardware hardware;
    for (unsigned i = 0; i < CQuarna_hardware::kLedCount; ++i) {
        const CQuarna_hardware::LedRecord* pLed = hardware.GetLed(i);
        ASSERT_NE(pLed, nullptr);
        EXPECT_EQ(pLed->m_pQuarna_hardware, nullptr);
        EXPECT_EQ(pLed->intensity, 128);
        EXPECT_EQ(pLed->red | pLed->green | pLed->blue, 0);
    }
    EXPECT_EQ(hardware.GetLed(7), nullptr);

    ASSERT_TRUE(hardware.Init());
    const struct {
        std::array<std::uint8_t, 3> registers;
        std::uint8_t chip;
    } expected[] = {
        {{0x0f, 0x10, 0x11}, 0x6c}, {{0x0c, 0x0d, 0x0e}, 0x6c}, {{0x09, 0x0a, 0x0b}, 0x6c},
        {{0x06, 0x07, 0x08}, 0x6c}, {{0x03, 0x04, 0x05}, 0x6c}, {{0x0b, 0x0a, 0x0c}, 0x61},
        {{0x08, 0x07, 0x09}, 0x61},
    };
    for (unsigned i = 0; i < CQuarna_hardware::kLedCount; ++i) {
        SCOPED_TRACE(i);
        const CQuarna_hardware::LedRecord* pLed = hardware.GetLed(i);
        EXPECT_EQ(pLed->m_pQuarna_hardware, &hardware);
        EXPECT_EQ(pLed->registers, expected[i].registers);
        EXPECT_EQ(pLed->chipAddress, expected[i].chip);
    }
    EXPECT_TRUE(hardware.SetGpioState(true));
    EXPECT_TRUE(hardware.SetGpioState(false));
}

TEST(CQuarna_hardware, LedColours)
{
    CQuarna_hardware hardware;
    {
        // Before Init the colour is stored but the missing owner is reported.
        StdoutCapture capture;
        EXPECT_FALSE(hardware.SetLedColor(1, 0xFF8000));
        EXPECT_EQ(Count(capture.Text(), "m_pQuarna_hardware is NULL"), 1u);
    }
    EXPECT_EQ(hardware.GetLed(1)->red, 0xFF);
    EXPECT_EQ(hardware.GetLed(1)->green, 0x80);

    hardware.Init();
    EXPECT_EQ(hardware.GetLed(1)->red, 0);
    EXPECT_TRUE(hardware.SetLedColor(2, 0x123456));
    EXPECT_EQ(hardware.GetLed(2)->red, 0x12);
    EXPECT_EQ(hardware.GetLed(2)->green, 0x34);
    EXPECT_EQ(hardware.GetLed(2)->blue, 0x56);

    // Only bits 0 to 23 count.
    EXPECT_TRUE(hardware.SetLedColor(6, static_cast<int>(0xFF0A0B0Cu)));
    EXPECT_EQ(hardware.GetLed(6)->red, 0x0A);
    EXPECT_EQ(hardware.GetLed(6)->blue, 0x0C);

    EXPECT_FALSE(hardware.SetLedColor(7, 0xFFFFFF));
    EXPECT_FALSE(hardware.SetLedColor(255, 0xFFFFFF));
    for (unsigned i = 0; i < CQuarna_hardware::kLedCount; ++i)
        EXPECT_NE(hardware.GetLed(i)->green, 0xFF);
}

TEST(CQuarna_hardware, IntensityBeforeInitIsKept)
{
    CQuarna_hardware hardware;
    {
        StdoutCapture capture;
        EXPECT_TRUE(hardware.SetLedIntensity(200));
        EXPECT_EQ(Count(capture.Text(), "m_pQuarna_hardware is NULL"), 7u);
    }
    hardware.Init();
    for (unsigned i = 0; i < CQuarna_hardware::kLedCount; ++i)
        EXPECT_EQ(hardware.GetLed(i)->intensity, 200);

    StdoutCapture capture;
    EXPECT_TRUE(hardware.SetLedIntensity(5));
    EXPECT_EQ(capture.Text(), "");
    EXPECT_EQ(hardware.GetLed(3)->intensity, 5);
    // Closing with no device open closes nothing, however often.
    hardware.Close();
    hardware.Close();
}

} // namespace
