#pragma once

// Collects the Qt warnings issued while it lives (one at a time).

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QtWarningCatcher {
public:
    QtWarningCatcher() { s_pCurrent = this, m_previous = qInstallMessageHandler(&Handler); }
    ~QtWarningCatcher()
    {
        qInstallMessageHandler(m_previous);
        s_pCurrent = nullptr;
    }
    QtWarningCatcher(const QtWarningCatcher&) = delete;
    QtWarningCatcher& operator=(const QtWarningCatcher&) = delete;

    const QStringList& Warnings() const { return m_warnings; }
    QStringList Matching(const QString& qsPart) const { return m_warnings.filter(qsPart); }

private:
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& qsMessage)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && s_pCurrent)
            s_pCurrent->m_warnings << qsMessage;
    }

    inline static QtWarningCatcher* s_pCurrent = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
};
