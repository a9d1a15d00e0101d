#include "screens/CQuarna_AnalogInWidget.h"

#include "screens/AnalogInputPages.h"
#include "screens/CQuarna_MasterVolumeWidgetBase.h"

#include "engine/CRotaryConfig.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CQuarna_Properties.h"
#include "shell/ScreenBounds.h"
#include "widgets/CGainWidget.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CVirtualKeyboardWidget.h"
#include "widgets/MeterLevels.h"
#include "widgets/SafeFormat.h"

#include "json/Json.h"

#include <QDebug>
#include <QGestureEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSwipeGesture>

#include <cstdint>
#include <string_view>
#include <utility>

namespace Navigator {

using UI_Components::CGainWidget;
using UI_Components::CMeterSegmentWidget;
using UI_Components::CMultiChoiceWidget;
using UI_Components::CMultiChoiceWidget_Item;
using UI_Components::CPushButton_int;

namespace {

// Channel 1's controls stand this far right of channel 0's, where the
// layout does not give both places.
constexpr int kChannelShift = 396;
constexpr int kGainMax = 660;
constexpr int kMeterTop = 131;
// The DXD meter and its scale reach this far higher (and the scale as far
// lower).
constexpr int kDxdExtension = 20;

constexpr const char* kPadLiftKeys[] = {"lift", "pad"};

bool Truthy(const JsonValue& object, const char* pszName)
{
    return JsonHasMember(object, pszName) && JsonToBool(JsonFindMember(object, pszName));
}

QRect Shifted(int iChannel, const QRect& rect)
{
    return iChannel == 0 ? rect : rect.translated(kChannelShift, 0);
}

QString GainText(int iValue)
{
    return UI_Components::SafeFormatText("%-2.1f", static_cast<double>(iValue) / 10.0);
}

// n when the path is exactly prefix + n + "]", else -1.
int ElementIndex(std::string_view path, const std::string& prefix)
{
    std::string_view rest;
    if (!PathStartsWith(path, prefix, rest) || rest.size() < 2 || rest.back() != ']')
        return -1;
    std::int32_t iIndex = -1;
    return PathParseDecimal(rest.substr(0, rest.size() - 1), iIndex) ? iIndex : -1;
}

template <class TWidget>
TWidget* At(const QVector<TWidget*>& list, int i)
{
    return i >= 0 && i < list.size() ? list.at(i) : nullptr;
}

} // namespace

CQuarna_AnalogInWidget::CQuarna_AnalogInWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                               QObject* pSide, QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    const QList<QVariant>& arguments = GetArguments();
    m_iFirstChannel = arguments.value(kPageFirstChannel).toInt();
    m_iChannelCount = arguments.value(kPageChannelCount).toInt();
    m_iPageOrdinal = arguments.value(kPageOrdinal).toInt();
    // The page owns the side widget from here on, built or not.
    m_pSide = pSide;
    if (pSide) {
        if (auto* pWidget = qobject_cast<QWidget*>(pSide)) {
            pWidget->setParent(this);
            pWidget->hide();
        } else {
            pSide->setParent(this);
        }
    }
    SetupForm("Studio_Inputs", QSize(400, 300));
    setAttribute(Qt::WA_OpaquePaintEvent);
    grabGesture(Qt::SwipeGesture);
}

CQuarna_AnalogInWidget::~CQuarna_AnalogInWidget() = default;

std::string CQuarna_AnalogInWidget::GetRootPath()
{
    return PathWithIdFilter("$._modules", GetModuleId());
}

std::string CQuarna_AnalogInWidget::LinkKey() const
{
    return "preamp_link_" + std::to_string(m_iPageOrdinal);
}

int CQuarna_AnalogInWidget::GetModuleId() const
{
    return GetArguments().value(kPageModuleId).toInt();
}

Monitoring_Helpers::CQuarna_MasterVolumeWidgetBase* CQuarna_AnalogInWidget::GetSideWidget() const
{
    return qobject_cast<Monitoring_Helpers::CQuarna_MasterVolumeWidgetBase*>(m_pSide.data());
}

std::string CQuarna_AnalogInWidget::ChannelPath(int iChannel) const
{
    return PathWithIdFilter("$._modules", GetModuleId()) + ".custom.ins.channels[" +
           std::to_string(m_iFirstChannel + iChannel) + "]";
}

const char* CQuarna_AnalogInWidget::GainKey(int iInputMode)
{
    switch (iInputMode) {
    case 0:
        return "micGain";
    case 1:
        return "lineGain";
    case 2:
        return "instrumentGain";
    default:
        return "";
    }
}

bool CQuarna_AnalogInWidget::IsLinked() const
{
    return m_pLinkButton && m_pLinkButton->isChecked();
}

// ---------------------------------------------------------------- building

CPushButton_int* CQuarna_AnalogInWidget::AddToggleButton(int iChannel, const QRect& rect, const QString& qsText,
                                                         bool bCheckable, const QString& qsStyle,
                                                         void (CQuarna_AnalogInWidget::*slot)(int, bool))
{
    auto* pButton = new CPushButton_int(iChannel, this, 0);
    pButton->setGeometry(Shifted(iChannel, rect));
    pButton->setText(qsText);
    pButton->setCheckable(bCheckable);
    pButton->setStyleSheet(qsStyle);
    connect(pButton, qOverload<int, bool>(&CPushButton_int::signalClicked), this, slot);
    return pButton;
}

