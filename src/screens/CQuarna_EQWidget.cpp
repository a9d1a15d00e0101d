#include "CQuarna_EQWidget.h"

#include "screens/FxScreenStyle.h"

#include "engine/CControlValueInfo.h"
#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/TraceLog.h"
#include "shell/ScreenBounds.h"
#include "widgets/CGainWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CSettingsMessageBox.h"
#include "widgets/PositionLaws.h"
#include "widgets/QVXSwipeGesture.h"

#include <QGestureEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Navigator {

namespace {

constexpr QRgb kPalette[CQuarna_EQWidget::kPaletteSize] = {
    qRgb(243, 147, 8),  qRgb(144, 195, 74), qRgb(37, 145, 237), qRgb(157, 44, 175),
    qRgb(241, 74, 66),  qRgb(255, 231, 62), qRgb(11, 184, 198), qRgb(103, 62, 184),
    qRgb(254, 192, 16), qRgb(88, 177, 84),  qRgb(64, 88, 186),  qRgb(213, 27, 96),
};
constexpr QRgb kReservedColour = qRgb(128, 128, 128);

constexpr int kStripHeight = 20;
constexpr int kLabelRowHeight = 36;
constexpr int kControlsHeight = 99;
constexpr int kKnobSize = 95;
constexpr int kPanelColumnWidth = 613;
constexpr int kFullWidth = 709;

// One knob's encoder value and what its long press writes.
struct KnobValue {
    const char* pszName;
    double min;
    double max;
    double step;
    double defaultValue;
    double off;
    bool bDeadZone;
    double multiplier;
    int iValueType;
    const char* pszTitle;
};

const KnobValue kKnobValues[CQuarna_EQWidget::kKnobCount] = {
    {"type", 0, 4, 0.1, 3, 3, false, 1, 0, "Type"},
    {"freq", 20, 20000, 1, 1000, 1000, false, 1.0293022366434921 /* 2^(1/24) */, 1, "Freq"},
    {"gain", -24, 24, 0.1, 0, 0, true, 1, 1, "Gain"},
    {"Q", 1, 100, 1, 10, 10, true, 1.0594630943592953 /* 2^(1/12) */, 1, "Q Factor"},
};
const KnobValue kTrimValue = {"trim", -120, 120, 1, 0, 0, true, 1, 0, "Gain"};

// The band-level part of a notification path: "<index>]" then nothing or
// ".<member>".
const QRegularExpression& BandPathPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]+)\\](?:\\.([^.\\[\\]]+))?$"));
    return pattern;
}

SharedJsonDocument& Clipboard()
{
    static SharedJsonDocument ptrClipboard;
    return ptrClipboard;
}

QString Superscripts(std::initializer_list<char16_t> chars)
{
    QString text;
    for (char16_t c : chars)
        text.append(QChar(c));
    return text;
}

} // namespace

