#include "stripsetup/CIO_MetersWidget.h"

#include "stripsetup/CIO_Properties.h"
#include "stripsetup/CIO_VolumeWidget.h"
#include "stripsetup/CInputsOutputsWidget.h"

#include "json/Json.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"
#include "widgets/CPushButton_int.h"

#include <QPainter>

#include <utility>

namespace Navigator {

using IO_MetersWidget_private::CInputsOutputsWidget;
using UI_Components::CPushButton_int;

namespace {

constexpr const char* kIoMetersVuMeterPath = "$._modules[?(@.id==3)][0].vumeter";
constexpr const char* kMeterStatePath = "$._modules[?(@.id==3)][0].state";

const QRect kInputsRect(0, 63, 392, 385);
const QRect kOutputsRect(448, 63, 352, 385);
const QRect kPeakRect(393, 320, 54, 128);
const QPoint kVolumePos(660, -10);
// The scale column between the pages.
constexpr int kScaleLeft = 392;
constexpr int kScaleRight = 447;
constexpr int kScaleWidth = 56;
// The labels stand 6 px above the meters' scale points, 36 px apart.
constexpr int kLabelTop = 67;
constexpr int kLabelStep = 36;
constexpr int kNameBorder = 319;
const char* const kScaleLabels[] = {"12", "0", "-6", "-12", "-18", "-36", "-72"};

} // namespace

CIO_MetersWidget::CIO_MetersWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    SetupForm("IO_Meters", QSize(800, 448));
}

CIO_MetersWidget::~CIO_MetersWidget()
{
    if (m_pInputs)
        emit m_pInputs->signalSaveScrollPos(m_pInputs->ScrollValue());
    if (m_pOutputs)
        emit m_pOutputs->signalSaveScrollPos(m_pOutputs->ScrollValue());
}

bool CIO_MetersWidget::Init()
{
    return WakeUp();
}

void CIO_MetersWidget::AddNextWidgets(QVector<CWidgetInfo>* pNext)
{
    if (pNext)
        pNext->append(CWidgetInfo(QStringLiteral("CMusic_MockupWidget"), QStringLiteral("Mockup")));
}

bool CIO_MetersWidget::KeepAlive()
{
    return false;
}

std::string CIO_MetersWidget::GetRootPath()
{
    return "$._oem_ui_process_engine.music";
}

CInputsOutputsWidget* CIO_MetersWidget::MakePage(bool bInputs, const QRect& rect,
                                                 void (CIO_MetersWidget::*save)(int))
{
    auto* pPage = new CInputsOutputsWidget(bInputs, this);
    pPage->setGeometry(rect);
    pPage->show();
    connect(pPage, &CInputsOutputsWidget::signalSetScrollPosition, pPage, &CInputsOutputsWidget::slotScrollPosition);
    connect(pPage, &CInputsOutputsWidget::signalSaveScrollPos, this, save);
    return pPage;
}

void CIO_MetersWidget::Build()
{
    m_pInputs = MakePage(true, kInputsRect, &CIO_MetersWidget::slotSaveInputsScrollPos);
    m_pOutputs = MakePage(false, kOutputsRect, &CIO_MetersWidget::slotSaveOutputsScrollPos);

    m_pPeakButton = new CPushButton_int(0, this, 0);
    m_pPeakButton->setText(QStringLiteral("Pk"));
    m_pPeakButton->setCheckable(false);
    m_pPeakButton->setGeometry(kPeakRect);
    const auto* pMusicDefs = dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs);
    m_pPeakButton->setStyleSheet(pMusicDefs ? pMusicDefs->GetMeterLabelStyleSheet(30, -1, true, -1)
                                            : g_pDefs->GetButtonStyleSheet16());
    m_pPeakButton->show();
    connect(m_pPeakButton, &QPushButton::clicked, this, &CIO_MetersWidget::slotResetHolds);

    m_pVolume = new CIO_VolumeWidget(m_ptrQvenDeviceIPC, this);
    m_pVolume->move(kVolumePos);
    m_pVolume->show();
    m_bBuilt = true;
    update();
}