QPushButton* CQuarna_AnalogInWidget::AddPlaceholder(int iChannel, const QRect& rect, const QString& qsText,
                                                    const QString& qsStyle)
{
    auto* pButton = new QPushButton(qsText, this);
    pButton->setGeometry(Shifted(iChannel, rect));
    pButton->setEnabled(false);
    pButton->setStyleSheet(qsStyle);
    m_Placeholders.append(pButton);
    return pButton;
}

void CQuarna_AnalogInWidget::BuildControls(const JsonValue& K)
{
    const int h = height();
    const int iGainTop = 119 + (h - 88 - 119 - 176) / 2;
    const bool bDxd = m_iSampleRate == kDxdSampleRate;
    m_CurrentInputModes = QVector<int>(m_iChannelCount, -1);

    for (int i = 0; i < m_iChannelCount; ++i) {
        const QString qsSuffix = QString::number(i);

        auto* pName = new CPushButton_int(i, this, 0);
        pName->setObjectName(QStringLiteral("name_") + qsSuffix);
        pName->setGeometry(Shifted(i, QRect(0, 0, 264, 32)));
        pName->setText(QString());
        pName->setCheckable(false);
        pName->setStyleSheet(g_pDefs->GetFlatButtonStyleSheet(0));
        connect(pName, qOverload<int>(&CPushButton_int::signalClicked), this, &CQuarna_AnalogInWidget::slotLabel);
        m_NameButtons.append(pName);

        CMultiChoiceWidget::Items modes;
        if (Truthy(K, "mic"))
            modes.append(CMultiChoiceWidget_Item(tr("Mic"), tr("Mic"), 0));
        if (Truthy(K, "line"))
            modes.append(CMultiChoiceWidget_Item(tr("Line"), tr("Line"), 1));
        if (Truthy(K, "instrument"))
            modes.append(CMultiChoiceWidget_Item(tr("Instrument"), tr("Instrument"), 2));
        if (!modes.isEmpty()) {
            auto* pModes = new CMultiChoiceWidget(i, modes, g_pDefs->GetToggleButtonStyleSheet(false), this);
            pModes->setObjectName(QStringLiteral("inputMode_") + qsSuffix);
            pModes->setGeometry(Shifted(i, QRect(88, 32, 176, 88)));
            connect(pModes, &CMultiChoiceWidget::signalItemSelected, this, &CQuarna_AnalogInWidget::slotInputMode);
            m_InputModes.append(pModes);
            if (JsonHasMember(K, "inputMode_ro"))
                m_bInputModeReadOnly = JsonToBool(JsonFindMember(K, "inputMode_ro"));
        } else {
            AddPlaceholder(i, QRect(88, 32, 176, 88), tr("Offline"), g_pDefs->GetToggleButtonStyleSheet(false));
        }

        auto* pGain = new CGainWidget(i, m_iFirstChannel + i + 1, 0, kGainMax, 10, QStringLiteral("%-2.1f"), this,
                                      true, false);
        pGain->setObjectName(QStringLiteral("gain_") + qsSuffix);
        pGain->setGeometry(i == 0 ? QRect(88, iGainTop, 176, 176) : QRect(395, iGainTop, 176, 176));
        if (Truthy(K, "micGain") || Truthy(K, "lineGain") || Truthy(K, "instrumentGain")) {
            connect(pGain, &CGainWidget::signalClicked, this, &CQuarna_AnalogInWidget::slotGainClicked);
            m_Gains.append(pGain);
        } else {
            pGain->setEnabled(false);
            m_InactiveGains.append(pGain);
        }

        CMultiChoiceWidget::Items padLift;
        if (Truthy(K, "lift"))
            padLift.append(CMultiChoiceWidget_Item(tr("Boost"), tr("Boost"), 0));
        if (Truthy(K, "lift") || Truthy(K, "pad"))
            padLift.append(CMultiChoiceWidget_Item(tr("None"), tr("None"), 1));
        if (Truthy(K, "pad"))
            padLift.append(CMultiChoiceWidget_Item(tr("Pad"), tr("Pad"), 2));
        QPushButton* pPadLiftPlaceholder = nullptr;
        if (!padLift.isEmpty()) {
            auto* pPadLift = new CMultiChoiceWidget(i, padLift, g_pDefs->GetGreyToggleStyleSheet(false), this);
            pPadLift->setObjectName(QStringLiteral("padLift_") + qsSuffix);
            pPadLift->setGeometry(Shifted(i, QRect(0, h - 88, 88, 88)));
            connect(pPadLift, &CMultiChoiceWidget::signalItemSelected, this, &CQuarna_AnalogInWidget::slotPadLift);
            m_PadLifts.append(pPadLift);
            if (JsonHasMember(K, "pad_ro"))
                m_bPadLiftReadOnly = JsonToBool(JsonFindMember(K, "pad_ro"));
        } else {
            pPadLiftPlaceholder =
                AddPlaceholder(i, QRect(0, h - 88, 88, 88), tr("None"), g_pDefs->GetGreyToggleStyleSheet(false));
        }

        if (Truthy(K, "48V")) {
            CPushButton_int* p48V = AddToggleButton(i, QRect(0, 32, 88, 88), QStringLiteral("48V"), true,
                                                    g_pDefs->GetRedToggleStyleSheet(false),
                                                    &CQuarna_AnalogInWidget::slot48V);
            p48V->setObjectName(QStringLiteral("m48V_") + qsSuffix);
            m_48VButtons.append(p48V);
            if (JsonHasMember(K, "48V_ro"))
                m_b48VReadOnly = JsonToBool(JsonFindMember(K, "48V_ro"));
        } else {
            AddPlaceholder(i, QRect(0, 32, 88, 88), tr("48V"), g_pDefs->GetRedToggleStyleSheet(false));
        }

        QPushButton* pPhasePlaceholder = nullptr;
        if (Truthy(K, "phase")) {
            CPushButton_int* pPhase = AddToggleButton(i, QRect(88, h - 88, 88, 88), QString(QChar(0x00D8)), true,
                                                      g_pDefs->GetBlueToggleStyleSheet(false),
                                                      &CQuarna_AnalogInWidget::slotPhase);
            pPhase->setObjectName(QStringLiteral("phase_") + qsSuffix);
            m_PhaseButtons.append(pPhase);
        } else {
            pPhasePlaceholder = AddPlaceholder(i, QRect(88, h - 88, 88, 88), QString(QChar(0x00D8)),
                                               g_pDefs->GetGreyToggleStyleSheet(false));
        }

        QPushButton* pLowCutPlaceholder = nullptr;
        if (Truthy(K, "lowCut")) {
            CPushButton_int* pLowCut = AddToggleButton(i, QRect(176, h - 88, 88, 88), QStringLiteral("80Hz"), true,
                                                       g_pDefs->GetGreenToggleStyleSheet(false),
                                                       &CQuarna_AnalogInWidget::slot80Hz);
            pLowCut->setObjectName(QStringLiteral("lowCut_") + qsSuffix);
            m_LowCutButtons.append(pLowCut);
        } else {
            pLowCutPlaceholder = AddPlaceholder(i, QRect(176, h - 88, 88, 88), QStringLiteral("80Hz"),
                                                g_pDefs->GetGreyToggleStyleSheet(false));
        }

        if (Truthy(K, "cut")) {
            CPushButton_int* pCut =
                AddToggleButton(i, i == 0 ? QRect(0, 136, 88, 88) : QRect(571 - kChannelShift, 136, 88, 88),
                                QString(), true, g_pDefs->GetCutButtonStyleSheet(), &CQuarna_AnalogInWidget::slotCut);
            pCut->setObjectName(QStringLiteral("cut_") + qsSuffix);
            m_CutButtons.append(pCut);
        }

        if (Truthy(K, "lock")) {
            CPushButton_int* pLock = AddToggleButton(
                i, i == 0 ? QRect(0, h - 192, 88, 88) : QRect(571 - kChannelShift, h - 192, 88, 88), QString(), true,
                g_pDefs->GetLockButtonStyleSheet(), &CQuarna_AnalogInWidget::slotLock);
            pLock->setObjectName(QStringLiteral("lock_") + qsSuffix);
            m_LockButtons.append(pLock);
        }

        if (m_bLabelRow) {
            auto* pLabel = new QLabel(this);
            pLabel->setObjectName(QStringLiteral("stripLabel_") + qsSuffix);
            pLabel->setGeometry(Shifted(i, QRect(0, h - 32, 264, 32)));
            m_StripLabels.append(pLabel);
            // The bottom row stands on the label row; the middle controls
            // keep their spacing.
            for (QWidget* pWidget : {static_cast<QWidget*>(At(m_PhaseButtons, i)),
                                     static_cast<QWidget*>(pPhasePlaceholder),
                                     static_cast<QWidget*>(At(m_LowCutButtons, i)),
                                     static_cast<QWidget*>(pLowCutPlaceholder),
                                     static_cast<QWidget*>(At(m_PadLifts, i)),
                                     static_cast<QWidget*>(pPadLiftPlaceholder)}) {
                if (pWidget)
                    pWidget->move(pWidget->x(), pWidget->y() - 32);
            }
            for (QWidget* pWidget : {static_cast<QWidget*>(At(m_LockButtons, i)),
                                     static_cast<QWidget*>(At(m_CutButtons, i)), static_cast<QWidget*>(pGain)}) {
                if (pWidget)
                    pWidget->move(pWidget->x(), pWidget->y() - 16);
            }
        }

        auto* pMeter = new CMeterSegmentWidget(bDxd ? 1 : 0, i, true, this);
        pMeter->setObjectName(QStringLiteral("meter_") + qsSuffix);
        pMeter->SetClickMargin(20);
        const int iMeterTop = bDxd ? kMeterTop - kDxdExtension : kMeterTop;
        pMeter->setGeometry(i == 0 ? 286 : 350, iMeterTop, 24, h - iMeterTop);
        connect(pMeter, &CMeterSegmentWidget::signalClicked, this, &CQuarna_AnalogInWidget::slotResetHold);
        m_Meters.append(pMeter);
    }

    if (m_iChannelCount > 1) {
        m_pLinkButton = new QPushButton(this);
        m_pLinkButton->setObjectName(QStringLiteral("link"));
        m_pLinkButton->setGeometry(264, 32, 132, 88);
        m_pLinkButton->setCheckable(true);
        m_pLinkButton->setStyleSheet(g_pDefs->GetLinkButtonStyleSheet());
        connect(m_pLinkButton, &QPushButton::clicked, this, &CQuarna_AnalogInWidget::slotLink);
    }

    if (auto* pSide = qobject_cast<QWidget*>(m_pSide.data())) {
        pSide->setParent(this);
        pSide->move(668, 0);
        pSide->show();
    }
}