CQuarna_EQWidget::CQuarna_EQWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CFxHostScreen(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent),
      CParamBase(this, QString(), QString(), QStringLiteral("Eq"), QString(), true)
{
    m_RowBackground = Themed(qRgb(0x22, 0x22, 0x22));
    m_TextColour = Themed(qRgb(192, 192, 192));
    m_SumColour = Themed(qRgb(192, 192, 192));
    m_ScreenBackground = Themed(qRgb(0x0A, 0x0A, 0x0A));
    m_GridColour = Themed(qRgb(32, 32, 32));
    m_LabelFont = QFont(QStringLiteral("Arial"));
    m_LabelFont.setPixelSize(18);
    m_ValueFont = QFont(QStringLiteral("Arial"));
    m_ValueFont.setPixelSize(24);
    m_ValueFont.setBold(true);
    m_GridFrequencies = {32, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

    m_SwipeType = GrabSwipeGesture(this);
    SetupForm("Quarna_Eq", QSize(400, 300));
}

CQuarna_EQWidget::~CQuarna_EQWidget() = default;

QColor CQuarna_EQWidget::Themed(QRgb rgb) const
{
    return GetJumpArgs().m_bDarkColours ? QColor(rgb) : QColor(rgb ^ 0xFFFFFFu);
}

QString CQuarna_EQWidget::PanelStyle() const
{
    return FxPanelStyleSheet(m_RowBackground, m_TextColour);
}

void CQuarna_EQWidget::setValue(const JsonValue&) {}

void CQuarna_EQWidget::click() {}

void CQuarna_EQWidget::ResetBandClipboard()
{
    Clipboard().reset();
}

QVector<QColor> CQuarna_EQWidget::BandColours(const std::vector<EQBandState>& bands)
{
    QVector<QColor> colours;
    colours.reserve(static_cast<int>(bands.size()));
    int iNext = 0;
    for (const EQBandState& band : bands) {
        if (band.reserved) {
            colours.append(QColor(kReservedColour));
        } else {
            colours.append(QColor(kPalette[iNext % kPaletteSize]));
            ++iNext;
        }
    }
    return colours;
}

unsigned CQuarna_EQWidget::ReservedCount() const
{
    return static_cast<unsigned>(
        std::count_if(m_Bands.begin(), m_Bands.end(), [](const EQBandState& band) { return band.reserved; }));
}

bool CQuarna_EQWidget::AllReserved() const
{
    return ReservedCount() == m_Bands.size();
}

void CQuarna_EQWidget::Build(const JsonDocument& document)
{
    struct KnobLook {
        int iMin;
        int iMax;
        int iStep;
        const char* pszText;
        int iArcMode;
        void (CQuarna_EQWidget::*slot)(int, bool, bool);
    };
    const KnobLook looks[kKnobCount] = {
        {0, 1, 1, "T", 1, &CQuarna_EQWidget::slotTypeClicked},
        {200, 200000, 10, "F", 0, &CQuarna_EQWidget::slotFreqClicked},
        {-240, 240, 10, "G", 2, &CQuarna_EQWidget::slotGainClicked},
        {0, 1, 1, "Q", 3, &CQuarna_EQWidget::slotQFacClicked},
    };
    for (int i = 0; i < kKnobCount; ++i) {
        const KnobLook& look = looks[i];
        auto* pKnob = new UI_Components::CGainWidget(0, -1, look.iMin, look.iMax, look.iStep, QStringLiteral("%-2.1f"),
                                                     this, GetJumpArgs().m_bDarkColours, false);
        pKnob->setEnabled(false);
        pKnob->SetText(QString::fromLatin1(look.pszText), 1.0f);
        pKnob->SetArcMode(look.iArcMode);
        // The knob's own user id stays 0: the selected band travels with the
        // click instead, so that a knob always acts on the band now shown.
        connect(pKnob, &UI_Components::CGainWidget::signalClicked, this,
                [this, slot = look.slot](int, bool bChecked, bool bLong) {
                    (this->*slot)(m_iSelected, bChecked, bLong);
                });
        pKnob->show();
        m_Knobs[static_cast<std::size_t>(i)] = pKnob;
    }

    m_pBypass = new UI_Components::CPushButton_int(0, this, 0);
    m_pBypass->setText(QStringLiteral("All"));
    m_pBypass->setCheckable(true);
    m_pBypass->setStyleSheet(PanelStyle());
    connect(m_pBypass, qOverload<int, bool>(&UI_Components::CPushButton_int::signalClicked), this,
            &CQuarna_EQWidget::slotBypass);
    m_pBypass->show();

    CreatePanels(document, PanelStyle(), m_RowBackground, m_TextColour);
    if (GetLeftPanel())
        emit signalEqCurvePosUpdate(m_rCurve);
    for (CFxSidePanel* pPanel : {GetLeftPanel(), GetRightPanel()})
        if (pPanel)
            pPanel->show();

    m_bBuilt = true;
    Layout();
    UpdateControls();
}

void CQuarna_EQWidget::Layout()
{
    const int h = height();
    const int curveHeight = h - kStripHeight - kLabelRowHeight - kControlsHeight - 3;
    CFxSidePanel* pRight = GetRightPanel();
    const bool bFullPanel = pRight && pRight->minimumHeight() >= 100;
    const int width = bFullPanel ? kPanelColumnWidth : kFullWidth;

    m_rFreqStrip.setWidth(width);
    m_rCurve.setWidth(width);
    m_rCurve.setHeight(curveHeight);
    m_rLabels = QRect(m_rCurve.left(), m_rCurve.top() + curveHeight + 1, width, kLabelRowHeight);
    m_rControls = QRect(m_rControls.left(), m_rLabels.top() + kLabelRowHeight + 1, m_rControls.width(), kControlsHeight);
    m_iZeroLine = m_rCurve.top() + curveHeight / 2;
    emit signalEqCurvePosUpdate(m_rCurve);

    const int k = static_cast<int>(m_rControls.height() * 2.6);
    const int step = (m_rControls.width() - k) / 4;
    const int x0 = m_rControls.left() + (step - kKnobSize) / 2 + k / 2;
    for (int i = 0; i < kKnobCount; ++i)
        if (m_Knobs[static_cast<std::size_t>(i)])
            m_Knobs[static_cast<std::size_t>(i)]->setGeometry(x0 + i * step, h - kKnobSize, kKnobSize, kKnobSize);

    if (pRight) {
        if (bFullPanel)
            pRight->setGeometry(704, 0, 96, h);
        else
            pRight->setGeometry(QRect(m_rControls.right() + 1 - m_rControls.height(), m_rControls.top(),
                                      m_rControls.height(), m_rControls.height())
                                    .adjusted(5, 5, -5, -5));
    }
    if (CFxSidePanel* pLeft = GetLeftPanel())
        pLeft->setGeometry(0, 0, 90, h);
    if (m_pBypass)
        m_pBypass->setGeometry(
            QRect(m_rControls.left(), m_rControls.top(), m_rControls.height(), m_rControls.height())
                .adjusted(5, 5, -5, -5));
}

void CQuarna_EQWidget::resizeEvent(QResizeEvent* pEvent)
{
    CFxHostScreen::resizeEvent(pEvent);
    if (m_bBuilt)
        Layout();
}

void CQuarna_EQWidget::onSet(const JsonDocument& document)
{
    if (!m_bBuilt)
        Build(document);
    if (!document.IsObject())
        return;
    const auto itPath = document.FindMember("path");
    const auto itValue = document.FindMember("value");
    if (itPath == document.MemberEnd() || !itPath->value.IsString() || itValue == document.MemberEnd())
        return;
    const std::string_view path(itPath->value.GetString(), itPath->value.GetStringLength());
    const std::string& base = GetBlockPath();
    const std::string wanted = base + ".eq_bands";
    if (const JsonValue* pBands = JsonPathFind(path, &itValue->value, wanted)) {
        if (pBands->IsArray())
            ApplyBandArray(*pBands);
        return;
    }
    std::string_view rest;
    if (!PathStartsWith(base, path, rest))
        ApplyBandChange(std::string(path), itValue->value);
}

void CQuarna_EQWidget::ApplyBandArray(const JsonValue& bands)
{
    // Far more than the device's blocks hold and the curve area can tell
    // apart, few enough that computing and painting their curves stays quick.
    const unsigned n = ScreenBounds::Taken(bands, ScreenBounds::kMaxBands, "EQ bands");
    const bool bCountChanged = n != m_uBandCount;
    if (bCountChanged) {
        m_Bands.resize(n);
        m_uBandCount = n;
    }
    bool bDirty = false;
    for (unsigned i = 0; i < n; ++i) {
        EQBandState& band = m_Bands[i];
        if (bCountChanged)
            band.dirty = true;
        band.ReadJson(bands[i]);
        bDirty |= band.dirty;
    }
    if (bCountChanged) {
        m_BandColours = BandColours(m_Bands);
        const unsigned r = ReservedCount();
        emit signalBandCountUpdate(n - r, r);
        SelectAfterCountChange();
        if (auto* pFreq = GetKnob(kKnobFreq))
            pFreq->SetChecked(true);
        slotFreqClicked(m_iSelected, true, false);
        UpdateControls();
        update();
    } else if (bDirty) {
        UpdateControls();
        update();
    }
}

void CQuarna_EQWidget::SelectAfterCountChange()
{
    const int n = static_cast<int>(m_uBandCount);
    const int r = static_cast<int>(ReservedCount());
    const bool bAllReserved = r == n;
    if (m_iSelected < 0 && n > 0)
        m_iSelected = bAllReserved ? 0 : r;
    else if (m_iSelected >= n)
        m_iSelected = n == 0 ? -1 : (bAllReserved ? 0 : r);
}

void CQuarna_EQWidget::ApplyBandChange(const std::string& strPath, const JsonValue& value)
{
    // Only this block's bands: another input's or bus's band of the same
    // number must not land here (and be written back by a later band-list
    // operation).
    const std::string prefix = GetBlockPath() + ".eq_bands[";
    if (strPath.compare(0, prefix.size(), prefix) != 0)
        return;
    const QRegularExpressionMatch match = BandPathPattern().match(QString::fromStdString(strPath.substr(prefix.size())));
    if (!match.hasMatch())
        return;
    // std::stoul reaches 64 bits here; a band number beyond 32 bits is as
    // malformed as the conversion failing, and the slot guard reports both.
    const unsigned long ulBand = std::stoul(match.captured(1).toStdString());
    if (ulBand > std::numeric_limits<std::uint32_t>::max())
        throw std::out_of_range("EQ band number out of range");
    if (ulBand >= m_uBandCount) {
        TRACE(3, "EQ id out of range\n");
        return;
    }
    EQBandState& band = m_Bands[ulBand];
    const QString member = match.captured(2);
    if (member.isEmpty()) {
        band.ReadJson(value);
    } else {
        // The engine may publish a single member deeper than the band.
        JsonDocument wrapped;
        wrapped.SetObject();
        const std::string name = member.toStdString();
        wrapped.AddMember(JsonValue(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), wrapped.GetAllocator()),
                          JsonValue(value, wrapped.GetAllocator()), wrapped.GetAllocator());
        band.ReadJson(wrapped);
    }
    if (band.dirty) {
        UpdateControls();
        update();
    }
}

