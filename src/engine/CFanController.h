#pragma once

// Sets the fan level from the device temperature: a linear curve between two
// points, chosen by the cooling mode and by whether talk is active (a quiet
// curve keeps the fan out of the talkback microphone), with two degrees of
// hysteresis against a reading that wobbles by one degree.

#include <cstdint>

namespace oem_ui_process::quarna_engine {

class CFanController {
public:
    // Levels run 0 to 255; -1 means nothing was written yet.
    static constexpr int kNoLevel = -1;
    // The reading before the first one and after a curve change.
    static constexpr int kNoTemperature = -100;

    struct Curve {
        int t0;
        int level0;
        int t1;
        int level1;
    };

    // Cooling mode 1, no talk, no reading.
    CFanController();

    // One temperature reading in degrees.
    void Update(int iTemperature);
    // Picks the curve and recomputes the level from the last accepted
    // reading.
    void ApplyCurve();

    std::uint8_t GetCoolingMode() const { return m_coolingMode; }
    void SetCoolingMode(std::uint8_t mode) { m_coolingMode = mode; }
    bool GetStopOnTalk() const { return m_bStopOnTalk; }
    void SetStopOnTalk(bool bStopOnTalk) { m_bStopOnTalk = bStopOnTalk; }
    bool GetTalking() const { return m_bTalking; }
    void SetTalking(bool bTalking) { m_bTalking = bTalking; }

    int GetLevel() const { return m_level; }
    const Curve& GetCurve() const { return m_curve; }

private:
    enum Direction { kNone = 0, kRising = 1, kFalling = 2 };

    // This program drives no fan output: the level is only kept.
    void WriteFanLevel(std::uint8_t level);

    std::uint8_t m_coolingMode = 1;
    int m_direction = kNone;
    Curve m_curve{};
    bool m_bStopOnTalk = false;
    bool m_bTalking = false;
    int m_fallHysteresis = -2;
    int m_riseHysteresis = 2;
    int m_level = kNoLevel;
    int m_lastTemperature = kNoTemperature;
};

} // namespace oem_ui_process::quarna_engine
