#pragma once

// The bus routing page: for one mixer bus at a time, which device outputs
// the bus's left and right channels feed. Twelve bus buttons at the top,
// one button per stereo output pair below them, and the chooser that a tap
// on a pair opens. The page reads the mixer's outputs and buses from the
// change documents it is given and writes nothing itself: the routes it
// asks for leave through signalSetValue_AbsolutePath, and the engine's echo
// comes back through Update.

#include "shell/COpenedPopUps.h"
#include "json/RapidJson.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <string>

class QAbstractButton;

namespace UI_Components {

class COutputRoutingButton;
class COutputRoutingPopUpWidget;

class COutputRoutingWidget : public QWidget {
    Q_OBJECT

public:
    // The page has room for this many buses (two rows) and output pairs
    // (four columns of four).
    static constexpr int kMaxBusses = 12;
    static constexpr int kMaxOutputPairs = 16;

    // The document is a change document {"path", "value"}, usually the
    // whole configuration.
    COutputRoutingWidget(const JsonValue& jsDocument, int iSelectedBusId, QWidget* parent);
    ~COutputRoutingWidget() override;

    // Brings the page up to date with one change document.
    void Update(const JsonValue& jsDocument);

    int GetSelectedBus() const { return m_iSelectedBus; }
    int GetSelectedLeftOutput() const { return m_iSelectedLeftOutput; }
    int GetSelectedRightOutput() const { return m_iSelectedRightOutput; }
    const QVector<QString>& GetBusNames() const { return m_BusNames; }
    const QVector<QAbstractButton*>& GetBusButtons() const { return m_BusButtons; }
    // Each pair's button once, in grid order.
    const QVector<COutputRoutingButton*>& GetOutputButtons() const { return m_OutputButtonList; }
    COutputRoutingButton* GetOutputButton(int iOutputId) const { return m_OutputButtons.value(iOutputId); }
    // The open chooser, or null.
    COutputRoutingPopUpWidget* GetChooser() const;

    // Where a bus's routing is written and echoed.
    static std::string BusPath(int iBusId);

signals:
    void signalUpdateOutputRouting(int iBusId);
    void signalSetValue_AbsolutePath(const std::string& strAbsolutePath, const JsonValue& jsValue);

public slots:
    void slotOpenRoutingPopUp(QString qsStereo_OutputName, int iLeft_OutputId, int iRight_OutputId,
                              QString qsLeft_OutputName, QString qsRight_OutputName, bool bDeviceOffline);
    void slotBusSelected(int iValue, bool bChecked);
    void slotOutputSelected(int iLeft_OutputId, int iRight_OutputId, bool bUpdateLeft, bool bUpdateRight);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void BuildBusButtons();
    void UpdateOutputs(const JsonValue& jsOutputs);
    void UpdateBusses(std::string_view path, const JsonValue& jsValue, const JsonValue& jsBusses);
    void UpdateOneBus(std::string_view path, const JsonValue& jsValue, int iBusId, const std::string& strDigits);
    void UpdateOneOutput(std::string_view path, const JsonValue& jsValue, const std::string& strDigits);
    void ApplyBusRoute(int iBusId, const JsonValue& jsBus);
    void ApplyChannelRoute(int iOutputId, int iRouteMark, const QString& qsBusName);
    void ClearMark(int iRouteMark, const COutputRoutingButton* pExcept);
    void RecomputeHighlights();
    QString CollectedBusName(int iBusId) const;

    bool m_bBusButtonsBuilt = false;
    QVector<QString> m_BusNames;
    QVector<QAbstractButton*> m_BusButtons;
    QMap<int, COutputRoutingButton*> m_OutputButtons;
    QVector<COutputRoutingButton*> m_OutputButtonList;
    QPointer<COutputRoutingPopUpWidget> m_pChooser;
    // The pop-ups it opened; they go with it and count on its screen.
    COpenedPopUps m_OpenedPopUps{this};
    int m_iSelectedBus;
    int m_iSelectedLeftOutput = -1;
    int m_iSelectedRightOutput = -1;
};

} // namespace UI_Components
