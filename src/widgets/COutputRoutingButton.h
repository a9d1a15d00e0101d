#pragma once

// One stereo output pair on the bus routing page: the pair's name and,
// under it, the buses that feed its left and right outputs. Each side keeps
// a route mark: the bus id when the bus's right channel feeds that output,
// the bus id plus kLeftChannelMark when its left channel does, -1 when
// nothing feeds it. A tap asks the page to open the pair's chooser.

#include <QRect>
#include <QString>
#include <QWidget>

class QPushButton;

namespace UI_Components {

class COutputRoutingButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLeftChannelMark = 65536;
    static constexpr int kNoRoute = -1;

    COutputRoutingButton(const QRect& rcGeometry, const QString& qsStereoName, int iLeftOutputId,
                         int iRightOutputId, const QString& qsLeftName, const QString& qsRightName,
                         bool bOffline, QWidget* parent);
    ~COutputRoutingButton() override;

    // The side holding the output id takes the mark and the bus's name.
    void Set_Route(int iOutputId, int iRouteMark, const QString& qsBusName);
    // Every side holding the mark is freed.
    void Clear_Route(int iRouteMark);
    // Both sides freed, the label back to the pair's name.
    void ClearRoutes();

    void SetHighlighted(bool bHighlighted);
    void SetOffline(bool bOffline);

    // The bus a route mark names.
    static int MarkBus(int iRouteMark) { return iRouteMark & 0xFFFF; }

    bool IsHighlighted() const { return m_bHighlighted; }
    bool IsOffline() const { return m_bOffline; }
    const QString& GetLabel() const { return m_qsLabel; }
    const QString& GetRouteText() const { return m_qsRouteText; }
    const QString& GetStereoName() const { return m_qsStereoName; }
    const QString& GetLeftName() const { return m_qsLeftName; }
    const QString& GetRightName() const { return m_qsRightName; }
    int GetLeftOutputId() const { return m_iLeftOutputId; }
    int GetRightOutputId() const { return m_iRightOutputId; }
    int GetLeftRouteMark() const { return m_iLeftRouteMark; }
    int GetRightRouteMark() const { return m_iRightRouteMark; }
    QPushButton* GetClickTarget() const { return m_pClickTarget; }

signals:
    void signalOpenRoutingPopUp(QString qsStereo_OutputName, int iLeft_OutputId, int iRight_OutputId,
                                QString qsLeft_OutputName, QString qsRight_OutputName, bool bDeviceOffline);

public slots:
    void slotClick(bool bChecked);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString DefaultLabel() const;
    void ComposeRouteText(const QString& qsBusName);

    QPushButton* m_pClickTarget = nullptr;
    bool m_bHighlighted = false;
    QString m_qsLabel;
    QString m_qsRouteText;
    int m_iLeftOutputId;
    int m_iRightOutputId;
    QString m_qsStereoName;
    QString m_qsLeftName;
    QString m_qsRightName;
    int m_iLeftRouteMark = kNoRoute;
    int m_iRightRouteMark = kNoRoute;
    QString m_qsLeftBusName;
    QString m_qsRightBusName;
    bool m_bOffline;
};

} // namespace UI_Components
