#include "screens/CQuarna_InputsWidget.h"

#include "screens/AnalogInputPages.h"
#include "screens/CQuarna_AnalogInWidget.h"

#include "widgets/CDotProgressIndicatorWidget.h"
#include "widgets/QVXSwipeGesture.h"
#include "widgets/QVXSwipeGestureRecognizer.h"

#include "json/Json.h"

#include <QGestureEvent>
#include <QLabel>

#include <utility>

namespace Navigator {

namespace {

constexpr const char* kArrowStyle = "background-color: \"transparent\"; background-image: url(:/%1)";

QLabel* MakeArrow(QWidget* parent, const QRect& rect, const char* pszPicture)
{
    auto* pArrow = new QLabel(parent);
    pArrow->setGeometry(rect);
    pArrow->setStyleSheet(QString::fromLatin1(kArrowStyle).arg(QLatin1String(pszPicture)));
    pArrow->hide();
    return pArrow;
}

// One recogniser serves every visit: Qt owns it until the application
// ends, and one given back is only freed then, so registering one per
// screen would pile them up.
Qt::GestureType SwipeGestureType()
{
    static const Qt::GestureType s_type =
        QGestureRecognizer::registerRecognizer(new UI_Components::QVXSwipeGestureRecognizer(1));
    return s_type;
}

} // namespace

CQuarna_InputsWidget::CQuarna_InputsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                           QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    SetupForm("Studio_Inputs", QSize(400, 300));
    connect(this, &CQuarna_InputsWidget::signalPreviousPage, this, &CQuarna_InputsWidget::slotPreviousPage,
            Qt::QueuedConnection);
    connect(this, &CQuarna_InputsWidget::signalNextPage, this, &CQuarna_InputsWidget::slotNextPage,
            Qt::QueuedConnection);
    setAttribute(Qt::WA_OpaquePaintEvent);
    grabGesture(m_SwipeGestureType = SwipeGestureType());
}

CQuarna_InputsWidget::~CQuarna_InputsWidget()
{
    // The page goes first: it holds the link and runs its own exit. A page
    // whose keyboard is still open cannot be waited for here; it looks for
    // itself again once that loop returns.
    delete m_pShownPage.data();
    ungrabGesture(m_SwipeGestureType);
}

bool CQuarna_InputsWidget::Init()
{
    BuildNavigation();
    return WakeUp();
}

std::string CQuarna_InputsWidget::GetRootPath()
{
    return "$._oem_ui_process_engine.monitoring";
}

void CQuarna_InputsWidget::AddNextWidgets(QVector<CWidgetInfo>*)
{
}

QWidget* CQuarna_InputsWidget::GetShownPage() const
{
    return m_pShownPage.data();
}

void CQuarna_InputsWidget::BuildNavigation()
{
    m_pPageDots = new UI_Components::CDotProgressIndicatorWidget(this);
    m_pPageDots->setGeometry(264, 2, 132, 28);
    connect(m_pPageDots, &UI_Components::CDotProgressIndicatorWidget::signalClicked, this,
            &CQuarna_InputsWidget::slotRotatePage);
    m_pLeftArrow = MakeArrow(this, QRect(8, 200, 64, 64), "ArrowNavigationLeft");
    m_pRightArrow = MakeArrow(this, QRect(588, 200, 64, 64), "ArrowNavigationRight");
}

void CQuarna_InputsWidget::onSet(const JsonDocument& document)
{
    if (!m_bBuilt) {
        if (const JsonValue* pModules = FindInDocument(document, "$._modules")) {
            m_Pages = BuildAnalogInputPages(*pModules);
            if (m_pPageDots) {
                m_pPageDots->SetNbOfPages(static_cast<unsigned int>(m_Pages.size()));
                m_pPageDots->update();
            }
            const QList<QVariant>& arguments = GetArguments();
            if (!arguments.isEmpty()) {
                const QVariant channel = arguments.value(1);
                for (int i = 0; i < m_Pages.size(); ++i) {
                    const QList<QVariant>& page = m_Pages.at(i).m_listArguments;
                    const qlonglong first = page.at(kPageFirstChannel).toLongLong();
                    const qlonglong count = page.at(kPageChannelCount).toLongLong();
                    if (arguments.at(0).toInt() == page.at(kPageModuleId).toInt() && channel.isValid() &&
                        channel.toLongLong() >= first && channel.toLongLong() < first + count)
                        SetPage(static_cast<unsigned int>(i), false);
                }
            }
            m_bBuilt = true;
        }
    }

    if (GetArguments().isEmpty()) {
        const JsonValue* pSaved = FindInDocument(document, kSavedPagePath);
        if (pSaved && pSaved->IsObject() && JsonHasMember(*pSaved, "page_index"))
            SetPage(static_cast<unsigned int>(JsonReadInt32(JsonFindMember(*pSaved, "page_index"))), false);
    }
    if (m_iCurrentPage == -1 && m_bBuilt)
        SetPage(0, true);
}

void CQuarna_InputsWidget::SetPage(unsigned int uIndex, bool bSave)
{
    if (uIndex >= static_cast<unsigned int>(m_Pages.size()) || static_cast<int>(uIndex) == m_iCurrentPage)
        return;
    m_iCurrentPage = static_cast<int>(uIndex);
    if (m_pPageDots) {
        m_pPageDots->SetCurrentPage(uIndex);
        m_pPageDots->update();
    }
    ShowPage(m_Pages.at(m_iCurrentPage));
    if (GetArguments().isEmpty() && bSave)
        SetValue_AbsolutePath(kSavedPagePath, "page_index", m_iCurrentPage, true);
}

