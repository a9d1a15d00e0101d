#pragma once

// A front-panel trigger: one of the device's keys or its GPIO connector. It
// turns raw press and release events into pressed, long-pressed and released
// signals carrying its id, and holds the look of its key, which the kinds turn
// into the style sheet of the key's on-screen face.
//
// All triggers live in the trigger map (QMap<int, CQuarna_Trigger*>, keyed by
// id), which does not own them; they are Qt children of the main window.

#include "actuators/CTriggerColor.h"
#include "json/MemoryPoolAllocator.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>

#include <cstdint>

class CQuarna_Trigger : public QObject {
    Q_OBJECT

public:
    CQuarna_Trigger(const QString& qsName, int iId, QObject* parent);
    ~CQuarna_Trigger() override;

    // The kind: 0 key, 1 virtual key, 2 GPIO.
    virtual int type() const = 0;

    // Appends the trigger's state to an existing object: "id", "type",
    // "enabled", "background_color", "text_color", "text_translate",
    // "blink", "text", "image_url", in that order.
    void ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const;

    // The text offset as "text_translate" carries it: x in the high and y in
    // the low 16 bits. Packed as unsigned and sign-extended when read, so
    // negative offsets survive the trip; each coordinate keeps 16 bits.
    static std::uint32_t PackTextTranslate(const QPoint& qpOffset);
    static QPoint UnpackTextTranslate(std::uint32_t uiPacked);

    // "#" and six lower-case hexadecimal digits; an invalid colour is
    // "#000000".
    static QString ColorName(const CTriggerColor& qcColor);

    int GetId() const { return m_iId; }
    bool IsPressed() const { return m_bPressed; }
    bool IsLongPressed() const { return m_bLongPressed; }
    bool IsEnabled() const { return m_bEnabled; }
    // Only stores the flag: the owner of the look refreshes the face itself.
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    bool GetBlinkState() const { return m_bBlinkState; }
    bool IsBlinking() const { return m_bBlinking; }
    CTriggerColor GetBackgroundColor() const { return m_qcBackgroundColor; }
    CTriggerColor GetBackgroundColorBlinkOff() const { return m_qcBackgroundColorBlinkOff; }
    CTriggerColor GetTextColor() const { return m_qcTextColor; }
    QString GetImageUrl() const { return m_qsImageUrl; }
    QString GetText() const { return m_qsText; }
    QPoint GetTextTranslate() const { return m_qpTextTranslate; }

signals:
    void signalKeyPressed(int iTriggerId);
    void signalKeyLongPressed(int iTriggerId);
    void signalKeyReleased(int iTriggerId, bool bLongPressed);
    void signalStateChanged(int iTriggerId);

protected slots:
    void slotTimeout();

public slots:
    void slotKeyPressed();
    void slotKeyReleased();
    void slotBlinkPulse(bool bBlinkState);
    void slotSetState(bool bBlinking, const CTriggerColor& qcBackgroundColor,
                      const CTriggerColor& qcBackgroundColorBlinkOff, const CTriggerColor& qcTextColor,
                      const QString& qsImageUrl, const QString& qsText, const QPoint& qpTextTranslate = QPoint(0, 0));
    void slotSetState(bool bBlinking, const CTriggerColor& qcBackgroundColor,
                      const CTriggerColor& qcBackgroundColorBlinkOff = CTriggerColor());
    virtual void slotStateRefresh();
    void slotLongPress();

protected:
    // The background colour, or the blink-off colour in the off phase of a
    // blink.
    CTriggerColor GetFaceColor() const;
    // The face's style sheet with the given text colour.
    QString BuildStyleSheet(const CTriggerColor& qcTextColor) const;

private:
    int m_iId;
    QTimer m_LongPressTimer;
    bool m_bLongPressed = false;
    bool m_bPressed = false;
    bool m_bEnabled = true;
    bool m_bBlinkState = true;
    bool m_bBlinking = false;
    CTriggerColor m_qcBackgroundColor;
    CTriggerColor m_qcBackgroundColorBlinkOff;
    CTriggerColor m_qcTextColor;
    QString m_qsImageUrl;
    QString m_qsText;
    QPoint m_qpTextTranslate;
};
