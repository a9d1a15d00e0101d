#include "widgets/CRotaryButtonWidget.h"

#include "widgets/SafeFormat.h"
#include "widgets/SetValueDouble.h"

#include "engine/CRotaryConfig.h"

#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace Navigator {

namespace {

using std::chrono::milliseconds;

// The value one step of n detents leads to, before any bound.
double Candidate(const CControlValue& value, int iSteps)
{
    const double cur = value.m_current;
    if (value.m_multiplier == 1)
        return cur + iSteps * value.m_step;
    if (iSteps > 0)
        return value.m_step > cur ? value.m_step : cur * std::pow(value.m_multiplier, iSteps);
    return value.m_step > cur ? value.m_min : cur / std::pow(value.m_multiplier, -iSteps);
}

bool InRange(const CControlValue& value, double x)
{
    return x >= value.m_min && x <= value.m_max;
}

int TruncateToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

// A member's number: JSON numbers, null as 0, and texts that hold a whole
// decimal number (as the matrix nodes do). False for anything else.
bool ReadNumber(const JsonValue& member, double& number)
{
    if (member.IsNull() || member.IsNumber()) {
        number = JsonToDouble(member);
        return true;
    }
    const std::string_view text = JsonReadString(member);
    if (text.empty())
        return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    number = parsed;
    return true;
}

} // namespace

CRotaryButtonWidget::CRotaryButtonWidget(std::shared_ptr<oem_ui_process::qt_oem_qven_device_ipc_interface> ptrDeviceIPC,
                                         QList<QVariant> arguments, QWidget* parent)
    : CWidgetBase(std::move(ptrDeviceIPC), std::move(arguments), parent)
    , m_MoveClock(&std::chrono::steady_clock::now)
{
    SetupForm("RotaryButton", QSize(400, 300));
    setStyleSheet(QStringLiteral("background-color: rgb(85, 170, 255);"));
    hide();
    installEventFilter(this);
    // Kept from the device's window set-up; a child widget stays a child.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint);

    m_InactivityTimer.setObjectName(QStringLiteral("InactivityTimer"));
    m_InactivityTimer.setSingleShot(true);
    connect(&m_InactivityTimer, &QTimer::timeout, this, &CRotaryButtonWidget::slotInactivityTimeout);
    m_MoveTimer.setObjectName(QStringLiteral("MoveTimer"));
    m_MoveTimer.setSingleShot(true);
    connect(&m_MoveTimer, &QTimer::timeout, this, &CRotaryButtonWidget::slotRotaryMoveTimeout);
    connect(this, &CRotaryButtonWidget::signalRotaryChanged, &m_Notifier,
            &oem_ui_process::music_engine::CRotaryOverlayNotifier::NotifyChanged);
}

CRotaryButtonWidget::~CRotaryButtonWidget() = default;

std::string CRotaryButtonWidget::GetRootPath()
{
    return CRotaryConfig::kRotaryPath;
}

void CRotaryButtonWidget::SetOverlayRect(const QRect& rect)
{
    if (rect == m_OverlayRect)
        return;
    m_OverlayRect = rect;
    update();
}

void CRotaryButtonWidget::RotaryStep(int iSteps)
{
    // Fine wheels and touchpads report movements below one detent; they
    // must neither write nor hold back the echoes.
    if (iSteps == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_MoveLock);
        m_bMoving = true;
        m_MoveEnd = m_MoveClock() + milliseconds(kMoveWindowMs);
        m_MoveTimer.start(kMoveWindowMs);
    }
    Step(iSteps);
}

