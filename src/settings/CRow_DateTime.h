#pragma once

// The computer's date and time in a chosen zone, and the setting of the
// device's clock. Once a second the spins show the current time; while the
// user edits a spin with the encoder the refresh stops, and releasing the
// spin sends "set_date " with the edited moment in UTC.
//
// The zone is kept in the engine's user-interface settings as an index into
// QTimeZone::availableTimeZoneIds() of the platform the program runs on.
// That list differs between platforms and time-zone data releases (on
// Debian it comes from tzdata), so an index is only meaningful on the
// system that stored it.

#include "settings/CRowBase.h"

#include "devicelink/JsonDocumentMetaTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QTimer>
#include <QVector>

#include <functional>

namespace UI_Components {
class CMultiChoiceWidget;
class CSpinPushButton;
} // namespace UI_Components

namespace Navigator::SettingsRows {

class CRow_DateTime : public CRowBase {
    Q_OBJECT

public:
    static constexpr const char* kUserInterfacePath = "$._oem_ui_process_engine.quarna_settings.user_interface";

    // The current UTC time; replaceable so that a test can fix the clock.
    using Clock = std::function<QDateTime()>;

    // The page is the parent: the row connects its writes, commands and
    // encoder configurations to the page's slots itself.
    CRow_DateTime(const QString& qsStyleSheet, QWidget* parent);
    ~CRow_DateTime() override;

    void onSet(const JsonDocument& document) override;

    // The spins read in the chosen zone (UTC until a zone is known) and
    // converted to UTC; invalid for a date or a local time that does not
    // exist.
    QDateTime EditedDateTime() const;
    // "set_date yyyy.MM.dd-hh:mm:ss" in UTC; an invalid moment is traced and
    // not sent.
    void SendDateCommand();
    // Stops the refresh and takes the encoder while a spin is checked;
    // restarts it and hands the encoder back on release.
    void BeginEndEdit(bool bChecked);

    // What a stored zone index refers to on this system.
    static const QList<QByteArray>& ZoneIds();

    void SetClock(Clock fnNow);

    const QVector<UI_Components::CSpinPushButton*>& GetDateSpins() const { return m_vecDateSpins; }
    const QVector<UI_Components::CSpinPushButton*>& GetTimeSpins() const { return m_vecTimeSpins; }
    UI_Components::CMultiChoiceWidget* GetZoneSelector() const { return m_pZoneSelector; }
    const QTimeZone& GetZone() const { return m_Zone; }
    bool IsRefreshing() const { return m_RefreshTimer.isActive(); }

signals:
    void signalSet(QString Path, QString ValueName, int iValue);
    void signalConfigure_RotaryButton(SharedJsonDocument ptrjsDocument);
    void signalCommand(QString sCommand);

public slots:
    void slotTimeZoneItemSelected(int iUserParam, int iValue);
    void slotTimeClicked(int iUserParam, bool bChecked);
    void slotDateClicked(int iUserParam, bool bChecked);
    void slotTimeout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The day's maximum follows the month and year shown, so that no date
    // past the end of a month can be edited.
    void BoundDay(int iYear, int iMonth);
    // A spin that loses the focus reports a release even when it was not
    // checked; only a release that ends an edit sends the clock.
    bool EndsEdit(bool bChecked);

    QVector<UI_Components::CSpinPushButton*> m_vecDateSpins;
    QVector<UI_Components::CSpinPushButton*> m_vecTimeSpins;
    QTimer m_RefreshTimer;
    QTimeZone m_Zone;
    UI_Components::CMultiChoiceWidget* m_pZoneSelector = nullptr;
    Clock m_fnNow;
    bool m_bEditing = false;
};

} // namespace Navigator::SettingsRows