void CQuarna_EQWidget::UpdateControls()
{
    if (!m_bBuilt)
        return;
    const bool bSelected = m_iSelected >= 0 && m_iSelected < static_cast<int>(m_Bands.size());
    const EQBandState* pBand = bSelected ? &m_Bands[static_cast<std::size_t>(m_iSelected)] : nullptr;
    const QColor c = bSelected ? m_BandColours.value(m_iSelected) : m_TextColour;
    const QColor b(static_cast<int>(c.red() * 0.5019608 + m_ScreenBackground.red() * 0.4980392),
                   static_cast<int>(c.green() * 0.5019608 + m_ScreenBackground.green() * 0.4980392),
                   static_cast<int>(c.blue() * 0.5019608 + m_ScreenBackground.blue() * 0.4980392), 255);

    for (UI_Components::CGainWidget* pKnob : m_Knobs) {
        pKnob->SetRingColor(c);
        pKnob->SetDotColor(b);
    }
    auto* pType = GetKnob(kKnobType);
    auto* pFreq = GetKnob(kKnobFreq);
    auto* pGain = GetKnob(kKnobGain);
    auto* pQ = GetKnob(kKnobQ);

    pType->SetPosition(UI_Components::UnitPosition(pBand ? static_cast<float>(pBand->type) * 0.25f : 0.5f));
    pType->setEnabled(pBand && !pBand->reserved);

    pFreq->SetPosition(UI_Components::UnitPosition(
        pBand ? UI_Components::LogAxisPosition(CEqResponseCurves::DisplayFreq(pBand->freq), 20.0f, 20000.0f) : 0.0f));
    pFreq->setEnabled(bSelected);

    if (pBand) {
        const bool bCut = pBand->type == kEqLowCut || pBand->type == kEqHighCut;
        pGain->SetPosition(UI_Components::UnitPosition(bCut ? 0.5f : (pBand->gain + 24.0f) / 48.0f));
        pGain->setEnabled(!bCut);
    } else {
        pGain->SetPosition(
            UI_Components::UnitPosition(m_bShowTrim ? (static_cast<float>(m_iTrim) + 120.0f) / 240.0f : 0.5f));
        pGain->setEnabled(m_bShowTrim);
    }

    const bool bPeak = pBand && pBand->type == kEqPeak;
    if (!pBand) {
        pQ->SetRingColor(QColor());
        pQ->SetDotColor(QColor());
    }
    pQ->SetPosition(UI_Components::UnitPosition(
        bPeak ? UI_Components::LogAxisPosition(CEqResponseCurves::DisplayQ(pBand->Q), 1.0f, 100.0f) : 0.5f));
    pQ->setEnabled(bPeak);

    // A knob in use follows the newly selected band on the encoder, once
    // its enabled state is known: a knob the band does not allow (T on a
    // reserved band, Q off a peak) gives the encoder back instead, or the
    // wheel would write a value the screen does not let the user edit. A
    // knob still held in a long press is left alone: its reset would
    // otherwise be written again by the echo of the reset itself.
    bool bRelease = false;
    for (int i = 0; i < kKnobCount; ++i) {
        UI_Components::CGainWidget* pKnob = m_Knobs[static_cast<std::size_t>(i)];
        if (!pKnob->IsChecked())
            continue;
        if (!pKnob->isEnabled()) {
            pKnob->SetChecked(false);
            bRelease = true;
        } else if (!pKnob->IsFineGain()) {
            KnobClicked(static_cast<EKnob>(i), m_iSelected, true, false);
        }
    }
    if (bRelease)
        Configure_RotaryButton(CRotaryConfig::MakeModeConfig(kRotaryRelease));

    const int r = static_cast<int>(ReservedCount());
    bool bChecked = false;
    if (!pBand) {
        m_pBypass->setText(QStringLiteral("All"));
        bChecked = std::all_of(m_Bands.begin(), m_Bands.end(), [](const EQBandState& band) { return band.bypass; });
    } else {
        m_pBypass->setText(m_iSelected < r ? QStringLiteral("BM") : QString::number(m_iSelected - r + 1));
        bChecked = pBand->bypass;
    }
    m_pBypass->setChecked(bChecked);
    m_pBypass->setStyleSheet(QStringLiteral("QPushButton {     border: 2px;\t  outline: none;      background-color:") +
                             m_RowBackground.name() + QStringLiteral(";\t  color:") +
                             (bChecked ? m_TextColour.name() : QStringLiteral("#000000")) +
                             QStringLiteral("; \tfont: 30px \"Arial\";\ttext-align: center;}QPushButton:pressed {     "
                                            "background-color:") +
                             m_RowBackground.name() +
                             QStringLiteral("; }QPushButton:checked {     background-color:") + b.name() +
                             QStringLiteral("; }"));
    for (UI_Components::CGainWidget* pKnob : m_Knobs)
        pKnob->update();
}

