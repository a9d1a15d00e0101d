#include "settings/CRow_Params.h"

#include "json/Json.h"

#include "settings/CClassRow_Properties.h"
#include "settings/CParamAction.h"
#include "settings/CParamBase.h"
#include "settings/CParamCommand.h"
#include "settings/CParamGoto.h"
#include "settings/CParamMultiChoice.h"
#include "settings/CParamOnOff.h"
#include "settings/CParamString.h"
#include "settings/CParamValue.h"

#include "json/JsonPath.h"

#include <QFontMetrics>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Navigator::SettingsRows {

namespace {

CClassRow_Properties* ParamsRowStyle()
{
    return CClassRow_Properties::Instance(QStringLiteral("CRow_Params"));
}

bool IsStatusPath(const QString& qsPath)
{
    return qsPath.contains(QLatin1String(".state")) || qsPath.contains(QLatin1String(".Status"));
}

// The parts of a device document {"path", "value"}; false when malformed.
bool SplitDocument(const JsonDocument& document, std::string_view& path, const JsonValue*& pValue)
{
    if (!document.IsObject())
        return false;
    const auto itPath = document.FindMember("path");
    const auto itValue = document.FindMember("value");
    if (itPath == document.MemberEnd() || !itPath->value.IsString() || itValue == document.MemberEnd())
        return false;
    path = std::string_view(itPath->value.GetString(), itPath->value.GetStringLength());
    pValue = &itValue->value;
    return true;
}

// Hands each parameter its value out of what the document holds at the
// path: its own member of an object (or "!others" for a "!" path), or the
// bare value to all of them. Arrays and absent values update nothing.
template <typename Params>
void FeedFromPath(std::string_view changePath, const JsonValue* pChangeValue, const QString& qsPath,
                  const Params& params)
{
    const QByteArray path = qsPath.toUtf8();
    const JsonValue* pFound =
        JsonPathFind(changePath, pChangeValue, std::string_view(path.constData(), static_cast<size_t>(path.size())));
    if (!pFound || pFound->IsArray())
        return;
    for (CParamBase* pParam : params) {
        if (!pFound->IsObject()) {
            pParam->setValue(*pFound);
            continue;
        }
        const QByteArray name = pParam->GetValueName().toUtf8();
        const auto itMember =
            pFound->FindMember(JsonValue(rapidjson::StringRef(name.constData(), static_cast<size_t>(name.size()))));
        if (itMember != pFound->MemberEnd()) {
            pParam->setValue(itMember->value);
        } else if (pParam->HasOthers()) {
            const auto itOthers = pFound->FindMember("!others");
            if (itOthers != pFound->MemberEnd())
                pParam->setValue(itOthers->value);
        }
    }
}

} // namespace

CRow_Params::CRow_Params(QString qsTitle, QImage icon, bool bLegend, QImage legendIcon, QWidget* parent)
    : CRowBase(parent),
      m_qsTitle(std::move(qsTitle)),
      m_Icon(std::move(icon)),
      m_LegendIcon(std::move(legendIcon)),
      m_bLegend(bLegend)
{
    resize(100, ParamsRowStyle()->Height() + (bLegend ? ParamsRowStyle()->LegendHeight() : 0));
}

void CRow_Params::ConnectToPage(QObject* pParam, const char* pszSignal, const char* pszSlot)
{
    ConnectIfPresent(pParam, pszSignal, parent(), pszSlot);
}

bool CRow_Params::addParamOnOff(const QString& qsPath, const QString& qsValueName, const QString& qsCaption,
                                const QString& qsStyleSheet, const CConfirmInfo& confirmation, bool bReadOnly,
                                bool bInverted)
{
    auto* pParam = new CParamOnOff(qsPath, qsValueName, qsCaption, qsStyleSheet, confirmation, bReadOnly, bInverted,
                                   this);
    ConnectToPage(pParam, "signalSetParam(QString,QString,bool)", "slotSetParam(QString,QString,bool)");
    return registerParam(pParam);
}

bool CRow_Params::addParamString(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                 const QString& qsStyleSheet, bool bReadOnly)
{
    auto* pParam = new CParamString(qsPath, qsValueName, qsLabel, qsStyleSheet, bReadOnly, this);
    ConnectToPage(pParam, "signalSetParam(QString,QString,QString)", "slotSetParam(QString,QString,QString)");
    return registerParam(pParam);
}

