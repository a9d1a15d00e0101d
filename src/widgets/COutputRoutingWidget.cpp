#include "widgets/COutputRoutingWidget.h"

#include "widgets/COutputRoutingButton.h"
#include "widgets/COutputRoutingPopUpWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/OneBasedText.h"

#include "shell/ScreenBounds.h"

#include "json/Json.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace UI_Components {

namespace {

constexpr const char* kOutputsPath = "$._oem_ui_process_engine.music.mixer.outputs";
constexpr const char* kBussesPath = "$._oem_ui_process_engine.music.mixer.busses";

const QRegularExpression& OneBusPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\$\\._oem_ui_process_engine\\.music\\.mixer\\.busses\\[\\?\\(\\@\\.id==([0-9]+)\\)\\]\\[0\\]"));
    return pattern;
}

const QRegularExpression& OneOutputPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\$\\._oem_ui_process_engine\\.music\\.mixer\\.outputs\\[\\?\\(\\@\\.id==([0-9]+)\\)\\]\\[0\\]"));
    return pattern;
}

QString StringMember(const JsonValue& object, const char* name)
{
    return ScreenBounds::ShownName(JsonFindMember(object, name));
}

QString BusButtonSheet()
{
    return QStringLiteral("QPushButton {font: %1px \"Arial\"; outline: none; color: %2; background-color: %3;"
                          " border: 2px solid;  border-color: %4;}")
               .arg(QString::number(18), QStringLiteral("#A9A9A9"), QStringLiteral("#000000"),
                    QStringLiteral("#A9A9A9")) +
           QStringLiteral("QPushButton:checked {color: %1; background-color: %2;}")
               .arg(QStringLiteral("#000000"), QStringLiteral("#FFFFFF")) +
           QStringLiteral("QPushButton {Text-align:center; margin-bottom: 5px; margin-top: 5px; margin-right: 5px;"
                          " margin-left: 5px; border-radius: 4px;}");
}

// The top row holds the main mix and the effect and send buses, the second
// row the alternate mix and the cue buses.
QPoint BusButtonPosition(int iBusId)
{
    if (iBusId == 0)
        return QPoint(3, 0);
    if (iBusId == 1)
        return QPoint(3, 74);
    if (iBusId <= 6)
        return QPoint(120 + 117 * (iBusId - 2), 74);
    return QPoint(120 + 117 * (iBusId - 7), 0);
}

} // namespace

COutputRoutingWidget::COutputRoutingWidget(const JsonValue& jsDocument, int iSelectedBusId, QWidget* parent)
    : QWidget(parent), m_iSelectedBus(iSelectedBusId)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Update(jsDocument);
    BuildBusButtons();
    resize(704, 448);
    show();
}

COutputRoutingWidget::~COutputRoutingWidget() = default;

std::string COutputRoutingWidget::BusPath(int iBusId)
{
    return std::string(kBussesPath) + "[?(@.id==" + std::to_string(iBusId) + ")][0]";
}

COutputRoutingPopUpWidget* COutputRoutingWidget::GetChooser() const
{
    return m_pChooser;
}

QString COutputRoutingWidget::CollectedBusName(int iBusId) const
{
    // A bus whose name was never collected is shown without one.
    return iBusId >= 0 && iBusId < m_BusNames.size() ? m_BusNames[iBusId] : QString();
}

void COutputRoutingWidget::BuildBusButtons()
{
    if (m_bBusButtonsBuilt)
        return;
    m_bBusButtonsBuilt = true;
    const QString qsSheet = BusButtonSheet();
    // The page has places for twelve buses; names beyond them get none.
    const int nButtons = std::min(static_cast<int>(m_BusNames.size()), kMaxBusses);
    if (m_BusNames.size() > kMaxBusses)
        TRACE(4, "routing page: %d bus names, only the first %d get a button\n", static_cast<int>(m_BusNames.size()),
              kMaxBusses);
    for (int i = 0; i < nButtons; ++i) {
        auto* pButton = new CPushButton_int(i, this);
        pButton->setGeometry(QRect(BusButtonPosition(i), QSize(117, 74)));
        pButton->setText(m_BusNames[i]);
        pButton->setFlat(true);
        pButton->setCheckable(true);
        pButton->setChecked(i == m_iSelectedBus);
        pButton->setStyleSheet(qsSheet);
        connect(pButton, QOverload<int, bool>::of(&CPushButton_int::signalClicked), this,
                &COutputRoutingWidget::slotBusSelected);
        pButton->show();
        m_BusButtons.append(pButton);
    }
}