void CQuarna_AnalogInWidget::UpdateStripLabels(const JsonValue& X)
{
    const JsonValue& inputs = JsonFindMember(X, "inputs");
    const JsonValue& strips = JsonFindMember(X, "strips");
    const JsonValue& groups = JsonFindMember(X, "groups");
    if (!inputs.IsArray())
        return;
    for (int i = 0; i < m_StripLabels.size(); ++i) {
        const JsonValue* pStrip = nullptr;
        for (rapidjson::SizeType j = 0; j < inputs.Size(); ++j) {
            const JsonValue& input = inputs[j];
            if (JsonReadInt32(JsonFindMember(input, "module_id")) != GetModuleId() ||
                JsonReadInt32(JsonFindMember(input, "channel_id")) != m_iFirstChannel + i)
                continue;
            // Strips and inputs share positions; a position the strips do not
            // hold leaves the label as it is.
            if (strips.IsArray() && j < strips.Size())
                pStrip = &strips[j];
        }
        if (!pStrip)
            continue;
        QLabel* pLabel = m_StripLabels.at(i);
        pLabel->setText(ScreenBounds::ShownName(JsonFindMember(*pStrip, "name")));
        // The colours go into the label's style sheet, which is parsed whole.
        QString qsColor = ScreenBounds::ShownName(JsonFindMember(*pStrip, "color"));
        const int iGroup = JsonReadInt32(JsonFindMember(*pStrip, "group_id"));
        if (iGroup != -1) {
            if (!groups.IsArray() || iGroup < 0 || static_cast<rapidjson::SizeType>(iGroup) >= groups.Size())
                continue;
            qsColor = ScreenBounds::ShownName(JsonFindMember(groups[iGroup], "color"));
        }
        QString qsText = QStringLiteral("#000000");
        if (qsColor == QLatin1String("#000000")) {
            qsColor = QStringLiteral("#202020");
            qsText = QStringLiteral("#A9A9A9");
        }
        pLabel->setStyleSheet(
            QStringLiteral("QLabel {background-color: %1; color: %2; border-radius: 4px; margin-right: 3px;}")
                .arg(qsColor, qsText));
    }
}

