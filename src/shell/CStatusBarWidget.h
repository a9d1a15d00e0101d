#pragma once

// The navigator's status bar: the current screen's title, a back label, the
// device's sample rate, the PTP clock role and lock state, an optional module
// temperature, and a blinking indicator of the device log. It is a screen
// like the others: the navigator initialises it, and the device's set and
// status documents reach it through the screen base.
//
// What the bar shows is described by Items(), which painting draws and
// tests read; a notification repaints only the rectangles it affects.

#include "shell/CWidgetBase.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace Navigator {

class CStatusBarWidget : public CWidgetBase {
    Q_OBJECT
    Q_PROPERTY(int Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(int StatusHeight MEMBER m_nStatusHeight)
    Q_PROPERTY(QColor BackgroundColor MEMBER m_BackgroundColor)
    Q_PROPERTY(QColor TextColor MEMBER m_TextColor)
    Q_PROPERTY(QColor BackColor MEMBER m_BackColor)
    Q_PROPERTY(QColor ErrorColor MEMBER m_ErrorColor)
    Q_PROPERTY(QColor WarningColor MEMBER m_WarningColor)
    Q_PROPERTY(QColor SpotlightColor MEMBER m_SpotlightColor)
    Q_PROPERTY(QFont TextFont MEMBER m_TextFont)
    Q_PROPERTY(QFont SmallTextFont MEMBER m_SmallTextFont)
    Q_PROPERTY(QFont ErrorFont MEMBER m_ErrorFont)
    Q_PROPERTY(QFont TitleFont MEMBER m_TitleFont)

public:
    // One thing drawn on the bar: a picture (by resource name) when qsIcon is
    // set, the text otherwise.
    struct Item {
        QRect rect;
        QString qsText;
        QString qsIcon;
        QColor color;
        QFont font;
        int alignment = Qt::AlignCenter;
    };

    CStatusBarWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CStatusBarWidget() override;

    // Every screen's title and back label comes through these; a title may
    // be a name from the device, so it is held to what the bar can show.
    void SetBarTitle(const QString& qsTitle);
    void SetBarTitleWithColor(const QString& qsTitle, const QColor& qcColor);
    // The label reads "＜ previousName"; a press on it goes back.
    void SetBackButton(bool bVisible, const QString& qsPreviousName);

    void SetLogger(Logger ptrLogger) override;
    std::string GetRootPath() override;

    // The bar's content as it would be painted now, in painting order.
    std::vector<Item> Items() const;

    int GetHeight() const { return m_nHeight; }
    void SetHeight(int nHeight);
    QString SampleRateText() const { return m_qsSampleRate; }
    // Computed even while the temperature is not shown.
    QString TemperatureText() const { return m_qsTemperature; }
    QString Title() const { return m_qsTitle; }
    QColor TitleColor() const { return m_TitleColor; }
    bool IsBackButtonVisible() const { return m_bBackVisible; }
    QString BackLabel() const { return m_qsBack; }
    QRect BackRect() const { return m_rcBack; }
    QRect FreeArea() const { return m_rcFreeArea; }
    bool IsBlinking() const { return m_BlinkTimer.isActive(); }

signals:
    void signalResized();

public slots:
    void slotLoggerChanged();
    void slotBack();

protected slots:
    void slotBlinkTimeout();

protected:
    virtual void UpdateLayout();
    // Appends what the bar shows after the generic content.
    virtual void AppendItems(std::vector<Item>& items) const;

    void onSet(const JsonDocument& document) override;
    void onStatus(const JsonDocument& document) override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    int m_nHeight = 32;
    int m_nStatusHeight = 32;
    QColor m_BackgroundColor;
    QColor m_TextColor;
    QColor m_BackColor;
    QColor m_ErrorColor;
    QColor m_WarningColor;
    QColor m_SpotlightColor;
    QFont m_TextFont;
    QFont m_SmallTextFont;
    QFont m_ErrorFont;
    QFont m_TitleFont;

    // Fixed at construction.
    bool m_bBottomLine = false;
    bool m_bShowLog = true;
    bool m_bShowTemperature = false;
    bool m_bShowSampleRate = true;
    bool m_bBackVisible = false;

    QRect m_rcFreeArea;

private:
    QString LogIconName() const;
    QColor PtpColor() const;

    int m_nSampleRate = 48000;
    QString m_qsSampleRate;
    bool m_bPtpMaster = false;
    int m_nPtpLockStatus = 0;
    QString m_qsTemperature;
    bool m_bBlinkOn = true;
    QString m_qsBack;
    QString m_qsTitle;
    QColor m_TitleColor;
    QRect m_rcBack;
    QRect m_rcSampleRate;
    QRect m_rcTemperature;
    QRect m_rcPtp;
    QRect m_rcLog;
    QRect m_rcTitle;
    Logger m_ptrLogger;
    QMetaObject::Connection m_LoggerConnection;
    QTimer m_BlinkTimer;
};

} // namespace Navigator
