#include "settings/CRow_DateTime.h"

#include "engine/CRotaryConfig.h"
#include "json/Json.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"
#include "settings/CClassRow_Properties.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "shell/CWidgetBase.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CSpinPushButton.h"

#include <QLocale>
#include <QPainter>

#include <cstdio>

namespace Navigator::SettingsRows {

namespace {

constexpr int kDateTimeRowHeight = 214;
constexpr int kDateTimeSpinWidth = 100;
constexpr int kControlHeight = 48;
constexpr int kZoneTop = 10;
constexpr int kDateTop = 78;
constexpr int kTimeTop = 146;
constexpr int kRefreshMs = 1000;
constexpr const char* kTraceName = "Row_DateTime";

enum DateSpin { kDay, kMonth, kYear };
enum TimeSpin { kHours, kMinutes, kSeconds };

CClassRow_Properties* DateTimeStyle()
{
    return CClassRow_Properties::Instance(QStringLiteral("CRow_DateTime"));
}

// Left edge of the controls' column for a row of width W and gap g.
int ControlsX(int iWidth, int iGap)
{
    return iWidth - 3 * iGap - 3 * kDateTimeSpinWidth;
}

} // namespace

const QList<QByteArray>& CRow_DateTime::ZoneIds()
{
    // Reading the zone list walks the time-zone data; it does not change
    // while the program runs.
    static const QList<QByteArray> s_ids = QTimeZone::availableTimeZoneIds();
    return s_ids;
}

CRow_DateTime::CRow_DateTime(const QString& qsStyleSheet, QWidget* parent) : CRowBase(parent)
{
    UI_Components::CMultiChoiceWidget::Items items;
    const QList<QByteArray>& ids = ZoneIds();
    items.reserve(ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const QString qsId = QString::fromLatin1(ids[i]);
        items.append(UI_Components::CMultiChoiceWidget_Item(qsId, qsId, i, 0));
    }
    m_pZoneSelector = new UI_Components::CMultiChoiceWidget(0, items, qsStyleSheet, this);
    connect(m_pZoneSelector, &UI_Components::CMultiChoiceWidget::signalItemSelected, this,
            &CRow_DateTime::slotTimeZoneItemSelected);

    struct SpinLimits {
        int iMin;
        int iMax;
    };
    static const SpinLimits s_date[] = {{1, 31}, {1, 12}, {1970, 3000}};
    static const SpinLimits s_time[] = {{0, 23}, {0, 59}, {0, 59}};
    for (int i = 0; i < 3; ++i) {
        auto* pDate = new UI_Components::CSpinPushButton(i, 0, s_date[i].iMin, s_date[i].iMax, 1, this);
        pDate->setEnabled(true);
        pDate->setStyleSheet(qsStyleSheet);
        connect(pDate, qOverload<int, bool>(&UI_Components::CSpinPushButton::signalClicked), this,
                &CRow_DateTime::slotDateClicked);
        m_vecDateSpins.append(pDate);

        auto* pTime = new UI_Components::CSpinPushButton(i, 0, s_time[i].iMin, s_time[i].iMax, 1, this);
        pTime->setEnabled(true);
        pTime->setStyleSheet(qsStyleSheet);
        connect(pTime, qOverload<int, bool>(&UI_Components::CSpinPushButton::signalClicked), this,
                &CRow_DateTime::slotTimeClicked);
        m_vecTimeSpins.append(pTime);
    }
    // Only the user's steps notify; the refresh sets the spins quietly.
    for (int i : {kMonth, kYear}) {
        connect(m_vecDateSpins[i], &UI_Components::CSpinPushButton::signalValueChanged, this, [this] {
            BoundDay(m_vecDateSpins[kYear]->GetValue(), m_vecDateSpins[kMonth]->GetValue());
        });
    }

    resize(100, kDateTimeRowHeight);
    if (auto* pPage = qobject_cast<CSettingsRowsWidget_Impl*>(parent)) {
        connect(this, &CRow_DateTime::signalSet, pPage,
                qOverload<QString, QString, int>(&CSettingsRowsWidget_Impl::slotSetParam));
        connect(this, &CRow_DateTime::signalConfigure_RotaryButton, pPage,
                &CSettingsRowsWidget_Impl::slotConfigure_RotaryButton);
        connect(this, &CRow_DateTime::signalCommand, pPage, &CSettingsRowsWidget_Impl::slotCommand);
    }

    connect(&m_RefreshTimer, &QTimer::timeout, this, &CRow_DateTime::slotTimeout);
    m_RefreshTimer.start(kRefreshMs);
    slotTimeout();
}

CRow_DateTime::~CRow_DateTime()
{
    m_RefreshTimer.stop();
}

void CRow_DateTime::SetClock(Clock fnNow)
{
    m_fnNow = std::move(fnNow);
}

void CRow_DateTime::onSet(const JsonDocument& document)
{
    const JsonValue* pSettings = CWidgetBase::FindInDocument(document, kUserInterfacePath);
    if (!pSettings)
        return;
    if (!pSettings->IsObject()) {
        std::printf("not an object [%s]\n", "timezone");
        return;
    }
    if (!pSettings->HasMember("timezone"))
        return;
    // Null reads as the first zone; a value of another kind names none.
    int iIndex = 0;
    if (!JsonTryReadNullableInt32(JsonFindMember(*pSettings, "timezone"), iIndex))
        return;
    m_pZoneSelector->SetValue(iIndex, false);
    const QList<QByteArray>& ids = ZoneIds();
    if (iIndex < 0 || iIndex >= ids.size())
        return;
    const QTimeZone zone(ids[iIndex]);
    if (zone.isValid())
        m_Zone = zone;
}

void CRow_DateTime::slotTimeZoneItemSelected(int /*iUserParam*/, int iValue)
{
    // The zone itself follows the engine's echo (onSet).
    m_pZoneSelector->SetValue(iValue, false);
    emit signalSet(QString::fromLatin1(kUserInterfacePath), QStringLiteral("timezone"), iValue);
}

bool CRow_DateTime::EndsEdit(bool bChecked)
{
    const bool bWasEditing = m_bEditing;
    m_bEditing = bChecked;
    return !bChecked && bWasEditing;
}

void CRow_DateTime::slotDateClicked(int /*iUserParam*/, bool bChecked)
{
    if (EndsEdit(bChecked) && m_vecDateSpins.size() == 3) {
        TraceLogNamed(kTraceName, 6, QUARNA_FILE, __LINE__, "new time is %u/%u/%u\n",
                      static_cast<unsigned>(m_vecDateSpins[kDay]->GetValue()),
                      static_cast<unsigned>(m_vecDateSpins[kMonth]->GetValue()),
                      static_cast<unsigned>(m_vecDateSpins[kYear]->GetValue()));
        SendDateCommand();
    }
    BeginEndEdit(bChecked);
}

void CRow_DateTime::slotTimeClicked(int /*iUserParam*/, bool bChecked)
{
    if (EndsEdit(bChecked) && m_vecTimeSpins.size() == 3) {
        TraceLogNamed(kTraceName, 6, QUARNA_FILE, __LINE__, "new time is %u:%u:%u\n",
                      static_cast<unsigned>(m_vecTimeSpins[kHours]->GetValue()),
                      static_cast<unsigned>(m_vecTimeSpins[kMinutes]->GetValue()),
                      static_cast<unsigned>(m_vecTimeSpins[kSeconds]->GetValue()));
        SendDateCommand();
    }
    BeginEndEdit(bChecked);
}

void CRow_DateTime::BeginEndEdit(bool bChecked)
{
    if (bChecked)
        m_RefreshTimer.stop();
    else
        m_RefreshTimer.start(kRefreshMs);
    if (const SharedJsonDocument ptrjsMode =
            CRotaryConfig::MakeModeConfig(bChecked ? kRotaryKeyNavigation : kRotaryRelease))
        emit signalConfigure_RotaryButton(ptrjsMode);
}

QDateTime CRow_DateTime::EditedDateTime() const
{
    const QDate date(m_vecDateSpins[kYear]->GetValue(), m_vecDateSpins[kMonth]->GetValue(),
                     m_vecDateSpins[kDay]->GetValue());
    const QTime time(m_vecTimeSpins[kHours]->GetValue(), m_vecTimeSpins[kMinutes]->GetValue(),
                     m_vecTimeSpins[kSeconds]->GetValue());
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // Without a zone the refresh shows UTC, so the spins are read as UTC.
    const QDateTime moment = m_Zone.isValid() ? QDateTime(date, time, m_Zone) : QDateTime(date, time, Qt::UTC);
    return moment.isValid() ? moment.toUTC() : QDateTime();
}

void CRow_DateTime::SendDateCommand()
{
    const QDateTime moment = EditedDateTime();
    if (!moment.isValid()) {
        TraceLogNamed(kTraceName, 3, QUARNA_FILE, __LINE__, "no such moment %d/%d/%d %d:%d:%d, clock not set\n",
                      m_vecDateSpins[kDay]->GetValue(), m_vecDateSpins[kMonth]->GetValue(),
                      m_vecDateSpins[kYear]->GetValue(), m_vecTimeSpins[kHours]->GetValue(),
                      m_vecTimeSpins[kMinutes]->GetValue(), m_vecTimeSpins[kSeconds]->GetValue());
        return;
    }
    emit signalCommand(QStringLiteral("set_date ") +
                       QLocale::c().toString(moment, QStringLiteral("yyyy.MM.dd-hh:mm:ss")));
}

void CRow_DateTime::BoundDay(int iYear, int iMonth)
{
    const int iDays = QDate(iYear, iMonth, 1).daysInMonth();
    UI_Components::CSpinPushButton* pDay = m_vecDateSpins[kDay];
    pDay->SetLimits(1, iDays > 0 ? iDays : 31);
    pDay->SetValue(pDay->GetValue(), false);
}

void CRow_DateTime::slotTimeout()
{
    QDateTime now = m_fnNow ? m_fnNow() : QDateTime::currentDateTimeUtc();
    if (m_Zone.isValid())
        now = now.toTimeZone(m_Zone);
    const QDate date = now.date();
    const QTime time = now.time();
    if (m_vecDateSpins.size() == 3) {
        m_vecDateSpins[kMonth]->SetValue(date.month(), false);
        m_vecDateSpins[kYear]->SetValue(date.year(), false);
        // The limit first: the day of a longer month must not be bounded
        // by the month shown before.
        BoundDay(date.year(), date.month());
        m_vecDateSpins[kDay]->SetValue(date.day(), false);
    }
    if (m_vecTimeSpins.size() == 3) {
        m_vecTimeSpins[kHours]->SetValue(time.hour(), false);
        m_vecTimeSpins[kMinutes]->SetValue(time.minute(), false);
        m_vecTimeSpins[kSeconds]->SetValue(time.second(), false);
    }
}

void CRow_DateTime::resizeEvent(QResizeEvent* event)
{
    CRowBase::resizeEvent(event);
    const int iGap = DateTimeStyle()->Gap();
    const int x = ControlsX(width(), iGap);
    m_pZoneSelector->setGeometry(x, kZoneTop, 2 * iGap + 3 * kDateTimeSpinWidth, kControlHeight);
    for (int i = 0; i < 3; ++i) {
        m_vecDateSpins[i]->setGeometry(x + i * (iGap + kDateTimeSpinWidth), kDateTop, kDateTimeSpinWidth, kControlHeight);
        m_vecTimeSpins[i]->setGeometry(x + i * (iGap + kDateTimeSpinWidth), kTimeTop, kDateTimeSpinWidth, kControlHeight);
    }
}

void CRow_DateTime::paintEvent(QPaintEvent* /*event*/)
{
    const CClassRow_Properties* pStyle = DateTimeStyle();
    const int W = width();
    const int t = pStyle->TextXPos();
    const int g = pStyle->Gap();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    painter.setPen(pStyle->SeparatorColor());
    painter.drawLine(0, 0, W, 0);
    painter.drawLine(g, kDateTop - kZoneTop, W, kDateTop - kZoneTop);

    painter.setFont(pStyle->Font());
    painter.setPen(pStyle->TextColor());
    const int iFlags = Qt::AlignLeft | Qt::AlignVCenter;
    painter.drawText(QRect(t, kZoneTop, W - 2 * g - t - 300, kControlHeight), iFlags, tr("TimeZone"));
    painter.drawText(QRect(2 * t, kDateTop, W - 2 * t - 3 * g - 300, kControlHeight), iFlags, tr("Date"));
    painter.drawText(QRect(2 * t, kTimeTop, W - 2 * t - 3 * g - 300, kControlHeight), iFlags, tr("Time"));

    const auto Between = [&painter](const QWidget* pLeft, const QWidget* pRight, const QString& qsText) {
        const QRect rcLeft = pLeft->geometry();
        const QRect rcRight = pRight->geometry();
        const int x = rcLeft.x() + rcLeft.width();
        painter.drawText(QRect(x, rcLeft.y(), rcRight.x() - x, rcRight.y() + rcRight.height() - rcLeft.y()),
                         Qt::AlignCenter, qsText);
    };
    for (int i = 0; i + 1 < 3; ++i) {
        Between(m_vecDateSpins[i], m_vecDateSpins[i + 1], QStringLiteral("/"));
        Between(m_vecTimeSpins[i], m_vecTimeSpins[i + 1], QStringLiteral(":"));
    }
}

} // namespace Navigator::SettingsRows