void CQuarna_AnalogInWidget::UpdateChannel(int i, const JsonValue& O)
{
    if (!O.IsObject())
        return;
    CPushButton_int* pLock = At(m_LockButtons, i);
    if (pLock && JsonHasMember(O, "lock"))
        pLock->setChecked(JsonToBool(JsonFindMember(O, "lock")));
    const bool bLocked = pLock && pLock->isChecked();

    bool bModeChanged = false;
    if (CMultiChoiceWidget* pModes = At(m_InputModes, i)) {
        if (JsonHasMember(O, "inputMode")) {
            const int iMode = JsonReadInt32(JsonFindMember(O, "inputMode"));
            if (m_CurrentInputModes.value(i, -1) == -1 || m_CurrentInputModes.value(i) != iMode) {
                if (i < m_CurrentInputModes.size())
                    m_CurrentInputModes[i] = iMode;
                pModes->SetValue(iMode, true);
                bModeChanged = true;
            }
        }
        pModes->setEnabled(!bLocked && !m_bInputModeReadOnly);
    }
    // A channel without a mode chooser has no mode to tie 48 V and pad/lift
    // to: they follow the lock alone, as in mic mode.
    const bool bMic = !At(m_InputModes, i) || m_CurrentInputModes.value(i, -1) == 0;

    if (CGainWidget* pGain = At(m_Gains, i)) {
        const char* pszKey = GainKey(m_CurrentInputModes.value(i, -1));
        bool bFound = false;
        int iValue = 0;
        if (*pszKey && JsonHasMember(O, pszKey)) {
            bFound = true;
            iValue = JsonReadInt32(JsonFindMember(O, pszKey));
        }
        if (bModeChanged || bFound) {
            pGain->SetText(GainText(iValue), 1.0f);
            pGain->SetPosition(static_cast<float>(iValue) / static_cast<float>(kGainMax));
        }
        pGain->setEnabled(!bLocked);
    }

    if (CPushButton_int* p48V = At(m_48VButtons, i)) {
        if (JsonHasMember(O, "m48V"))
            p48V->setChecked(JsonToBool(JsonFindMember(O, "m48V")));
        p48V->setEnabled(!bLocked && bMic && !m_b48VReadOnly);
    }

    if (CMultiChoiceWidget* pPadLift = At(m_PadLifts, i)) {
        if (JsonHasMember(O, "pad")) {
            const bool bPad = JsonToBool(JsonFindMember(O, "pad"));
            int iValue = bPad ? 2 : 1;
            if (JsonHasMember(O, "lift")) {
                const bool bLift = JsonToBool(JsonFindMember(O, "lift"));
                iValue = bPad == bLift ? 1 : (bLift ? 0 : 2);
            }
            pPadLift->SetValue(iValue, true);
        }
        pPadLift->setEnabled(!bLocked && bMic && !m_bPadLiftReadOnly);
    }

    const std::pair<const QVector<CPushButton_int*>*, const char*> toggles[] = {
        {&m_PhaseButtons, "phase"}, {&m_LowCutButtons, "lowCut"}, {&m_CutButtons, "cut"}};
    for (const auto& [pList, pszKey] : toggles) {
        CPushButton_int* pButton = At(*pList, i);
        if (!pButton)
            continue;
        if (JsonHasMember(O, pszKey))
            pButton->setChecked(JsonToBool(JsonFindMember(O, pszKey)));
        pButton->setEnabled(!bLocked);
    }
}

