#pragma once

// Notices that the device engine process has gone: the process removes the
// local channel's shared-memory section when it closes the channel, and a
// new process replaces it by a section of its own. The application's side
// keeps its mapping either way and would only time out on its next send, so
// the host looks at the section's name itself, a few times a second.

#include <QObject>
#include <QTimer>

#include <string>
#include <sys/types.h>

class CLocalChannelWatch : public QObject {
    Q_OBJECT

public:
    // The section of channel `channel` under the QUARNA_SHM_PREFIX of the
    // environment, as the channel names it.
    explicit CLocalChannelWatch(int channel, QObject* parent = nullptr);

    // Remembers the section that the name gives now; false when there is
    // none.
    bool Start();

signals:
    void signalLost();

private slots:
    void slotCheck();

private:
    bool Identify(ino_t& inode) const;

    std::string m_strName;
    ino_t m_Inode = 0;
    QTimer m_Timer;
};
