#pragma once

// The gain under a finger and its reports, shared by the faders and the gain
// pop-up: a drag starts from the shown gain, reports the dragged gain at most
// once per timer tick when it differs from the last one reported, and once
// more when the finger lifts; the shown gain then waits for the owner's echo.

namespace UI_Components {

class GainDrag {
public:
    void Start(int iGain)
    {
        m_bDragging = true;
        m_iDragged = iGain;
        m_iLastSent = iGain;
    }
    // True when the gain under the finger changed.
    bool MoveTo(int iGain);
    // True when the dragged gain has not been reported yet; it then counts as
    // reported.
    bool TakeReport();
    // Ends the drag; true when a last report is due, otherwise the shown gain
    // becomes the dragged one.
    bool Finish(int& iShownGain);

    bool IsDragging() const { return m_bDragging; }
    int Dragged() const { return m_iDragged; }
    // The dragged gain while dragging, else the shown one.
    int Shown(int iShownGain) const { return m_bDragging ? m_iDragged : iShownGain; }

private:
    bool m_bDragging = false;
    int m_iDragged = 0;
    int m_iLastSent = 0;
};

} // namespace UI_Components