// ---------------------------------------------------------------- changes

void CQuarna_AnalogInWidget::onSet(const JsonDocument& document)
{
    const JsonMember* pPath = JsonLocateMember(document, "path");
    const JsonMember* pValue = JsonLocateMember(document, "value");
    if (!pPath || !pValue || !pPath->value.IsString())
        return;
    const std::string_view P = JsonReadString(pPath->value);
    const JsonValue* V = &pValue->value;
    const std::string strRoot = GetRootPath();

    if (const JsonValue* pConfiguration = JsonPathFind(P, V, "$.ios[0].configuration")) {
        if (pConfiguration->IsObject() && JsonHasMember(*pConfiguration, "sampleRate")) {
            const int iRate = JsonReadInt32(JsonFindMember(*pConfiguration, "sampleRate"));
            if (m_iSampleRate != -1 && m_iSampleRate != iRate) {
                emit signalReload();
                return;
            }
            m_iSampleRate = iRate;
        }
    }

    if (!m_bBuilt) {
        if (const JsonValue* pCapabilities = JsonPathFind(P, V, strRoot + ".custom.ins.capabilities.channel")) {
            const JsonValue* pMixer = JsonPathFind(P, V, "$._oem_ui_process_engine.music.mixer");
            m_bLabelRow = pMixer != nullptr;
            BuildControls(*pCapabilities);
            if (pMixer)
                UpdateStripLabels(*pMixer);
            m_bBuilt = true;
        }
    }

    if (const JsonValue* pModule = JsonPathFind(P, V, strRoot))
        UpdateNames(*pModule);

    if (const JsonValue* pChannels = JsonPathFind(P, V, strRoot + ".custom.ins.channels")) {
        if (pChannels->IsArray()) {
            for (int i = 0; i < m_iChannelCount; ++i) {
                const auto uIndex = static_cast<rapidjson::SizeType>(m_iFirstChannel + i);
                if (m_iFirstChannel + i < 0 || uIndex >= pChannels->Size())
                    break;
                UpdateChannel(i, (*pChannels)[uIndex]);
            }
        }
    }

    // The device reports an element write at the element's own path, which
    // lies below the array the lookups above watch.
    if (const int iIndex = ElementIndex(P, strRoot + ".custom.ins.channels["); iIndex >= 0) {
        if (iIndex >= m_iFirstChannel && iIndex < m_iFirstChannel + m_iChannelCount)
            UpdateChannel(iIndex - m_iFirstChannel, *V);
    }
    if (const int iIndex = ElementIndex(P, strRoot + ".inputs_name["); iIndex >= 0 && V->IsString()) {
        const int i = iIndex - m_iFirstChannel;
        const std::string_view name = JsonReadString(*V);
        if (i >= 0 && i < m_iChannelCount && i < m_NameButtons.size() && !name.empty())
            m_NameButtons.at(i)->setText(ScreenBounds::ShownName(name));
    }

    if (const JsonValue* pLinks = JsonPathFind(P, V, kLinkPagePath)) {
        const std::string strKey = LinkKey();
        if (m_pLinkButton && pLinks->IsObject() && JsonHasMember(*pLinks, strKey))
            m_pLinkButton->setChecked(JsonToBool(JsonFindMember(*pLinks, strKey)));
    }

    if (auto* pSide = GetSideWidget()) {
        bool bChanged = false;
        pSide->Update(document, bChanged);
    }

    UpdateEncoderHighlight(document);

    if (const JsonValue* pVuMeter = JsonPathFind(P, V, std::string(kMetersModulePath) + ".vumeter"))
        ApplyMeterSettings(*pVuMeter);
}

void CQuarna_AnalogInWidget::UpdateNames(const JsonValue& module)
{
    if (!module.IsObject() || !JsonHasMember(module, "inputs_name"))
        return;
    const JsonValue& names = JsonFindMember(module, "inputs_name");
    if (!names.IsArray())
        return;
    const QString qsModule =
        JsonHasMember(module, "name") ? ScreenBounds::ShownName(JsonFindMember(module, "name")) : QString();
    for (int i = 0; i < m_iChannelCount && i < m_NameButtons.size(); ++i) {
        const auto uIndex = static_cast<rapidjson::SizeType>(m_iFirstChannel + i);
        if (m_iFirstChannel + i < 0 || uIndex >= names.Size())
            break;
        const std::string_view name = JsonReadString(names[uIndex]);
        if (!name.empty()) {
            m_NameButtons.at(i)->setText(ScreenBounds::ShownName(name));
        } else if (JsonHasMember(module, "name")) {
            if (m_iChannelCount == 1)
                m_NameButtons.at(i)->setText(qsModule);
            else
                m_NameButtons.at(i)->setText(qsModule + QStringLiteral(": ") +
                                             (m_iFirstChannel + i == 0 ? tr("Left") : tr("Right")));
        }
    }
}

