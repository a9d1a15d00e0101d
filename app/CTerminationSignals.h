#pragma once

// Ends the event loop on SIGTERM and SIGINT, so that the window goes down in
// its own order (screens, engine, link) instead of the process dying with
// the device engine process's channel half used.

#include <QObject>

class QSocketNotifier;

class CTerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit CTerminationSignals(QObject* parent = nullptr);
    ~CTerminationSignals() override;

    // False when the signals could not be taken over.
    bool Install();

private:
    QSocketNotifier* m_pNotifier = nullptr;
};