bool CQuarna_InputsWidget::ShowPage(const CWidgetInfo& page)
{
    if (m_pShownPage && m_pShownPage->IsInLocalLoop()) {
        // The page's keyboard covers the screen, and the page is on the
        // stack below the keyboard's loop: deleting it now would pull it
        // from under its own slot. The current page comes once the loop
        // has ended.
        m_bPageHeldBack = true;
        return false;
    }
    m_bPageHeldBack = false;
    if (m_pShownPage) {
        disconnect(m_pShownPage, &CWidgetBase::signalReload, this, &CQuarna_InputsWidget::slotReload);
        delete m_pShownPage.data();
        m_pShownPage = nullptr;
    }
    if (page.m_qsClassName != QLatin1String(kAnalogInPageClass)) {
        TRACE(3, "ClassName not supported: %s\n", page.m_qsClassName.toLatin1().constData());
        return false;
    }
    QObject* pSide = CreateSideWidget(m_ptrQvenDeviceIPC);
    auto* pPage = new CQuarna_AnalogInWidget(m_ptrQvenDeviceIPC, page.m_listArguments, pSide, this);
    m_pShownPage = pPage;
    // Queued: a page asks for its rebuild from inside its own change handler,
    // and the rebuild deletes it.
    connect(pPage, &CWidgetBase::signalReload, this, &CQuarna_InputsWidget::slotReload, Qt::QueuedConnection);
    // Queued: the page says so from the slot that ran the loop.
    connect(pPage, &CQuarna_AnalogInWidget::signalLocalLoopsEnded, this, &CQuarna_InputsWidget::slotLocalLoopsEnded,
            Qt::QueuedConnection);
    pPage->setGeometry(rect());
    emit signalSetBarTitle(page.m_qsName);
    if (!pPage->Init()) {
        TRACE(3, "Unable to init widget\n");
        return false;
    }
    pPage->show();
    if (m_pPageDots) {
        m_pPageDots->raise();
        m_pPageDots->show();
    }
    update();
    return true;
}

void CQuarna_InputsWidget::slotNextPage()
{
    if (m_iCurrentPage + 1 < m_Pages.size())
        SetPage(static_cast<unsigned int>(m_iCurrentPage + 1), true);
}

void CQuarna_InputsWidget::slotPreviousPage()
{
    if (m_iCurrentPage != 0)
        SetPage(static_cast<unsigned int>(m_iCurrentPage - 1), true);
}

void CQuarna_InputsWidget::slotRotatePage()
{
    if (m_Pages.isEmpty())
        return;
    SetPage(static_cast<unsigned int>((m_iCurrentPage + 1) % m_Pages.size()), true);
}

void CQuarna_InputsWidget::slotReload()
{
    if (m_pShownPage && m_iCurrentPage >= 0 && m_iCurrentPage < m_Pages.size())
        ShowPage(m_Pages.at(m_iCurrentPage));
}

void CQuarna_InputsWidget::slotLocalLoopsEnded()
{
    if (m_bPageHeldBack && m_iCurrentPage >= 0 && m_iCurrentPage < m_Pages.size())
        ShowPage(m_Pages.at(m_iCurrentPage));
}

bool CQuarna_InputsWidget::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Gesture) {
        auto* pGestureEvent = static_cast<QGestureEvent*>(pEvent);
        if (QGesture* pSwipe = pGestureEvent->gesture(m_SwipeGestureType))
            onSwipe(pSwipe);
        return true;
    }
    return CWidgetBase::event(pEvent);
}

void CQuarna_InputsWidget::onSwipe(QGesture* pGesture)
{
    auto* pSwipe = qobject_cast<UI_Components::QVXSwipeGesture*>(pGesture);
    if (!pSwipe)
        return;
    const int iDirection = pSwipe->HorizontalDirection();
    switch (pGesture->state()) {
    case Qt::GestureUpdated:
        ShowArrows(iDirection == UI_Components::QVXSwipeGesture::Direction_Right,
                   iDirection == UI_Components::QVXSwipeGesture::Direction_Left);
        break;
    case Qt::GestureFinished:
        ShowArrows(false, false);
        if (iDirection == UI_Components::QVXSwipeGesture::Direction_Left)
            emit signalNextPage();
        else if (iDirection == UI_Components::QVXSwipeGesture::Direction_Right)
            emit signalPreviousPage();
        update();
        break;
    case Qt::GestureCanceled:
        ShowArrows(false, false);
        break;
    default:
        break;
    }
}

void CQuarna_InputsWidget::ShowArrows(bool bLeft, bool bRight)
{
    if (m_iCurrentPage == 0)
        bLeft = false;
    if (m_iCurrentPage == m_Pages.size() - 1)
        bRight = false;
    for (const auto& [pArrow, bShow] : {std::pair<QLabel*, bool>{m_pLeftArrow, bLeft}, {m_pRightArrow, bRight}}) {
        if (!pArrow)
            continue;
        if (bShow && pArrow->isHidden()) {
            pArrow->raise();
            pArrow->show();
        } else if (!bShow && pArrow->isVisible()) {
            pArrow->hide();
        }
    }
}

} // namespace Navigator