void CQuarna_AnalogInWidget::UpdateEncoderHighlight(const JsonDocument& document)
{
    for (int i = 0; i < m_Gains.size(); ++i) {
        bool bControlled = false;
        if (CRotaryConfig::IsControlled(document, ChannelPath(i), GainKey(m_CurrentInputModes.value(i, -1)),
                                        bControlled)) {
            m_Gains.at(i)->SetChecked(bControlled);
            m_Gains.at(i)->update();
        }
    }
}

void CQuarna_AnalogInWidget::ApplyMeterSettings(const JsonValue& vumeter)
{
    if (!vumeter.IsObject())
        return;
    const char* pszHot = m_iSampleRate == kDxdSampleRate ? "level_dxddsd_hot" : "level_hot";
    const bool bHot = JsonHasMember(vumeter, pszHot);
    const bool bAlignment = JsonHasMember(vumeter, "level_alignment");
    const bool bDecay = JsonHasMember(vumeter, "update_period") && JsonHasMember(vumeter, "decay_integration_time");
    // Peak hold shows the hold LEDs and picks which clip bits count.
    const bool bPeakHold = JsonHasMember(vumeter, "peak_hold");
    if (bPeakHold)
        m_bPeakHold = JsonToBool(JsonFindMember(vumeter, "peak_hold"));
    for (CMeterSegmentWidget* pMeter : m_Meters) {
        if (bPeakHold)
            pMeter->SetHoldShown(m_bPeakHold);
        if (bHot)
            pMeter->SetHotLevel(UI_Components::DbFromDouble(JsonReadDouble(JsonFindMember(vumeter, pszHot))));
        if (bAlignment)
            pMeter->SetAlignmentLevel(
                UI_Components::DbFromDouble(JsonReadDouble(JsonFindMember(vumeter, "level_alignment"))));
        if (bDecay)
            pMeter->SetDecay(JsonReadUint32(JsonFindMember(vumeter, "update_period")),
                             JsonReadUint32(JsonFindMember(vumeter, "decay_integration_time")));
    }
}

// ---------------------------------------------------------------- meters

void CQuarna_AnalogInWidget::onMeters(const JsonDocument& document)
{
    const std::string path = std::string(kMetersModulePath) + ".state" + PathWithIdFilter("._modules", GetModuleId());
    const JsonValue* pState = FindInDocument(document, path);
    if (pState && JsonHasMember(*pState, "meters")) {
        const JsonValue& meters = JsonFindMember(*pState, "meters");
        if (JsonHasMember(meters, "ins"))
            ApplyMeterState(JsonFindMember(meters, "ins"));
    }
    if (auto* pSide = GetSideWidget())
        pSide->UpdateMeters(document);
}

void CQuarna_AnalogInWidget::ApplyMeterState(const JsonValue& M)
{
    if (!M.IsObject())
        return;
    const auto forEach = [this](const JsonValue& list, auto apply) {
        if (!list.IsArray())
            return;
        for (int j = 0; j < m_iChannelCount && j < m_Meters.size(); ++j) {
            const auto uIndex = static_cast<rapidjson::SizeType>(m_iFirstChannel + j);
            if (m_iFirstChannel + j < 0 || uIndex >= list.Size())
                break;
            apply(m_Meters.at(j), list[uIndex]);
        }
    };
    const char* pszClips = m_bPeakHold ? "ov_clips_hold" : "ov_clips";
    if (JsonHasMember(M, pszClips)) {
        forEach(JsonFindMember(M, pszClips), [](CMeterSegmentWidget* pMeter, const JsonValue& entry) {
            const int iBits = JsonReadInt32(entry);
            pMeter->SetOverload((iBits & 1) != 0);
            pMeter->SetClip((iBits & 2) != 0);
            pMeter->update();
        });
    }
    if (JsonHasMember(M, "levels")) {
        forEach(JsonFindMember(M, "levels"), [](CMeterSegmentWidget* pMeter, const JsonValue& entry) {
            pMeter->SetLevel(UI_Components::LevelToDb(JsonReadUint32(entry)));
        });
    }
    if (JsonHasMember(M, "levels_hold")) {
        forEach(JsonFindMember(M, "levels_hold"), [](CMeterSegmentWidget* pMeter, const JsonValue& entry) {
            pMeter->SetHoldLevel(UI_Components::LevelToDb(JsonReadUint32(entry)));
        });
    }
}

void CQuarna_AnalogInWidget::onMonitoringMeters(const JsonDocument& document)
{
    if (auto* pSide = GetSideWidget())
        pSide->UpdateMonitoringMeters(document);
}

// ---------------------------------------------------------------- writes

void CQuarna_AnalogInWidget::WriteChannel(int iChannel, const char* pszKey, bool bValue)
{
    SetValue_AbsolutePath(ChannelPath(iChannel), pszKey, bValue, true);
}

