#pragma once

// One key's releases under X keyboard auto-repeat. A held key arrives there
// as release and press pairs that carry one timestamp. The X platform flags
// a pair as a repeat only when the press is already queued as the release
// is read; when the press comes a moment later, both look like a real
// release and a new press, which would end the hold (and restart its
// long-press time) with every such pair.
//
// So a release is held back for a moment: a press of the key with the same
// timestamp makes the pair a repeat, and both are dropped; any other press,
// or the end of the moment, lets the held release go (signalRelease). A
// release without a timestamp cannot be paired and is acted on at once.

#include <QObject>
#include <QTimer>

class CKeyRepeatPairing : public QObject {
    Q_OBJECT

public:
    // How long a release waits for its paired press: the press is sent with
    // it, so it only has to cross the platform's event queue.
    static constexpr int kPairMilliseconds = 50;

    enum class Verdict {
        kAct,  // handle the event as it is
        kHold, // a release held back: signalRelease reports it later
        kDrop, // the press of a repeat pair: drop it and its release
    };

    explicit CKeyRepeatPairing(QObject* parent = nullptr);

    // A release of the key that the platform did not flag as a repeat.
    Verdict Release(unsigned long ulTimestamp);
    // A press of the key, flagged or not. A held release that this press
    // does not pair with is let go first.
    Verdict Press(unsigned long ulTimestamp);

    bool IsHolding() const { return m_bHolding; }
    QTimer* GetTimer() { return &m_Timer; }

signals:
    void signalRelease();

public slots:
    // The moment is over: the held release is a real one.
    void slotTimeout();

private:
    QTimer m_Timer;
    unsigned long m_ulTimestamp = 0;
    bool m_bHolding = false;
};