void CQuarna_EQWidget::KnobClicked(EKnob eKnob, int iEqId, bool bChecked, bool bLong)
{
    UI_Components::CGainWidget* pKnob = m_Knobs[static_cast<std::size_t>(eKnob)];
    if (bChecked && iEqId != -1 && m_bBuilt) {
        for (UI_Components::CGainWidget* pOther : m_Knobs)
            if (pOther != pKnob)
                pOther->SetChecked(false);
        const bool bExists = iEqId >= 0 && iEqId < static_cast<int>(m_Bands.size());
        if (bLong) {
            if (!bExists || m_Bands[static_cast<std::size_t>(iEqId)].reserved)
                return;
            JsonDocument reset;
            reset.SetObject();
            switch (eKnob) {
            case kKnobType:
                reset.AddMember("type", JsonValue(kEqPeak), reset.GetAllocator());
                break;
            case kKnobGain:
                reset.AddMember("gain", JsonValue(0.0), reset.GetAllocator());
                break;
            case kKnobQ:
                reset.AddMember("Q", JsonValue(10.0), reset.GetAllocator());
                break;
            default:
                return;
            }
            WriteBandMember(iEqId, reset);
            return;
        }
        const KnobValue& v = kKnobValues[eKnob];
        const std::string path = GetBlockPath() + ".eq_bands[" + std::to_string(iEqId) + "]";
        const std::vector<CControlValueInfo> values{CControlValueInfo(path, v.pszName, v.min, v.max, v.step,
                                                                      v.defaultValue, v.off, v.bDeadZone,
                                                                      v.multiplier)};
        Configure_RotaryButton(CRotaryConfig::MakeConfig(kRotaryAlternateSticky, v.iValueType, values,
                                                         CRotaryConfig::kOverlayOff, v.pszTitle, 1, "%-2.0f"));
        return;
    }
    if (eKnob == kKnobGain && bChecked && iEqId == -1 && m_bBuilt) {
        const KnobValue& v = kTrimValue;
        const std::vector<CControlValueInfo> values{CControlValueInfo(GetBlockPath(), v.pszName, v.min, v.max,
                                                                      v.step, v.defaultValue, v.off, v.bDeadZone,
                                                                      v.multiplier)};
        Configure_RotaryButton(CRotaryConfig::MakeConfig(kRotaryAlternateSticky, v.iValueType, values,
                                                         CRotaryConfig::kOverlayOff, v.pszTitle, 1, "%-2.0f"));
        return;
    }
    if (pKnob)
        pKnob->SetChecked(false);
    Configure_RotaryButton(CRotaryConfig::MakeModeConfig(kRotaryRelease));
}

