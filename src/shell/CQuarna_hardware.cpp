#include "shell/CQuarna_hardware.h"

#include "json/TraceLog.h"

#include <unistd.h>

namespace {

struct LedAddress {
    std::uint8_t red, green, blue;
    std::uint8_t chip;
};

// Five LEDs on the chip at 0x6c in descending groups of three registers; the
// last two on the chip at 0x61, where red sits above green.
constexpr LedAddress kLedAddresses[CQuarna_hardware::kLedCount] = {
    {0x0f, 0x10, 0x11, 0x6c}, {0x0c, 0x0d, 0x0e, 0x6c}, {0x09, 0x0a, 0x0b, 0x6c}, {0x06, 0x07, 0x08, 0x6c},
    {0x03, 0x04, 0x05, 0x6c}, {0x0b, 0x0a, 0x0c, 0x61}, {0x08, 0x07, 0x09, 0x61},
};

} // namespace

CQuarna_hardware::CQuarna_hardware() = default;

CQuarna_hardware::~CQuarna_hardware()
{
    Close();
}

bool CQuarna_hardware::Init()
{
    for (unsigned i = 0; i < kLedCount; ++i) {
        LedRecord& led = m_Leds[i];
        led.m_pQuarna_hardware = this;
        led.red = 0;
        led.green = 0;
        led.blue = 0;
        led.registers = {kLedAddresses[i].red, kLedAddresses[i].green, kLedAddresses[i].blue};
        led.chipAddress = kLedAddresses[i].chip;
    }
    return true;
}

bool CQuarna_hardware::SetLedColor(std::uint8_t index, int color)
{
    if (index >= kLedCount)
        return false;
    LedRecord& led = m_Leds[index];
    const auto rgb = static_cast<std::uint32_t>(color);
    led.red = static_cast<std::uint8_t>(rgb >> 16);
    led.green = static_cast<std::uint8_t>(rgb >> 8);
    led.blue = static_cast<std::uint8_t>(rgb);
    if (!led.m_pQuarna_hardware) {
        TRACE(3, "m_pQuarna_hardware is NULL\n");
        return false;
    }
    return true;
}

bool CQuarna_hardware::SetLedIntensity(std::uint8_t intensity)
{
    for (LedRecord& led : m_Leds) {
        led.intensity = intensity;
        if (!led.m_pQuarna_hardware)
            TRACE(3, "m_pQuarna_hardware is NULL\n");
    }
    return true;
}

bool CQuarna_hardware::SetGpioState(bool)
{
    return true;
}

void CQuarna_hardware::Close()
{
    const int hDevice = m_hDevice.exchange(-1);
    if (hDevice >= 0)
        ::close(hDevice);
}

const CQuarna_hardware::LedRecord* CQuarna_hardware::GetLed(unsigned index) const
{
    return index < kLedCount ? &m_Leds[index] : nullptr;
}