void CQuarna_AnalogInWidget::WriteChannel(int iChannel, const char* pszKey, int iValue)
{
    SetValue_AbsolutePath(ChannelPath(iChannel), pszKey, iValue, true);
}

void CQuarna_AnalogInWidget::RepeatButton(bool bRepeating, int iChannel, bool bChecked,
                                          const QVector<CPushButton_int*>& buttons,
                                          void (CQuarna_AnalogInWidget::*setter)(bool, int, bool))
{
    if (bRepeating || !IsLinked())
        return;
    for (int i = 0; i < buttons.size(); ++i) {
        if (i != iChannel && buttons.at(i)->isChecked() != bChecked)
            (this->*setter)(true, i, bChecked);
    }
}

void CQuarna_AnalogInWidget::SetInputMode(bool bRepeating, int iChannel, int iValue)
{
    WriteChannel(iChannel, "inputMode", iValue);
    if (!bRepeating && IsLinked()) {
        for (int i = 0; i < m_InputModes.size(); ++i) {
            if (i != iChannel && m_InputModes.at(i)->GetItemValue() != iValue)
                SetInputMode(true, i, iValue);
        }
    }
    slotGainClicked(iChannel, false, false);
}

void CQuarna_AnalogInWidget::Set48V(bool bRepeating, int iChannel, bool bChecked)
{
    WriteChannel(iChannel, "m48V", bChecked);
    RepeatButton(bRepeating, iChannel, bChecked, m_48VButtons, &CQuarna_AnalogInWidget::Set48V);
}

void CQuarna_AnalogInWidget::SetPadLift(bool bRepeating, int iChannel, int iValue)
{
    JsonDocument value(rapidjson::kObjectType);
    JsonAddBoolMember(value, kPadLiftKeys[0], iValue == 0, value.GetAllocator());
    JsonAddBoolMember(value, kPadLiftKeys[1], iValue == 2, value.GetAllocator());
    SetValue_AbsolutePath(ChannelPath(iChannel), value, true);
    if (!bRepeating && IsLinked()) {
        for (int i = 0; i < m_PadLifts.size(); ++i) {
            if (i != iChannel && m_PadLifts.at(i)->GetItemValue() != iValue)
                SetPadLift(true, i, iValue);
        }
    }
}

void CQuarna_AnalogInWidget::SetPhase(bool bRepeating, int iChannel, bool bChecked)
{
    WriteChannel(iChannel, "phase", bChecked);
    RepeatButton(bRepeating, iChannel, bChecked, m_PhaseButtons, &CQuarna_AnalogInWidget::SetPhase);
}

void CQuarna_AnalogInWidget::Set80Hz(bool bRepeating, int iChannel, bool bChecked)
{
    WriteChannel(iChannel, "lowCut", bChecked);
    RepeatButton(bRepeating, iChannel, bChecked, m_LowCutButtons, &CQuarna_AnalogInWidget::Set80Hz);
}

void CQuarna_AnalogInWidget::SetLock(bool bRepeating, int iChannel, bool bChecked)
{
    WriteChannel(iChannel, "lock", bChecked);
    RepeatButton(bRepeating, iChannel, bChecked, m_LockButtons, &CQuarna_AnalogInWidget::SetLock);
    if (bChecked)
        slotGainClicked(iChannel, false, false);
}

void CQuarna_AnalogInWidget::SetCut(bool bRepeating, int iChannel, bool bChecked)
{
    WriteChannel(iChannel, "cut", bChecked);
    RepeatButton(bRepeating, iChannel, bChecked, m_CutButtons, &CQuarna_AnalogInWidget::SetCut);
}

void CQuarna_AnalogInWidget::slotInputMode(int iChannel, int iValue)
{
    SetInputMode(false, iChannel, iValue);
}

void CQuarna_AnalogInWidget::slot48V(int iChannel, bool bChecked)
{
    Set48V(false, iChannel, bChecked);
}

void CQuarna_AnalogInWidget::slotPadLift(int iChannel, int iValue)
{
    SetPadLift(false, iChannel, iValue);
}

void CQuarna_AnalogInWidget::slotPhase(int iChannel, bool bChecked)
{
    SetPhase(false, iChannel, bChecked);
}

void CQuarna_AnalogInWidget::slot80Hz(int iChannel, bool bChecked)
{
    Set80Hz(false, iChannel, bChecked);
}

void CQuarna_AnalogInWidget::slotLock(int iChannel, bool bChecked)
{
    SetLock(false, iChannel, bChecked);
}

void CQuarna_AnalogInWidget::slotCut(int iChannel, bool bChecked)
{
    SetCut(false, iChannel, bChecked);
}

void CQuarna_AnalogInWidget::slotGainClicked(int iChannel, bool bChecked, bool)
{
    SharedJsonDocument ptrjsConfig;
    if (bChecked) {
        std::vector<CControlValueInfo> values;
        const auto add = [&](int k) {
            values.emplace_back(ChannelPath(k), GainKey(m_CurrentInputModes.value(k, -1)), 0, kGainMax, 5, 0, 0,
                                false, 1.0);
        };
        if (IsLinked()) {
            for (int k = 0; k < m_Gains.size(); ++k)
                add(k);
        } else {
            add(iChannel);
        }
        ptrjsConfig = CRotaryConfig::MakeConfig(kRotaryAlternateSticky, 0, values, CRotaryConfig::kOverlayOff,
                                                std::string(), 10, "%-2.1f dB");
    } else {
        ptrjsConfig = CRotaryConfig::MakeModeConfig(kRotaryRelease);
    }
    Configure_RotaryButton(ptrjsConfig);
}

