#pragma once

// Writes what the engine publishes as JSON lines {"channel": C, "change": D},
// one line per change. The local link echoes each change of an engine
// publication on the publishing thread, the main thread, before it sends
// the publication to the engine process; the device's own publications come
// on the link's worker thread and are not written.
//
// Lines of publications are flushed when the main thread's event loop is
// about to wait, not one by one: a flood of changes would otherwise cost a
// write for every change. A reader never waits for a line while the engine
// is idle.

#include "devicelink/qt_oem_qven_device_ipc_interface.h"

#include <QObject>

#include <cstdio>
#include <memory>
#include <string>

class CPublicationPrinter : public QObject {
    Q_OBJECT

public:
    // Writes to `output`, which stays open as long as the printer.
    explicit CPublicationPrinter(std::FILE* output);

    void Watch(const std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface>& ptrLink);
    // A line of its own, such as the start-up line; written at once.
    void WriteLine(const std::string& line);

private:
    void Append(const std::string& line);
    void Print(const char* strChannel, const SharedConstJsonDocument& ptrjsDocument);

    std::FILE* m_pOutput;
};