void CRotaryButtonWidget::Step(int iSteps)
{
    std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
    if (m_State.m_mode == kRotaryKeyNavigation) {
        PostArrowKey(iSteps);
        return;
    }
    CControlSet* pSet = m_State.SetInUse();
    if (!pSet || !pSet->IsValid())
        return;

    // Values that can be switched off (an off value outside their range)
    // go off below or above their range and come back on at its edge.
    bool bChanged = false;
    bool bHandled = false;
    for (CControlValue& value : pSet->m_values) {
        if (InRange(value, value.m_off))
            continue;
        double x = Candidate(value, iSteps);
        if (value.m_current == value.m_off) {
            if (iSteps > 0 && x < value.m_min)
                x = value.m_min;
            else if (iSteps < 0 && x > value.m_max)
                x = value.m_max;
            else
                x = value.m_off;
            bHandled = true;
        } else if ((x < value.m_min && value.m_off < value.m_min) || (x > value.m_max && value.m_off > value.m_max)) {
            x = value.m_off;
            bHandled = true;
        } else if (!bHandled) {
            continue;
        }
        bChanged = bChanged || x != value.m_current;
        if (bChanged) {
            value.m_current = x;
            Write(*pSet, value, x);
        }
    }

    if (!bHandled) {
        // Linked values move together or not at all, and a value that lands
        // on its dead-zone default holds the set there for a few steps.
        bool bHeld = false;
        bool bOutside = false;
        if (pSet->m_values.size() >= 2) {
            for (const CControlValue& value : pSet->m_values) {
                const double x = Candidate(value, iSteps);
                if (!InRange(value, x)) {
                    bOutside = true;
                    break;
                }
                if (!value.m_bDefaultDeadZone)
                    continue;
                if (x == value.m_default) {
                    m_iDeadZoneCounter = 10;
                    break;
                }
                if (m_iDeadZoneCounter > 0) {
                    --m_iDeadZoneCounter;
                    bHeld = true;
                }
            }
        }
        if (!bOutside && !bHeld) {
            for (CControlValue& value : pSet->m_values) {
                const double x = Candidate(value, iSteps);
                if (InRange(value, x)) {
                    if (x != value.m_current || bChanged) {
                        value.m_current = x;
                        Write(*pSet, value, x);
                        bChanged = true;
                    }
                } else {
                    // The bound is written; the value keeps its own until
                    // the device says otherwise.
                    Write(*pSet, value, std::clamp(x, value.m_min, value.m_max));
                    bChanged = true;
                }
            }
        }
    }

    if (bChanged)
        update();
    if (pSet->m_bOverlay && isHidden())
        ShowOverlay();
    if (m_State.m_mode != kRotaryAlternate)
        m_InactivityTimer.start(m_iInactivityTimeout);
}

void CRotaryButtonWidget::PostArrowKey(int iSteps)
{
    QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus)
        return;
    const int key = iSteps > 0 ? Qt::Key_Up : Qt::Key_Down;
    QCoreApplication::postEvent(pFocus, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), false, 1));
    QCoreApplication::postEvent(pFocus, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(), false, 1));
}

void CRotaryButtonWidget::Write(const CControlSet& set, const CControlValue& value, double x)
{
    if (set.m_type != 0)
        SetValueDouble(this, value.m_strPath, value.m_strName, x, true);
    else
        SetValue_AbsolutePath(value.m_strPath, value.m_strName, TruncateToInt(x), true);
}

bool CRotaryButtonWidget::Configure(bool bStorage, const std::string& strSubPath, const JsonValue& value)
{
    // Only the node as a whole is a configuration.
    if (!strSubPath.empty())
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
    if (!m_State.ReadJson(value))
        return false;
    const CControlSet* pSet = m_State.SetInUse();
    if (pSet && pSet->IsValid()) {
        EndMoveWindow();
        RefreshFromConfig();
        if (pSet == &m_State.m_alternate && pSet->m_bOverlay) {
            ShowOverlay();
            update();
        }
        if (m_State.m_mode != kRotaryAlternate)
            m_InactivityTimer.start(m_iInactivityTimeout);
    }
    emit signalRotaryChanged(bStorage);
    return true;
}

void CRotaryButtonWidget::ToJson(bool, JsonValue& value, MemoryPoolAllocator& allocator)
{
    // The engine may ask from the device link's thread.
    std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
    m_State.ToJson(value, allocator);
}

void CRotaryButtonWidget::EndMoveWindow()
{
    std::lock_guard<std::mutex> lock(m_MoveLock);
    m_MoveTimer.stop();
    m_bMoving = false;
}

void CRotaryButtonWidget::RefreshFromConfig()
{
    const SharedJsonDocument ptrjsConfig = NewJsonDocument();
    if (ptrjsConfig && GetConfig(ptrjsConfig, true))
        onSet(*ptrjsConfig);
}

void CRotaryButtonWidget::onSet(const JsonDocument& document)
{
    std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
    if (IsMoving())
        return;
    if (RefreshValues(document))
        update();
}

bool CRotaryButtonWidget::RefreshValues(const JsonValue& change)
{
    CControlSet* pSet = m_State.SetInUse();
    if (!pSet || !pSet->IsValid() || !change.IsObject())
        return false;
    const JsonMember* path = JsonLocateMember(change, "path");
    const JsonMember* value = JsonLocateMember(change, "value");
    if (!path || !value || !path->value.IsString())
        return false;
    const std::string_view strChangePath = JsonReadString(path->value);
    bool bChanged = false;
    for (CControlValue& controlValue : pSet->m_values) {
        const JsonValue* node = JsonPathFind(strChangePath, &value->value, controlValue.m_strPath);
        if (!node || !node->IsObject())
            continue;
        const JsonMember* member = JsonLocateMember(*node, controlValue.m_strName);
        if (!member && controlValue.m_bOthers)
            member = JsonLocateMember(*node, "!others");
        double number = 0;
        if (!member || !ReadNumber(member->value, number))
            continue;
        if (number != controlValue.m_current) {
            controlValue.m_current = number;
            bChanged = true;
        }
    }
    return bChanged;
}