bool CRow_Params::addParamValue(const QString& qsPath, const QString& qsValueName, const QString& qsLabel, int iMin,
                                int iMax, int iStep, int iDefault, int iOff, int iDivisor, const QString& qsFormat,
                                const QString& qsStyleSheet, bool bReadOnly, bool bDefaultDeadZone)
{
    auto* pParam = new CParamValue(true, qsPath, qsValueName, qsLabel, iMin, iMax, iStep, iDefault, iOff, iDivisor,
                                   qsFormat, qsStyleSheet, bReadOnly, bDefaultDeadZone, this);
    ConnectToPage(pParam, "signalSetParam(QString,SharedJsonDocument)", "slotSetParam(QString,SharedJsonDocument)");
    ConnectToPage(pParam, "signalConfigure_RotaryButton(SharedJsonDocument)",
                  "slotConfigure_RotaryButton(SharedJsonDocument)");
    return registerParam(pParam);
}

bool CRow_Params::addParamValue(const QString& qsPath, const QString& qsValueName, const QString& qsLabel, double min,
                                double max, double step, double defaultValue, double off, const QString& qsFormat,
                                const QString& qsStyleSheet, bool bReadOnly, bool bDefaultDeadZone)
{
    auto* pParam = new CParamValue(false, qsPath, qsValueName, qsLabel, min, max, step, defaultValue, off, 1, qsFormat,
                                   qsStyleSheet, bReadOnly, bDefaultDeadZone, this);
    ConnectToPage(pParam, "signalSetParam(QString,SharedJsonDocument)", "slotSetParam(QString,SharedJsonDocument)");
    ConnectToPage(pParam, "signalConfigure_RotaryButton(SharedJsonDocument)",
                  "slotConfigure_RotaryButton(SharedJsonDocument)");
    return registerParam(pParam);
}

bool CRow_Params::addParamMultiChoice(CParamMultiChoice* pParam)
{
    if (!pParam)
        return false;
    pParam->setParent(this);
    ConnectToPage(pParam, "signalSetParam(QString,QString,int)", "slotSetParam(QString,QString,int)");
    return registerParam(pParam);
}

bool CRow_Params::addParamMultiChoice(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                      const MultiChoiceItems& items, const QString& qsStyleSheet,
                                      const CConfirmInfo& confirmation, bool bDisabled)
{
    return addParamMultiChoice(
        new CParamMultiChoice(qsPath, qsValueName, qsLabel, items, qsStyleSheet, confirmation, bDisabled, this));
}

bool CRow_Params::addParamMultiChoiceBool(const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                                          const MultiChoiceItems& items, const QString& qsStyleSheet,
                                          const CConfirmInfo& confirmation, bool bDisabled)
{
    auto* pParam =
        new CParamMultiChoice(true, qsPath, qsValueName, qsLabel, items, qsStyleSheet, confirmation, bDisabled, this);
    ConnectToPage(pParam, "signalSetParam(QString,QString,bool)", "slotSetParam(QString,QString,bool)");
    return registerParam(pParam);
}

bool CRow_Params::addParamAction(CParamAction* pParam)
{
    if (!pParam)
        return false;
    pParam->setParent(this);
    ConnectToPage(pParam, "signalNavigatorBack()", "slotNavigatorBack()");
    ConnectToPage(pParam, "signalNavigatorReload()", "slotNavigatorReload()");
    ConnectToPage(pParam, "signalSetParam(QString,SharedJsonDocument)", "slotSetParam(QString,SharedJsonDocument)");
    return registerParam(pParam);
}

bool CRow_Params::addParamAction(const QString& qsPath, const QString& qsValueName, const QString& qsValueText,
                                 const QString& qsStyleSheet, int iAfterAction, const CConfirmInfo& confirmation,
                                 bool bDisabled)
{
    return addParamAction(
        new CParamAction(qsPath, qsValueName, qsValueText, qsStyleSheet, iAfterAction, confirmation, bDisabled, this));
}

bool CRow_Params::addParamCommand(const QString& qsCommand, const QString& qsStyleSheet,
                                  const CConfirmInfo& confirmation, bool bDisabled)
{
    auto* pParam = new CParamCommand(qsCommand, qsStyleSheet, confirmation, bDisabled, this);
    ConnectToPage(pParam, "signalCommand(QString)", "slotCommand(QString)");
    return registerParam(pParam);
}

