#pragma once

// The inputs screen: pages through the device's analog-input modules two
// channels at a time, one analog-input page on screen at once. Paging is by
// a horizontal swipe (with an arrow previewing where it leads), by tapping
// the page dots (round robin) or by the previous/next signals. The page
// shown last is kept in the engine's onboard pages and shown again on the
// next visit, unless the screen was opened for one channel ([module id,
// channel]), which shows that channel's page and saves nothing.
//
// The pager does not know what stands beside a page: a derived screen makes
// that side widget for every page it creates (CreateSideWidget), and the
// page owns it from then on.

#include "shell/CWidgetBase.h"

#include <QPointer>
#include <QVector>

class QLabel;
class QGesture;

namespace UI_Components {
class CDotProgressIndicatorWidget;
}

namespace Navigator {

class CQuarna_AnalogInWidget;

class CQuarna_InputsWidget : public CWidgetBase {
    Q_OBJECT

public:
    static constexpr const char* kSavedPagePath = "$._oem_ui_process_engine.onboard_pages.studio_InputsWidget";

    CQuarna_InputsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent);
    ~CQuarna_InputsWidget() override;

    bool Init() override;
    std::string GetRootPath() override;
    void AddNextWidgets(QVector<CWidgetInfo>* pNext) override;

    const QVector<CWidgetInfo>& GetPages() const { return m_Pages; }
    int GetCurrentPage() const { return m_iCurrentPage; }
    // The page on screen, null while none is.
    QWidget* GetShownPage() const;
    UI_Components::CDotProgressIndicatorWidget* GetPageDots() const { return m_pPageDots; }
    QLabel* GetLeftArrow() const { return m_pLeftArrow; }
    QLabel* GetRightArrow() const { return m_pRightArrow; }
    Qt::GestureType GetSwipeGestureType() const { return m_SwipeGestureType; }

signals:
    void signalPreviousPage();
    void signalNextPage();

public slots:
    void slotNextPage();
    void slotPreviousPage();
    void slotRotatePage();
    void slotReload();

protected:
    // The widget that stands beside each page; null for none. Called once
    // for every page created; the page takes it over.
    virtual QObject* CreateSideWidget(const DeviceIPC& ptrQvenDeviceIPC) = 0;

    void onSet(const JsonDocument& document) override;
    bool event(QEvent* pEvent) override;

private slots:
    // The shown page's keyboard has closed: the page held back meanwhile
    // comes now.
    void slotLocalLoopsEnded();

private:
    void BuildNavigation();
    void SetPage(unsigned int uIndex, bool bSave);
    bool ShowPage(const CWidgetInfo& page);
    void onSwipe(QGesture* pGesture);
    void ShowArrows(bool bLeft, bool bRight);

    Qt::GestureType m_SwipeGestureType = Qt::CustomGesture;
    bool m_bBuilt = false;
    QLabel* m_pLeftArrow = nullptr;
    QLabel* m_pRightArrow = nullptr;
    UI_Components::CDotProgressIndicatorWidget* m_pPageDots = nullptr;
    QPointer<CQuarna_AnalogInWidget> m_pShownPage;
    QVector<CWidgetInfo> m_Pages;
    int m_iCurrentPage = -1;
    // The current page waits for the shown one's local loop to end.
    bool m_bPageHeldBack = false;
};

} // namespace Navigator