void CQuarna_EQWidget::slotTypeClicked(int iEqId, bool bChecked, bool bLong)
{
    KnobClicked(kKnobType, iEqId, bChecked, bLong);
}

void CQuarna_EQWidget::slotGainClicked(int iEqId, bool bChecked, bool bLong)
{
    KnobClicked(kKnobGain, iEqId, bChecked, bLong);
}

void CQuarna_EQWidget::slotFreqClicked(int iEqId, bool bChecked, bool bLong)
{
    KnobClicked(kKnobFreq, iEqId, bChecked, bLong);
}

void CQuarna_EQWidget::slotQFacClicked(int iEqId, bool bChecked, bool bLong)
{
    KnobClicked(kKnobQ, iEqId, bChecked, bLong);
}

void CQuarna_EQWidget::AppendBand(JsonValue& array, const EQBandState& band, bool bReserved,
                                  MemoryPoolAllocator& allocator) const
{
    JsonValue object(rapidjson::kObjectType);
    object.AddMember("gain", JsonValue(static_cast<double>(band.gain)), allocator);
    object.AddMember("freq", JsonValue(static_cast<double>(band.freq)), allocator);
    object.AddMember("Q", JsonValue(static_cast<double>(band.Q)), allocator);
    object.AddMember("type", JsonValue(band.type), allocator);
    object.AddMember("bypass", JsonValue(band.bypass), allocator);
    if (bReserved)
        object.AddMember("reserved", JsonValue(band.reserved), allocator);
    array.PushBack(object, allocator);
}

