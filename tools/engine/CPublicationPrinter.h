#pragma once

// Writes what the engine publishes as JSON lines {"channel": C, "change": D},
// one line per change. The local link echoes each change of an engine
// publication on the publishing thread, the main thread, before it sends
// the publication to the engine process; the device's own publications come
// on the link's worker thread and are not written.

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
    // A line of its own, such as the start-up line.
    void WriteLine(const std::string& line);

private:
    void Print(const char* strChannel, const SharedConstJsonDocument& ptrjsDocument);

    std::FILE* m_pOutput;
};