void COutputRoutingWidget::Update(const JsonValue& jsDocument)
{
    if (!jsDocument.IsObject())
        return;
    const JsonMember* pPath = JsonLocateMember(jsDocument, "path");
    const JsonMember* pValue = JsonLocateMember(jsDocument, "value");
    if (!pPath || !pValue || !pPath->value.IsString())
        return;
    const std::string_view path = JsonReadString(pPath->value);
    const JsonValue& jsValue = pValue->value;

    if (const JsonValue* pOutputs = JsonPathFind(path, &jsValue, kOutputsPath))
        UpdateOutputs(*pOutputs);
    if (const JsonValue* pBusses = JsonPathFind(path, &jsValue, kBussesPath))
        UpdateBusses(path, jsValue, *pBusses);

    const QString qsPath = QString::fromUtf8(path.data(), static_cast<int>(path.size()));
    if (const QRegularExpressionMatch match = OneBusPattern().match(qsPath); match.hasMatch()) {
        bool bOk = false;
        const int iBusId = match.captured(1).toInt(&bOk);
        UpdateOneBus(path, jsValue, bOk ? iBusId : -1, match.captured(1).toStdString());
    }
    if (const QRegularExpressionMatch match = OneOutputPattern().match(qsPath); match.hasMatch())
        UpdateOneOutput(path, jsValue, match.captured(1).toStdString());
}

void COutputRoutingWidget::UpdateOutputs(const JsonValue& jsOutputs)
{
    for (COutputRoutingButton* pButton : qAsConst(m_OutputButtonList))
        pButton->deleteLater();
    m_OutputButtonList.clear();
    m_OutputButtons.clear();
    if (!jsOutputs.IsArray())
        return;

    int iSlot = 0;
    for (rapidjson::SizeType i = 0; i < jsOutputs.Size(); i += 2, ++iSlot) {
        // Four columns of four pairs fill the page; a pair beyond them would
        // lie past its right edge.
        if (iSlot >= kMaxOutputPairs) {
            TRACE(4, "routing page: output pair %d and later have no place on the page\n", iSlot + 1);
            break;
        }
        const QRect rc(2 + 176 * (iSlot / 4), 152 + 74 * (iSlot % 4), 176, 74);
        const JsonValue& jsOutput = jsOutputs[i];
        const int m = JsonReadInt32(JsonFindMember(jsOutput, "id"));
        if (m == std::numeric_limits<int>::max()) {
            TRACE(4, "routing page: output %d has no right output after it; the pair is not shown\n", m);
            continue;
        }
        const int iType = JsonHasMember(jsOutput, "type") ? JsonReadInt32(JsonFindMember(jsOutput, "type")) : 0;

        QString qsStereoName;
        QString qsLeftName;
        QString qsRightName;
        bool bOffline = false;
        if (iType == 1 || iType == 2) {
            if (JsonHasMember(jsOutput, "name"))
                qsStereoName = StringMember(jsOutput, "name");
            if (qsStereoName.endsWith(QStringLiteral("-L")))
                qsStereoName.chop(2);
            qsLeftName = QString::number(m);
            qsRightName = QString::number(m + 1);
        } else if (iType == 3) {
            if (JsonHasMember(jsOutput, "peered_device_name"))
                qsStereoName = StringMember(jsOutput, "peered_device_name");
            if (JsonHasMember(jsOutput, "peered_module_name"))
                qsStereoName += QLatin1Char('\n') + StringMember(jsOutput, "peered_module_name");
            int ch = -1;
            if (JsonHasMember(jsOutput, "peered_channel_name")) {
                const QString qsChannel = StringMember(jsOutput, "peered_channel_name");
                ch = qsChannel.toInt();
                qsStereoName += QStringLiteral(": ") + qsChannel + QLatin1Char('/') + OneBasedText(ch);
            }
            qsLeftName = QString::number(ch);
            qsRightName = OneBasedText(ch);
            bOffline = JsonHasMember(jsOutput, "peered_connection_state") &&
                       JsonReadInt32(JsonFindMember(jsOutput, "peered_connection_state")) != 1;
        } else {
            continue;
        }
        auto* pButton =
            new COutputRoutingButton(rc, qsStereoName, m, m + 1, qsLeftName, qsRightName, bOffline, this);
        connect(pButton, &COutputRoutingButton::signalOpenRoutingPopUp, this,
                &COutputRoutingWidget::slotOpenRoutingPopUp);
        m_OutputButtonList.append(pButton);
        m_OutputButtons.insert(m, pButton);
        m_OutputButtons.insert(m + 1, pButton);
    }
}