void CQuarna_EQWidget::WriteBands(const JsonValue& bands)
{
    JsonDocument value;
    value.SetObject();
    value.AddMember("eq_bands", JsonValue(bands, value.GetAllocator()), value.GetAllocator());
    SetValue_AbsolutePath(GetBlockPath(), value, true);
}

void CQuarna_EQWidget::WriteBandMember(int iBand, const JsonValue& value)
{
    SetValue_AbsolutePath(GetBlockPath() + ".eq_bands[" + std::to_string(iBand) + "]", value, true);
}

void CQuarna_EQWidget::slotBypass(int, bool bChecked)
{
    JsonDocument document;
    MemoryPoolAllocator& allocator = document.GetAllocator();
    if (m_iSelected < 0 || m_iSelected >= static_cast<int>(m_Bands.size())) {
        document.SetArray();
        for (std::size_t i = 0; i < m_Bands.size(); ++i) {
            JsonValue band(rapidjson::kObjectType);
            band.AddMember("bypass", JsonValue(bChecked), allocator);
            document.PushBack(band, allocator);
        }
        WriteBands(document);
        return;
    }
    document.SetObject();
    document.AddMember("bypass", JsonValue(bChecked), allocator);
    WriteBandMember(m_iSelected, document);
}

void CQuarna_EQWidget::slotAddBands(unsigned)
{
    static const double kFirst[3] = {31.25 * std::sqrt(3.0), 31.25, 93.75};
    const double ratio = 3.0 * std::sqrt(3.0);
    JsonDocument bands;
    bands.SetArray();
    MemoryPoolAllocator& allocator = bands.GetAllocator();
    for (const EQBandState& band : m_Bands)
        AppendBand(bands, band, false, allocator);
    double f = kFirst[m_Bands.size() % 3];
    for (int k = 0; k < 4; ++k, f *= ratio) {
        JsonValue band(rapidjson::kObjectType);
        band.AddMember("gain", JsonValue(0.0), allocator);
        band.AddMember("freq", JsonValue(f), allocator);
        band.AddMember("Q", JsonValue(10.0), allocator);
        band.AddMember("type", JsonValue(static_cast<int>(kEqPeak)), allocator);
        band.AddMember("bypass", JsonValue(false), allocator);
        bands.PushBack(band, allocator);
    }
    WriteBands(bands);
}

void CQuarna_EQWidget::slotRemoveBands(unsigned)
{
    const int n = static_cast<int>(m_Bands.size());
    const int r = static_cast<int>(ReservedCount());
    const QString text = QStringLiteral("Do you confirm band %1 to %2 removal ?")
                             .arg(std::max(n - r - 3, 0))
                             .arg(std::max(n - r, 0));
    QPointer<CQuarna_EQWidget> pThis(this);
    const int answer = UI_Components::CSettingsMessageBox::MessageBox(text, QString(), this);
    if (!pThis || answer != QMessageBox::Yes)
        return;
    m_iSelected = -1;
    UpdateControls();
    // The first n - 4 bands; with fewer than four bands, none (never more
    // than are there).
    const int kept = std::max(static_cast<int>(m_Bands.size()) - 4, 0);
    JsonDocument bands;
    bands.SetArray();
    for (int i = 0; i < kept; ++i)
        AppendBand(bands, m_Bands[static_cast<std::size_t>(i)], false, bands.GetAllocator());
    WriteBands(bands);
}

void CQuarna_EQWidget::slotFlatAllBands()
{
    JsonDocument bands;
    bands.SetArray();
    MemoryPoolAllocator& allocator = bands.GetAllocator();
    for (const EQBandState& state : m_Bands) {
        JsonValue band(rapidjson::kObjectType);
        if (!state.reserved) {
            band.AddMember("gain", JsonValue(0.0), allocator);
            band.AddMember("type", JsonValue(static_cast<int>(kEqPeak)), allocator);
        }
        bands.PushBack(band, allocator);
    }
    WriteBands(bands);
}

void CQuarna_EQWidget::slotCopyBands()
{
    SharedJsonDocument& ptrClipboard = Clipboard();
    if (!ptrClipboard)
        ptrClipboard = NewJsonDocument();
    if (!ptrClipboard)
        return;
    JsonDocument& clipboard = *ptrClipboard;
    MemoryPoolAllocator& allocator = clipboard.GetAllocator();
    clipboard.SetObject();
    const std::string& base = GetBlockPath();
    clipboard.AddMember("path", JsonValue(base.c_str(), static_cast<rapidjson::SizeType>(base.size()), allocator),
                        allocator);
    JsonValue bands(rapidjson::kArrayType);
    for (const EQBandState& band : m_Bands)
        if (!band.reserved)
            AppendBand(bands, band, false, allocator);
    JsonValue value(rapidjson::kObjectType);
    value.AddMember("eq_bands", bands, allocator);
    clipboard.AddMember("value", value, allocator);
}

