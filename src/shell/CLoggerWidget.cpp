#include "shell/CLoggerWidget.h"

#include "shell/CLocalLoops.h"
#include "shell/qt_qven_logger.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>
#include <QTableView>

#include <utility>

namespace Navigator {

CLoggerWidget::CLoggerWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    SetupForm("Logger", QSize(400, 300));
}

CLoggerWidget::~CLoggerWidget()
{
    // Each grab registers a gesture recognizer with the application, and the
    // screen is made anew on every visit.
    if (m_pTable)
        QScroller::ungrabGesture(m_pTable->viewport());
    if (m_ptrLogger)
        m_ptrLogger->MarkEntriesRead();
    m_ptrLogger.reset();
}

void CLoggerWidget::SetLogger(Logger ptrLogger)
{
    m_ptrLogger = std::move(ptrLogger);
}

bool CLoggerWidget::Init()
{
    if (!WakeUp())
        return false;
    if (m_ptrLogger && m_ptrLogger->GetModel() && !m_pTable) {
        m_pTable = new QTableView(this);
        m_pTable->setEnabled(true);
        m_pTable->setGeometry(0, 0, 800, 448);
        m_pTable->setFrameShape(QFrame::NoFrame);
        m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pTable->horizontalScrollBar()->setEnabled(false);
        m_pTable->setAutoScroll(true);
        m_pTable->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

        QScroller* pScroller = QScroller::scroller(m_pTable->viewport());
        QScrollerProperties properties = pScroller->scrollerProperties();
        properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                                   QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
        pScroller->setScrollerProperties(properties);
        QScroller::grabGesture(m_pTable->viewport(), QScroller::LeftMouseButtonGesture);

        m_pTable->setAlternatingRowColors(true);
        m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
        m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_pTable->setFocusPolicy(Qt::NoFocus);
        m_pTable->setWordWrap(true);
        m_pTable->setTextElideMode(Qt::ElideMiddle);
        m_pTable->setIconSize(QSize(24, 24));
        m_pTable->verticalHeader()->hide();

        oem_ui_process::CLogRowsModel* pModel = m_ptrLogger->GetModel();
        m_pTable->setModel(pModel);
        // The columns fill the screen's width exactly; the header's own
        // minimum, taken from its font, would widen the icon column.
        m_pTable->horizontalHeader()->setMinimumSectionSize(32);
        m_pTable->setColumnWidth(oem_ui_process::qt_qven_logger::Column_Icon, 32);
        m_pTable->setColumnWidth(oem_ui_process::qt_qven_logger::Column_Time, 110);
        m_pTable->setColumnWidth(oem_ui_process::qt_qven_logger::Column_Message, 658);

        m_pTable->resizeRowsToContents();
        m_pTable->scrollToBottom();
        m_pTable->show();

        connect(pModel, &QAbstractItemModel::rowsInserted, this, &CLoggerWidget::slotRowsInserted);
        connect(m_pTable, &QTableView::clicked, this, &CLoggerWidget::slotClear);
    }
    return true;
}

void CLoggerWidget::onSet(const JsonDocument& document)
{
    FindInDocument(document, GetRootPath());
}

void CLoggerWidget::slotRowsInserted(const QModelIndex&, int nStart, int nEnd)
{
    if (!m_pTable)
        return;
    // Only the rows just added: the others keep the heights they were
    // given, and a batch costs what its own rows cost. Rows first: a row
    // that grows after the scroll would push the newest one below the
    // bottom edge again.
    for (int iRow = nStart; iRow <= nEnd; ++iRow)
        m_pTable->resizeRowToContents(iRow);
    m_pTable->scrollToBottom();
}

void CLoggerWidget::slotClear()
{
    if (!m_ptrLogger)
        return;
    // Parentless and named, so that the main window recognises the open box
    // and holds the home key back meanwhile. Counted as this screen's open
    // pop-up, so that the navigator's home key closes it first; on the heap,
    // as the screen deletes what it counts when it goes.
    QPointer<QMessageBox> pBox = new QMessageBox();
    pBox->setObjectName(QStringLiteral("CLoggerWidget_MessageBox"));
    pBox->setText(tr("Clear all?"));
    pBox->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    pBox->setDefaultButton(QMessageBox::No);
    pBox->setEscapeButton(QMessageBox::No);
    GetOpenedPopUps().Add(pBox);
    const QPointer<CLoggerWidget> pSelf(this);
    const CLocalLoops::Scope loop(
        [pBox] {
            if (pBox)
                pBox->done(QMessageBox::No);
        },
        this);
    const int iAnswer = pBox->exec();
    delete pBox.data();
    // The box runs its own loop: the screen may have gone meanwhile.
    if (pSelf && !loop.IsCancelled() && iAnswer == QMessageBox::Yes)
        m_ptrLogger->Clear();
}

} // namespace Navigator