void CQuarna_AnalogInWidget::slotLink(bool bChecked)
{
    if (bChecked) {
        // Channel 0's settings go to channel 0 and, the link being on, to
        // the other channel; 48 V and the gain stay each channel's own.
        if (CMultiChoiceWidget* pModes = At(m_InputModes, 0))
            slotInputMode(0, pModes->GetItemValue());
        if (CMultiChoiceWidget* pPadLift = At(m_PadLifts, 0))
            slotPadLift(0, pPadLift->GetItemValue());
        if (CPushButton_int* pButton = At(m_PhaseButtons, 0))
            slotPhase(0, pButton->isChecked());
        if (CPushButton_int* pButton = At(m_LowCutButtons, 0))
            slot80Hz(0, pButton->isChecked());
        if (CPushButton_int* pButton = At(m_CutButtons, 0))
            slotCut(0, pButton->isChecked());
        if (CPushButton_int* pButton = At(m_LockButtons, 0))
            slotLock(0, pButton->isChecked());
    } else {
        for (int i = 0; i < m_Gains.size(); ++i)
            slotGainClicked(i, false, false);
    }
    SetValue_AbsolutePath(kLinkPagePath, LinkKey(), bChecked, true);
}

void CQuarna_AnalogInWidget::slotLabel(int iChannel)
{
    CPushButton_int* pName = At(m_NameButtons, iChannel);
    if (!pName)
        return;
    setEnabled(false);
    QString qsText = pName->text();
    // Everything the program does while the keyboard is up runs inside its
    // loop: the pager holds back a rebuild or a page change until the loop
    // has ended, but the whole screen may still go (the device going away),
    // and this page with it.
    const QPointer<CQuarna_AnalogInWidget> self(this);
    ++m_nLocalLoops;
    const bool bConfirmed = UI_Components::CVirtualKeyboardWidget::EditText(qsText, parentWidget(), QRect(), -1, this);
    if (!self)
        return;
    --m_nLocalLoops;
    if (bConfirmed) {
        // The text is copied into the change's own document; should that
        // fail, nothing is written rather than a null that would erase the
        // channel's name.
        const std::string strPath = GetRootPath() + ".inputs_name[" + std::to_string(m_iFirstChannel + iChannel) + "]";
        if (!SetValue_AbsolutePath(strPath, std::string(), qsText.toStdString(), true))
            TRACE(3, "unable to write the name of input %d of module %d\n", m_iFirstChannel + iChannel,
                  GetModuleId());
    }
    setEnabled(true);
    if (m_nLocalLoops == 0)
        emit signalLocalLoopsEnded();
}

void CQuarna_AnalogInWidget::slotResetHold(int iChannel)
{
    TRACE(6, "Reset channel %i\n", iChannel);
    JsonDocument value(rapidjson::kObjectType);
    MemoryPoolAllocator& allocator = value.GetAllocator();
    JsonAddIntMember(value, "module_id", GetModuleId(), allocator);
    JsonValue ins(rapidjson::kArrayType);
    if (IsLinked()) {
        for (int j = 0; j < m_Meters.size(); ++j)
            ins.PushBack(m_iFirstChannel + j, allocator);
    } else {
        ins.PushBack(m_iFirstChannel + iChannel, allocator);
    }
    value.AddMember(rapidjson::StringRef("ins"), ins, allocator);
    SetValue_AbsolutePath(std::string(kMetersModulePath) + ".actions.meter_reset_modules_holds", value, true);
}

void CQuarna_AnalogInWidget::slotSetValue_AbsolutePath(std::string strPath, JsonValue& jsValue)
{
    SetValue_AbsolutePath(strPath, jsValue, true);
}

// ---------------------------------------------------------------- events

bool CQuarna_AnalogInWidget::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Gesture) {
        auto* pGestureEvent = static_cast<QGestureEvent*>(pEvent);
        qDebug() << "gestureEvent():" << pGestureEvent;
        if (auto* pSwipe = static_cast<QSwipeGesture*>(pGestureEvent->gesture(Qt::SwipeGesture))) {
            if (pSwipe->state() == Qt::GestureFinished) {
                if (pSwipe->horizontalDirection() == QSwipeGesture::Left ||
                    pSwipe->verticalDirection() == QSwipeGesture::Up)
                    qDebug() << "swipeTriggered(): swipe to previous";
                else
                    qDebug() << "swipeTriggered(): swipe to next";
                update();
            }
        }
        return true;
    }
    return CWidgetBase::event(pEvent);
}

void CQuarna_AnalogInWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = CQuarna_Properties::Instance()->BackgroundColor();
    painter.fillRect(rect(), background);
    painter.end();
    if (m_Meters.isEmpty())
        return;
    QRect scale(310, kMeterTop, 40, height() - kMeterTop);
    if (m_iSampleRate == kDxdSampleRate)
        scale.adjust(0, -kDxdExtension, 0, kDxdExtension);
    m_Meters.first()->PaintScale(this, scale, background, true, m_Meters.size() > 1);
}

} // namespace Navigator