void COutputRoutingWidget::UpdateBusses(std::string_view path, const JsonValue& jsValue, const JsonValue& jsBusses)
{
    for (COutputRoutingButton* pButton : qAsConst(m_OutputButtonList))
        pButton->ClearRoutes();
    const rapidjson::SizeType nBusses = ScreenBounds::Taken(jsBusses, ScreenBounds::kMaxBusses, "routing page: busses");
    if (!m_bBusButtonsBuilt) {
        for (rapidjson::SizeType i = 0; i < nBusses; ++i) {
            if (JsonHasMember(jsBusses[i], "name"))
                m_BusNames.append(StringMember(jsBusses[i], "name"));
        }
    }
    for (rapidjson::SizeType i = 0; i < nBusses; ++i) {
        if (JsonHasMember(jsBusses[i], "id"))
            ApplyBusRoute(JsonReadInt32(JsonFindMember(jsBusses[i], "id")), jsBusses[i]);
    }
    const std::string strBus = BusPath(m_iSelectedBus);
    if (const JsonValue* pLeft = JsonPathFind(path, &jsValue, strBus + ".left_output_id"))
        m_iSelectedLeftOutput = JsonReadInt32(*pLeft);
    if (const JsonValue* pRight = JsonPathFind(path, &jsValue, strBus + ".right_output_id"))
        m_iSelectedRightOutput = JsonReadInt32(*pRight);
    RecomputeHighlights();
}

void COutputRoutingWidget::UpdateOneBus(std::string_view path, const JsonValue& jsValue, int iBusId,
                                        const std::string& strDigits)
{
    const std::string strBus = std::string(kBussesPath) + "[?(@.id==" + strDigits + ")][0]";
    if (const JsonValue* pBus = JsonPathFind(path, &jsValue, strBus); pBus && iBusId >= 0) {
        ApplyBusRoute(iBusId, *pBus);
        if (iBusId == m_iSelectedBus) {
            if (JsonHasMember(*pBus, "left_output_id"))
                m_iSelectedLeftOutput = JsonReadInt32(JsonFindMember(*pBus, "left_output_id"));
            if (JsonHasMember(*pBus, "right_output_id"))
                m_iSelectedRightOutput = JsonReadInt32(JsonFindMember(*pBus, "right_output_id"));
        }
    }
    if (m_pChooser)
        m_pChooser->UpdateRoutes(m_iSelectedLeftOutput, m_iSelectedRightOutput);
    RecomputeHighlights();
}

void COutputRoutingWidget::UpdateOneOutput(std::string_view path, const JsonValue& jsValue,
                                           const std::string& strDigits)
{
    bool bOk = false;
    const int iOutputId = QString::fromStdString(strDigits).toInt(&bOk);
    if (!bOk)
        return;
    const std::string strOutput = std::string(kOutputsPath) + "[?(@.id==" + strDigits + ")][0]";
    const JsonValue* pOutput = JsonPathFind(path, &jsValue, strOutput);
    const bool bOffline = pOutput && JsonHasMember(*pOutput, "peered_connection_state") &&
                          JsonReadInt32(JsonFindMember(*pOutput, "peered_connection_state")) != 1;
    for (COutputRoutingButton* pButton : qAsConst(m_OutputButtonList)) {
        if (pButton->GetLeftOutputId() == iOutputId || pButton->GetRightOutputId() == iOutputId)
            pButton->SetOffline(bOffline);
    }
}