bool CRow_Params::addParamGoto(const CWidgetInfo& target, const QString& qsStyleSheet)
{
    auto* pParam = new CParamGoto(target, qsStyleSheet, this);
    ConnectToPage(pParam, "signalGoto(CWidgetInfo)", "slotGoto(CWidgetInfo)");
    return registerParam(pParam);
}

bool CRow_Params::addParam(CParamBase* pParam)
{
    if (!pParam || !pParam->GetOwner())
        return false;
    QWidget* pWidget = pParam->GetOwner();
    pWidget->setParent(this);
    static const char* const s_pairs[][2] = {
        {"signalSetParam", "slotSetParam"},
        {"signalCommand", "slotCommand"},
        {"signalNavigatorReload", "slotNavigatorReload"},
        {"signalNavigatorBack", "slotNavigatorBack"},
        {"signalNavigatorGoto", "slotNavigatorGoto"},
        {"signalNavigatorSetBarTitle", "slotNavigatorSetBarTitle"},
        {"signalNavigatorSetBarTitleWithColor", "slotNavigatorSetBarTitleWithColor"},
        {"signalUpdateLayout", "slotUpdateLayout"},
        {"signalConfigure_RotaryButton", "slotConfigure_RotaryButton"},
    };
    for (const auto& pair : s_pairs)
        connectByName(pWidget, pair[0], pair[1]);
    return registerParam(pParam);
}

int CRow_Params::connectByName(QWidget* pParam, const char* pszSignal, const char* pszSlot)
{
    QObject* pPage = parent();
    if (!pParam || !pPage)
        return 0;
    const QMetaObject* pParamMeta = pParam->metaObject();
    const QMetaObject* pPageMeta = pPage->metaObject();
    const QByteArray signalName(pszSignal);
    int iConnections = 0;
    for (int i = 0; i < pParamMeta->methodCount(); ++i) {
        const QMetaMethod signal = pParamMeta->method(i);
        if (signal.methodType() != QMetaMethod::Signal || signal.name() != signalName)
            continue;
        QByteArray slotSignature = signal.methodSignature();
        slotSignature.replace(0, signalName.size(), pszSlot);
        const int iSlot = pPageMeta->indexOfSlot(slotSignature.constData());
        if (iSlot < 0) {
            qWarning("CRow_Params: the page has no slot %s for %s", slotSignature.constData(),
                     signal.methodSignature().constData());
            continue;
        }
        if (QObject::connect(pParam, signal, pPage, pPageMeta->method(iSlot)))
            ++iConnections;
    }
    return iConnections;
}

bool CRow_Params::registerParam(CParamBase* pParam)
{
    if (!pParam)
        return false;
    if (m_bSinglePath && !m_vecParams.isEmpty() && pParam->GetPath() != m_vecParams.back()->GetPath())
        m_bSinglePath = false;
    if (IsStatusPath(pParam->GetPath()))
        m_bStatus = true;
    pParam->GetOwner()->show();
    m_vecParams.append(pParam);
    LayoutParams();
    return true;
}

template <typename Filter>
void CRow_Params::Dispatch(const JsonDocument& document, Filter wanted)
{
    std::string_view changePath;
    const JsonValue* pChangeValue = nullptr;
    if (!SplitDocument(document, changePath, pChangeValue))
        return;
    if (m_bSinglePath) {
        const QString& qsPath = m_vecParams.front()->GetPath();
        if (!qsPath.isEmpty())
            FeedFromPath(changePath, pChangeValue, qsPath, m_vecParams);
        return;
    }
    for (CParamBase* pParam : m_vecParams) {
        if (!pParam->GetPath().isEmpty() && wanted(pParam))
            FeedFromPath(changePath, pChangeValue, pParam->GetPath(), QVector<CParamBase*>{pParam});
    }
}

void CRow_Params::onSet(const JsonDocument& document)
{
    if (m_vecParams.isEmpty())
        return;
    // A shared empty path stands for parameters that show no value.
    if (m_bSinglePath && m_vecParams.front()->GetPath().isEmpty())
        return;
    Dispatch(document, [](CParamBase*) { return true; });
    for (CParamBase* pParam : m_vecParams) {
        if (pParam->IsWholeChange())
            pParam->onSet(document);
    }
}

void CRow_Params::onStatus(const JsonDocument& document)
{
    if (m_vecParams.isEmpty() || !m_bStatus)
        return;
    Dispatch(document, [](CParamBase* pParam) { return IsStatusPath(pParam->GetPath()); });
}