void CQuarna_EQWidget::slotPasteBands()
{
    const SharedJsonDocument& ptrClipboard = Clipboard();
    if (!ptrClipboard || !ptrClipboard->IsObject())
        return;
    const JsonValue* pCopied = JsonPathFind("$", ptrClipboard.get(), "$.value.eq_bands");
    JsonDocument bands;
    bands.SetArray();
    MemoryPoolAllocator& allocator = bands.GetAllocator();
    for (const EQBandState& band : m_Bands)
        if (band.reserved)
            AppendBand(bands, band, true, allocator);
    if (pCopied && pCopied->IsArray())
        for (const JsonValue& band : pCopied->GetArray())
            bands.PushBack(JsonValue(band, allocator), allocator);
    WriteBands(bands);
}

void CQuarna_EQWidget::slotShowTrimControl(bool bShow)
{
    CFxHostScreen::slotShowTrimControl(bShow);
    UpdateControls();
}

void CQuarna_EQWidget::slotTrimChange(int iTrim)
{
    m_iTrim = iTrim;
    UpdateControls();
    update(m_rLabels);
}

bool CQuarna_EQWidget::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Gesture) {
        auto* pGestures = static_cast<QGestureEvent*>(pEvent);
        auto* pSwipe = qobject_cast<UI_Components::QVXSwipeGesture*>(pGestures->gesture(m_SwipeType));
        if (pSwipe && pSwipe->state() == Qt::GestureFinished)
            m_bTapPending = false;
        if (pSwipe && pSwipe->state() == Qt::GestureFinished && m_uBandCount > 0) {
            const int n = static_cast<int>(m_uBandCount);
            const int direction = pSwipe->HorizontalDirection();
            if (direction == UI_Components::QVXSwipeGesture::Direction_Left)
                m_iSelected = m_iSelected < 0 ? 0 : (m_iSelected + 1) % n;
            else if (direction == UI_Components::QVXSwipeGesture::Direction_Right)
                m_iSelected = m_iSelected <= 0 ? n - 1 : m_iSelected - 1;
            UpdateControls();
            update();
        }
        return true;
    }
    switch (pEvent->type()) {
    case QEvent::TouchBegin: {
        // Taken here rather than as the mouse press Qt would make of it: a
        // touch left unaccepted gets no updates, and the swipe recognizer
        // needs them.
        // A touch on a knob, the bypass button or a panel reaches this
        // screen because they take no touches themselves; ignored, it comes
        // back to them as a mouse press.
        const auto* pTouch = static_cast<QTouchEvent*>(pEvent);
        const QPoint pos = pTouch->touchPoints().isEmpty() ? QPoint() : pTouch->touchPoints().first().pos().toPoint();
        QWidget* pChild = childAt(pos);
        if (pTouch->touchPoints().isEmpty() || (pChild && pChild != this)) {
            pEvent->ignore();
            return false;
        }
        pEvent->accept();
        // The selection waits for the end of the touch: a touch that the
        // recognizer finishes as a swipe steps from the band selected before
        // it, which a press on the curve would already have cleared.
        if (m_Bands.empty() || AllReserved()) {
            PressAt(pos);
        } else {
            m_bTapPending = true;
            m_TapPos = pos;
        }
        return true;
    }
    case QEvent::TouchUpdate:
        pEvent->accept();
        return true;
    case QEvent::TouchEnd:
        // The recognizer sees the end first and has delivered a finished
        // swipe by now.
        pEvent->accept();
        if (m_bTapPending) {
            m_bTapPending = false;
            PressAt(m_TapPos);
        }
        return true;
    case QEvent::TouchCancel:
        m_bTapPending = false;
        return CFxHostScreen::event(pEvent);
    default:
        return CFxHostScreen::event(pEvent);
    }
}

void CQuarna_EQWidget::mousePressEvent(QMouseEvent* pEvent)
{
    PressAt(pEvent->pos());
}

void CQuarna_EQWidget::PressAt(const QPoint& pos)
{
    if (m_Bands.empty() || AllReserved()) {
        emit signalInitRequest();
        return;
    }
    UpdateCurves();
    const int n = static_cast<int>(m_Bands.size());
    const int s0 = m_iSelected;
    int selected = s0 < 0 ? 0 : (s0 + 1) % n;
    const QPoint point(pos.x() - m_rCurve.left(), pos.y());
    const QVector<QRect>& handles = m_Curves.Handles();
    bool bFound = false;
    // From the band after the current one, so that repeated touches step
    // through overlapping handles.
    for (int i = 0; i < n && !bFound; ++i) {
        const int candidate = (selected + i) % n;
        if (handles.value(candidate).adjusted(-30, -30, 30, 30).contains(point)) {
            selected = candidate;
            bFound = true;
        }
    }
    if (!bFound)
        selected = pos.y() < m_rLabels.top() ? -1 : s0;
    if (selected != s0) {
        m_iSelected = selected;
        UpdateControls();
        update();
    }
}

