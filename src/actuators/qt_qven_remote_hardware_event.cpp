#include "actuators/qt_qven_remote_hardware_event.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace oem_ui_process {

namespace {
constexpr int kWheelEventType = 31;
constexpr int kKeyEventType = 7;
} // namespace

qt_qven_remote_hardware_event::qt_qven_remote_hardware_event(const std::string& strPath, QObject* parent)
    : QObject(parent)
    , m_strPath(strPath)
{
}

qt_qven_remote_hardware_event::~qt_qven_remote_hardware_event() = default;

bool qt_qven_remote_hardware_event::Init()
{
    return true;
}

void qt_qven_remote_hardware_event::Stop()
{
}

void qt_qven_remote_hardware_event::UpdateByPath(bool, const std::string& strPath, const JsonValue& value,
                                                 const SharedJsonDocument&)
{
    if (!strPath.empty())
        return;
    if (!JsonHasMember(value, "type"))
        return;
    const int iType = JsonReadInt32(JsonFindMember(value, "type"));

    // Posted, not sent: the events pass the application's event filter on
    // their way, which maps the wheel and the function keys like local input.
    if (iType == kWheelEventType && JsonHasMember(value, "delta")) {
        QWidget* pFocus = QApplication::focusWidget();
        if (!pFocus)
            return;
        const int iDelta = JsonReadInt32(JsonFindMember(value, "delta"));
        QCoreApplication::postEvent(pFocus, new QWheelEvent(QPointF(0, 0), QPointF(0, 0), QPoint(0, 0),
                                                            QPoint(0, iDelta), Qt::NoButton, Qt::NoModifier,
                                                            Qt::NoScrollPhase, false));
    } else if (iType == kKeyEventType && JsonHasMember(value, "key")) {
        QWidget* pFocus = QApplication::focusWidget();
        if (!pFocus)
            return;
        const int iKey = JsonReadInt32(JsonFindMember(value, "key"));
        QCoreApplication::postEvent(pFocus, new QKeyEvent(QEvent::KeyPress, iKey, Qt::NoModifier, QString(), false, 1));
        QCoreApplication::postEvent(pFocus,
                                    new QKeyEvent(QEvent::KeyRelease, iKey, Qt::NoModifier, QString(), false, 1));
    }
}

void qt_qven_remote_hardware_event::ToJson(bool, JsonValue&, MemoryPoolAllocator&)
{
}

void qt_qven_remote_hardware_event::onSet(const SharedConstJsonDocument&)
{
}

void qt_qven_remote_hardware_event::onStatus(const SharedConstJsonDocument&)
{
}

void qt_qven_remote_hardware_event::AppendPeriodicChanges(const SharedJsonDocument&)
{
}

} // namespace oem_ui_process