int CRow_Params::TitleLeft() const
{
    const CClassRow_Properties* pStyle = ParamsRowStyle();
    const int iHeight = pStyle->Height();
    if (!m_Icon.isNull() && m_Icon.height() < iHeight)
        return m_Icon.width() + 2 * pStyle->TextXPos();
    return pStyle->TextXPos();
}

QRect CRow_Params::TitleRect() const
{
    const CClassRow_Properties* pStyle = ParamsRowStyle();
    const int x = TitleLeft();
    return QRect(x, m_bLegend ? pStyle->LegendHeight() : 0, m_iParamsLeft - pStyle->Gap() - x, pStyle->Height());
}

void CRow_Params::LayoutParams()
{
    const CClassRow_Properties* pStyle = ParamsRowStyle();
    // A text field as the leftmost parameter gives up width rather than clip
    // the title beside it (a preset's "18:" beside its 430 px name), down to
    // half of its own.
    const int iTitleEnd = TitleLeft() + QFontMetrics(pStyle->Font()).horizontalAdvance(m_qsTitle) + pStyle->Gap();
    int x = width();
    int iCarried = 0;
    for (auto it = m_vecParams.crbegin(); it != m_vecParams.crend(); ++it) {
        CParamBase* pParam = *it;
        QWidget* pWidget = pParam->GetOwner();
        int w = pWidget->width();
        const int h = pWidget->height();
        auto* pString = dynamic_cast<CParamString*>(pParam);
        if (pString && pString->GetRowParamWidth() > 0 && std::next(it) == m_vecParams.crend()) {
            w = pString->GetRowParamWidth();
            const int iRight = x - (pParam->m_iLeftSpacing != -1 && pParam->m_iRightSpacing != -1
                                        ? pParam->m_iRightSpacing + iCarried
                                        : pStyle->Gap());
            w = std::max(w / 2, std::min(w, iRight - iTitleEnd));
        }
        if (pParam->m_iLeftSpacing != -1 && pParam->m_iRightSpacing != -1) {
            x -= w + pParam->m_iRightSpacing + iCarried;
            iCarried = pParam->m_iLeftSpacing;
        } else {
            x -= w + pStyle->Gap();
        }
        int y = (pStyle->Height() - h) / 2;
        if (m_bLegend)
            y += pStyle->LegendHeight();
        pWidget->setGeometry(x, y, w, h);
    }
    m_iParamsLeft = x;
}

void CRow_Params::resizeEvent(QResizeEvent* event)
{
    CRowBase::resizeEvent(event);
    LayoutParams();
}

void CRow_Params::paintEvent(QPaintEvent* /*event*/)
{
    const CClassRow_Properties* pStyle = ParamsRowStyle();
    const int iHeight = pStyle->Height();
    const int iLegendHeight = pStyle->LegendHeight();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    painter.setPen(pStyle->SeparatorColor());
    painter.drawLine(0, 0, width(), 0);
    if (m_bLegend)
        painter.drawLine(0, iLegendHeight, width(), iLegendHeight);

    const int y0 = m_bLegend ? iLegendHeight : 0;
    if (!m_Icon.isNull() && m_Icon.height() < iHeight)
        painter.drawImage(pStyle->TextXPos(), y0 + (iHeight - m_Icon.height()) / 2, m_Icon);
    painter.setFont(pStyle->Font());
    painter.setPen(pStyle->TextColor());
    painter.drawText(TitleRect(), Qt::AlignLeft | Qt::AlignVCenter, m_qsTitle);
    if (!m_bLegend)
        return;
    if (!m_LegendIcon.isNull() && m_LegendIcon.height() < iHeight)
        painter.drawImage(pStyle->TextXPos(), (iLegendHeight - m_LegendIcon.height()) / 2, m_LegendIcon);
    for (const CParamBase* pParam : m_vecParams) {
        const QWidget* pWidget = pParam->GetOwner();
        painter.drawText(QRect(pWidget->x(), 0, pWidget->width(), iLegendHeight), Qt::AlignCenter,
                         pParam->GetLabel());
    }
}

void CRow_Params::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = true;
}

void CRow_Params::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool bWasPressed = m_bPressed;
    m_bPressed = false;
    if (bWasPressed && rect().contains(event->pos()) && m_vecParams.size() == 1)
        m_vecParams.front()->click();
}

} // namespace Navigator::SettingsRows