void CQuarna_EQWidget::UpdateCurves()
{
    m_Curves.Update(m_Bands, m_rCurve.width(), m_rCurve.height(), m_iZeroLine);
}

QString CQuarna_EQWidget::ValueLabelText(EKnob eKnob) const
{
    const bool bSelected = m_iSelected >= 0 && m_iSelected < static_cast<int>(m_Bands.size());
    const EQBandState* pBand = bSelected ? &m_Bands[static_cast<std::size_t>(m_iSelected)] : nullptr;
    const UI_Components::CGainWidget* pKnob = GetKnob(eKnob);
    const bool bEnabled = pKnob && pKnob->isEnabled();
    const QString dashes = QStringLiteral("---");
    switch (eKnob) {
    case kKnobType:
        return pBand ? QString::fromLatin1(EQBandState::TypeLabel(pBand->type)) : dashes;
    case kKnobFreq:
        if (!bEnabled || !pBand)
            return dashes;
        if (pBand->freq < 1000.0f)
            return QString::number(static_cast<double>(pBand->freq), 'f', 0) + QLatin1Char(' ') +
                   Superscripts({0x1D34, 0x1DBB});
        return QString::number(static_cast<double>(pBand->freq) / 1000.0, 'f', 1) + QLatin1Char(' ') +
               Superscripts({0x1D4F, 0x1D34, 0x1DBB});
    case kKnobGain: {
        if (!bEnabled)
            return dashes;
        const double gain = pBand ? static_cast<double>(pBand->gain) : m_iTrim / 10.0;
        return QStringLiteral("%1 ").arg(gain, 0, 'f', 1) + Superscripts({0x1D48, 0x1D2E});
    }
    case kKnobQ:
        if (!bEnabled || !pBand)
            return dashes;
        return QString::number(static_cast<double>(pBand->Q), 'f', 1);
    default:
        return QString();
    }
}

void CQuarna_EQWidget::PaintValueLabels(QPainter& painter)
{
    painter.fillRect(m_rLabels, m_RowBackground);
    painter.setFont(m_ValueFont);
    painter.setPen(m_TextColour);
    const auto drawOver = [&](const QWidget* pControl, const QString& text) {
        QRect r(QPoint(0, 0), pControl->size());
        r.moveCenter(QPoint(pControl->geometry().center().x(), m_rLabels.top() + m_rLabels.height() / 2));
        painter.drawText(r, Qt::AlignCenter, text);
    };
    drawOver(m_pBypass, QStringLiteral("Bypass"));
    if (CFxSidePanel* pRight = GetRightPanel())
        if (pRight->minimumHeight() <= 99)
            drawOver(pRight, QStringLiteral("Menu"));
    for (int i = 0; i < kKnobCount; ++i)
        drawOver(m_Knobs[static_cast<std::size_t>(i)], ValueLabelText(static_cast<EKnob>(i)));
}

void CQuarna_EQWidget::paintEvent(QPaintEvent* pEvent)
{
    if (!m_bBuilt)
        return;
    UpdateCurves();
    QPainter painter(this);
    painter.fillRect(rect(), m_ScreenBackground);
    const QRegion& region = pEvent->region();

    if (region.intersects(m_rFreqStrip)) {
        painter.fillRect(m_rFreqStrip, m_RowBackground);
        painter.setFont(m_LabelFont);
        painter.setPen(QPen(m_TextColour, 1));
        for (float f : m_GridFrequencies) {
            const int fi = static_cast<int>(f);
            const QString text = fi >= 1000 ? QString::number(fi / 1000) + QLatin1Char('k') : QString::number(fi);
            const int x = m_rFreqStrip.left() +
                          static_cast<int>(m_rFreqStrip.width() * UI_Components::LogAxisPosition(f, 20.0f, 20000.0f) -
                                           25.0f);
            painter.drawText(QRect(x, 0, 50, m_rFreqStrip.height()), Qt::AlignCenter, text);
        }
    }
    if (region.intersects(m_rCurve)) {
        const CEqResponseCurves::Look look{m_GridColour, m_SumColour, m_GridFrequencies};
        m_Curves.Paint(painter, m_rCurve, m_iZeroLine, m_Bands, m_BandColours, m_iSelected, look);
    }
    if (region.intersects(m_rLabels))
        PaintValueLabels(painter);
}

} // namespace Navigator
