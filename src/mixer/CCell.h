#pragma once

namespace oem_ui_process::music_engine {

// One cell of the gain matrix: a linear gain, 0 silence, 1 unity.
class CCell {
public:
    CCell();
    virtual ~CCell();
    CCell(const CCell&) = default;
    CCell& operator=(const CCell&) = default;

    float GetGain() const { return m_gain; }
    void SetGain(float gain) { m_gain = gain; }

private:
    float m_gain;
};

} // namespace oem_ui_process::music_engine