void COutputRoutingWidget::ApplyBusRoute(int iBusId, const JsonValue& jsBus)
{
    // Marks carry the bus id in their low 16 bits, and the page has places
    // for twelve buses: any other id would name a wrong bus or read as "no
    // route".
    if (iBusId < 0 || iBusId >= kMaxBusses) {
        TRACE(4, "routing page: bus id %d is outside 0 to %d; its routes are not shown\n", iBusId, kMaxBusses - 1);
        return;
    }
    const QString qsBusName = JsonHasMember(jsBus, "name") ? StringMember(jsBus, "name") : CollectedBusName(iBusId);
    if (JsonHasMember(jsBus, "left_output_id"))
        ApplyChannelRoute(JsonReadInt32(JsonFindMember(jsBus, "left_output_id")),
                          iBusId + COutputRoutingButton::kLeftChannelMark, qsBusName);
    if (JsonHasMember(jsBus, "right_output_id"))
        ApplyChannelRoute(JsonReadInt32(JsonFindMember(jsBus, "right_output_id")), iBusId, qsBusName);
}

void COutputRoutingWidget::ApplyChannelRoute(int iOutputId, int iRouteMark, const QString& qsBusName)
{
    if (iOutputId == -1) {
        ClearMark(iRouteMark, nullptr);
        return;
    }
    // A route to an output that has no button on the page is dropped.
    COutputRoutingButton* pButton = m_OutputButtons.value(iOutputId);
    if (!pButton)
        return;
    pButton->Clear_Route(iRouteMark);
    pButton->Set_Route(iOutputId, iRouteMark, qsBusName);
    ClearMark(iRouteMark, pButton);
}

void COutputRoutingWidget::ClearMark(int iRouteMark, const COutputRoutingButton* pExcept)
{
    for (COutputRoutingButton* pButton : qAsConst(m_OutputButtonList)) {
        if (pButton != pExcept)
            pButton->Clear_Route(iRouteMark);
    }
}

void COutputRoutingWidget::RecomputeHighlights()
{
    for (COutputRoutingButton* pButton : qAsConst(m_OutputButtonList)) {
        const int iLeft = pButton->GetLeftRouteMark();
        const int iRight = pButton->GetRightRouteMark();
        const bool bRouted = iLeft != COutputRoutingButton::kNoRoute || iRight != COutputRoutingButton::kNoRoute;
        pButton->SetHighlighted(bRouted && (COutputRoutingButton::MarkBus(iLeft) == m_iSelectedBus ||
                                            COutputRoutingButton::MarkBus(iRight) == m_iSelectedBus));
    }
}

void COutputRoutingWidget::slotBusSelected(int iValue, bool)
{
    // A second tap on the selected bus leaves it selected.
    for (QAbstractButton* pButton : qAsConst(m_BusButtons))
        pButton->setChecked(static_cast<CPushButton_int*>(pButton)->GetId() == iValue);
    if (iValue == m_iSelectedBus)
        return;
    m_iSelectedBus = iValue;
    emit signalUpdateOutputRouting(iValue);
}

void COutputRoutingWidget::slotOpenRoutingPopUp(QString qsStereo_OutputName, int iLeft_OutputId,
                                                int iRight_OutputId, QString qsLeft_OutputName,
                                                QString qsRight_OutputName, bool bDeviceOffline)
{
    if (m_pChooser)
        m_pChooser->close();
    m_pChooser = new COutputRoutingPopUpWidget(CollectedBusName(m_iSelectedBus), qsStereo_OutputName,
                                               QRect(88, 170, 528, 259), iLeft_OutputId, iRight_OutputId,
                                               qsLeft_OutputName, qsRight_OutputName, m_iSelectedLeftOutput,
                                               m_iSelectedRightOutput, bDeviceOffline, this);
    connect(m_pChooser, &COutputRoutingPopUpWidget::signalOutputSelected, this,
            &COutputRoutingWidget::slotOutputSelected);
    m_OpenedPopUps.Add(m_pChooser);
}

void COutputRoutingWidget::slotOutputSelected(int iLeft_OutputId, int iRight_OutputId, bool bUpdateLeft,
                                              bool bUpdateRight)
{
    if (!bUpdateLeft && !bUpdateRight)
        return;
    MemoryPoolAllocator allocator(256);
    JsonValue jsObject(rapidjson::kObjectType);
    if (bUpdateLeft)
        JsonAddIntMember(jsObject, "left_output_id", iLeft_OutputId, allocator);
    if (bUpdateRight)
        JsonAddIntMember(jsObject, "right_output_id", iRight_OutputId, allocator);
    // The page shows nothing of it yet: the engine's echo redraws it.
    emit signalSetValue_AbsolutePath(BusPath(m_iSelectedBus), jsObject);
}

void COutputRoutingWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#000000")));
}

} // namespace UI_Components