void CIO_MetersWidget::onSet(const JsonDocument& document)
{
    const bool bWhole = JsonReadString(JsonFindMember(document, "path")) == "$";
    if (!m_bBuilt) {
        if (!bWhole)
            return;
        Build();
    }
    if (bWhole) {
        m_pInputs->Fill(document);
        m_pOutputs->Fill(document);
    }
    const JsonValue* pRecord = FindInDocument(document, kPageRecordPath);
    if (pRecord && pRecord->IsObject()) {
        if (JsonHasMember(*pRecord, "inputs_scroll_pos"))
            emit m_pInputs->signalSetScrollPosition(JsonReadInt32(JsonFindMember(*pRecord, "inputs_scroll_pos")));
        if (JsonHasMember(*pRecord, "outputs_scroll_pos"))
            emit m_pOutputs->signalSetScrollPosition(JsonReadInt32(JsonFindMember(*pRecord, "outputs_scroll_pos")));
    }
    m_pVolume->Update(document);
    if (const JsonValue* pVuMeter = FindInDocument(document, kIoMetersVuMeterPath)) {
        m_pInputs->ApplyMeterSettings(*pVuMeter);
        m_pOutputs->ApplyMeterSettings(*pVuMeter);
    }
}

void CIO_MetersWidget::onMeters(const JsonDocument& document)
{
    if (!m_bBuilt)
        return;
    const JsonValue* pState = FindInDocument(document, kMeterStatePath);
    if (!pState)
        return;
    m_pInputs->ApplyMeterState(*pState);
    m_pOutputs->ApplyMeterState(*pState);
}

void CIO_MetersWidget::slotResetHolds()
{
    SetValue_AbsolutePath(kResetHoldsPath, JsonValue(rapidjson::kArrayType), true);
}

void CIO_MetersWidget::slotSaveInputsScrollPos(int iPos)
{
    SetValue_AbsolutePath(kPageRecordPath, "inputs_scroll_pos", iPos, true);
}

void CIO_MetersWidget::slotSaveOutputsScrollPos(int iPos)
{
    SetValue_AbsolutePath(kPageRecordPath, "outputs_scroll_pos", iPos, true);
}

void CIO_MetersWidget::slotSetBarTitle(QString qsTitle)
{
    emit signalSetBarTitle(qsTitle);
}

void CIO_MetersWidget::slotSetBarTitleWithColor(QString qsTitle, QColor qcColor)
{
    emit signalSetBarTitleWithColor(qsTitle, qcColor);
}

void CIO_MetersWidget::paintEvent(QPaintEvent*)
{
    const CIO_Properties* pProperties = CIO_Properties::Instance();
    QPainter painter(this);
    painter.fillRect(rect(), pProperties->BackgroundColor());
    if (!m_bBuilt) {
        painter.setFont(pProperties->Font());
        painter.setPen(pProperties->TextColor());
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No I/O available"));
        return;
    }
    painter.setPen(pProperties->TextColor());
    painter.setFont(g_pDefs->GetLargeFont());
    painter.drawText(QRect(8, 8, 384, 60), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Inputs"));
    painter.drawText(QRect(456, 8, 344, 60), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Outputs"));
    painter.setFont(g_pDefs->GetMediumFont());
    painter.drawText(QRect(kScaleLeft, 20, kScaleWidth, 32), Qt::AlignCenter, QStringLiteral("dB"));
    int nTop = kLabelTop;
    for (const char* pszLabel : kScaleLabels) {
        painter.drawText(QRect(kScaleLeft, nTop, kScaleWidth, 32), Qt::AlignCenter, QString::fromLatin1(pszLabel));
        nTop += kLabelStep;
    }
    painter.setPen(g_pDefs->GetGridColor());
    painter.drawLine(kScaleLeft, 0, kScaleLeft, height());
    painter.drawLine(kScaleRight, 0, kScaleRight, height());
    painter.drawLine(kScaleLeft, kNameBorder, kScaleRight, kNameBorder);
}

} // namespace Navigator
