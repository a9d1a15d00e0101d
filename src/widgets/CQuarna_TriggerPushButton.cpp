#include "widgets/CQuarna_TriggerPushButton.h"

#include "actuators/CQuarna_Trigger.h"

#include <QDebug>
#include <QEvent>
#include <QStyle>

CQuarna_TriggerPushButton::CQuarna_TriggerPushButton(CQuarna_Trigger* pTrigger, QWidget* parent,
                                                     const TriggerFaceStyleFactory& makeTextStyle)
    : QPushButton(parent)
    , m_pTrigger(pTrigger)
{
    // Without this Qt would turn touches into mouse events and the touch
    // handling below would never run.
    setAttribute(Qt::WA_AcceptTouchEvents);

    if (makeTextStyle)
        m_ptrTextStyle = makeTextStyle(pTrigger ? pTrigger->GetTextTranslate() : QPoint(0, 0), false,
                                       Qt::AlignHCenter | Qt::AlignVCenter);
    if (!pTrigger)
        return;

    m_bAttached = true;
    if (m_ptrTextStyle && m_ptrTextStyle->GetStyle())
        setStyle(m_ptrTextStyle->GetStyle());
    connect(this, &QPushButton::pressed, pTrigger, &CQuarna_Trigger::slotKeyPressed);
    connect(this, &QPushButton::released, pTrigger, &CQuarna_Trigger::slotKeyReleased);
    // The face signals are declared by each kind, not by the base class.
    connect(pTrigger, SIGNAL(signalStateRefresh()), this, SLOT(slotStateRefresh()));
    connect(pTrigger, SIGNAL(signalSetStyleSheet(QString)), this, SLOT(setStyleSheet(QString)));
    connect(pTrigger, SIGNAL(signalSetText(QString)), this, SLOT(slotSetText(QString)));
    pTrigger->slotStateRefresh();
}

CQuarna_TriggerPushButton::~CQuarna_TriggerPushButton()
{
    // The button must not keep drawing through a style that is about to go.
    if (m_bAttached)
        setStyle(nullptr);
    m_ptrTextStyle.reset();
}

void CQuarna_TriggerPushButton::slotStateRefresh()
{
    if (!m_pTrigger)
        return;
    setVisible(m_pTrigger->IsEnabled());
    if (m_ptrTextStyle && m_ptrTextStyle->GetTextOffset() != m_pTrigger->GetTextTranslate())
        m_ptrTextStyle->SetTextOffset(m_pTrigger->GetTextTranslate());
}

void CQuarna_TriggerPushButton::slotSetText(const QString& qsText)
{
    setText(qsText);
}

bool CQuarna_TriggerPushButton::event(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::TouchBegin:
        qDebug("Touch event began.\n");
        emit pressed();
        pEvent->accept();
        return true;
    case QEvent::TouchUpdate:
    case QEvent::TouchCancel:
        pEvent->accept();
        return true;
    case QEvent::TouchEnd:
        qDebug("Touch event ended.");
        emit released();
        pEvent->accept();
        return true;
    default:
        return QWidget::event(pEvent);
    }
}