void CRotaryButtonWidget::HideOverlay(bool bRevert)
{
    if (isVisible())
        hide();
    if (!bRevert)
        return;
    {
        std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
        m_State.m_mode = m_State.MainOrNone();
    }
    emit signalRotaryChanged(false);
}

void CRotaryButtonWidget::ShowOverlay()
{
    if (!isHidden())
        return;
    raise();
    show();
}

void CRotaryButtonWidget::SetMoveClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_MoveLock);
    m_MoveClock = clock ? std::move(clock) : Clock(&std::chrono::steady_clock::now);
}

bool CRotaryButtonWidget::IsMoving() const
{
    std::lock_guard<std::mutex> lock(m_MoveLock);
    return m_bMoving && m_MoveClock() < m_MoveEnd;
}

CRotaryState CRotaryButtonWidget::GetState() const
{
    std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
    return m_State;
}

void CRotaryButtonWidget::slotInactivityTimeout()
{
    int iMode = kRotaryNone;
    {
        std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
        iMode = m_State.m_mode;
    }
    HideOverlay(iMode == kRotaryAlternateTimeout);
}

void CRotaryButtonWidget::slotRotaryMoveTimeout()
{
    std::lock_guard<std::mutex> lock(m_MoveLock);
    // A timer may fire a little early, and a test's clock may stand still:
    // the window lasts until its clock says it is over.
    const auto now = m_MoveClock();
    if (m_bMoving && now < m_MoveEnd) {
        const auto left = std::chrono::ceil<milliseconds>(m_MoveEnd - now);
        m_MoveTimer.start(static_cast<int>(std::max<milliseconds::rep>(left.count(), 1)));
        return;
    }
    m_MoveTimer.stop();
    m_bMoving = false;
}

QString CRotaryButtonWidget::ValueText(const CControlSet& set, std::size_t index)
{
    if (index >= set.m_values.size())
        return QString();
    const CControlValue& value = set.m_values[index];
    // A divider of 0 would show "inf" or "nan": the value is shown as it is.
    const float divider = static_cast<float>(set.m_divider == 0 ? 1 : set.m_divider);
    if (set.m_values.size() == 1) {
        if (value.m_strName == "volume" && value.m_current == value.m_min)
            return QStringLiteral("\u2212\u221E dB");
        if (value.m_current < 0)
            return QChar(0x2212) +
                   UI_Components::SafeFormatText(set.m_strFormater, static_cast<float>(-value.m_current) / divider);
    }
    return UI_Components::SafeFormatText(set.m_strFormater, static_cast<float>(value.m_current) / divider);
}

void CRotaryButtonWidget::paintEvent(QPaintEvent*)
{
    std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
    const CControlSet* pSet = m_State.SetInUse();
    if (!pSet || !pSet->IsValid())
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(m_OverlayRect, 10, 10);
    painter.fillPath(panel, QBrush(m_BackgroundColor, Qt::SolidPattern));
    painter.setPen(m_ValueColor);

    const std::size_t count = pSet->m_values.size();
    if (count == 1) {
        painter.setFont(m_ValueFont);
        painter.drawText(m_OverlayRect, Qt::AlignCenter, ValueText(*pSet, 0));
    } else {
        const int n = static_cast<int>(count);
        QFont font = m_ValueFont;
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, font.pixelSize() / n));
        else if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() / n);
        painter.setFont(font);
        const int width = m_OverlayRect.width() / n;
        for (int i = 0; i < n; ++i) {
            const QRect cell(m_OverlayRect.x() + i * width, m_OverlayRect.y(), width, m_OverlayRect.height());
            painter.drawText(cell, Qt::AlignCenter, ValueText(*pSet, static_cast<std::size_t>(i)));
        }
    }

    if (!pSet->m_qsTitle.isEmpty()) {
        painter.setFont(m_TitleFont);
        painter.drawText(m_OverlayRect.translated(0, -m_iTitleYOffset),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter, pSet->m_qsTitle);
    }
}

bool CRotaryButtonWidget::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (pWatched == this && isVisible() && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        int iMode = kRotaryNone;
        {
            std::lock_guard<std::recursive_mutex> lock(m_SetsLock);
            iMode = m_State.m_mode;
        }
        HideOverlay(iMode == kRotaryAlternate || iMode == kRotaryAlternateTimeout);
        return m_OverlayRect.contains(static_cast<QMouseEvent*>(pEvent)->pos());
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

} // namespace Navigator
