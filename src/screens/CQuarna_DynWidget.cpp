#include "screens/CQuarna_DynWidget.h"

#include "screens/FxScreenStyle.h"

#include "engine/CControlValueInfo.h"
#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonPath.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"
#include "widgets/CDynFaderWidget.h"
#include "widgets/CGainWidget.h"
#include "widgets/CMenuPopUpWidget.h"
#include "widgets/CMeterDeltaWidget.h"
#include "widgets/CMeterScalableWidget.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/MenuEntry.h"
#include "widgets/MeterLevels.h"
#include "widgets/PositionLaws.h"

#include <QGestureEvent>
#include <QPainter>

#include <algorithm>
#include <charconv>
#include <utility>

namespace Navigator {

namespace {

using UI_Components::CDynFaderWidget;
using UI_Components::CGainWidget;
using UI_Components::CMenuPopUpWidget;
using UI_Components::CMeterDeltaWidget;
using UI_Components::CMeterScalableWidget;
using UI_Components::CMeterSegmentWidget;
using UI_Components::CPushButton_int;
using UI_Components::LevelToDb;
using UI_Components::LogCurve;
using UI_Components::MenuEntry;
using UI_Components::UnitPosition;

constexpr const char* kKnobArcColor = "#FFC90E";
constexpr const char* kHeadingColor = "#FFC90E";
constexpr const char* kSubHeadingColor = "#A9A9A9";
constexpr const char* kDeltaMeterColor = "#FF0000";

constexpr int kDynMeterTop = 65;
constexpr int kMeterHeight = 303;
constexpr float kMeterHotLevel = -3.0f;

// The raised letters of the time units.
const QString kMilliseconds = QStringLiteral(" \u1D50\u02E2");
const QString kSeconds = QStringLiteral(" \u02E2");

// Button texts by processor.
const char* const kProcessorTexts[DynamicsBandState::kCount] = {"GATE", "EXPD", "COMP", "LIMIT"};

struct KnobConfig {
    const char* pszName;
    double step;
    double defaultValue;
    int iValueType;
    const char* pszTitle;
};

} // namespace

CQuarna_DynWidget::CQuarna_DynWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments, QWidget* parent)
    : CFxHostScreen(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
    , SettingsRows::CParamBase(this, QString(), QString(), QStringLiteral("Dyn"), QString(), true)
    , m_strBasePath(GetBlockPath())
    , m_iFirstId(GetJumpArgs().m_iId)
    , m_iSecondId(GetJumpArgs().m_iSendId)
    , m_strMetersPath(GetJumpArgs().m_qsMetersPath.toStdString())
    , m_qsButtonStyle(GetJumpArgs().m_qsMenuStyle)
    , m_Bands(DynamicsBandState::Defaults())
    , m_Capabilities(DynamicsBandState::Capabilities())
    , m_bDarkTheme(GetJumpArgs().m_bDarkColours)
{
    // A bus section's meters are listed per bus channel, not by the id
    // that the path names.
    m_bBusSection = GetJumpArgs().m_qsPathTemplate.contains(QStringLiteral(".busses["));

    const FxScreenPalette palette(m_bDarkTheme);
    m_RowBackground = palette.rowBackground;
    m_TextColor = palette.text;
    m_ScreenBackground = palette.screenBackground;

    m_LabelFont = QFont(QStringLiteral("Arial"));
    m_LabelFont.setPixelSize(18);
    m_ValueFont = QFont(QStringLiteral("Arial"));
    m_ValueFont.setPixelSize(24);
    m_ValueFont.setBold(true);

    GrabSwipeGesture(this);
    SetupForm("Quarna_Dyn", QSize(400, 300));
}

CQuarna_DynWidget::~CQuarna_DynWidget() = default;

void CQuarna_DynWidget::setValue(const JsonValue&) {}

void CQuarna_DynWidget::click() {}

QString CQuarna_DynWidget::RatioText(float fRatio)
{
    return QString::number(static_cast<double>(fRatio), 'f', 1);
}

QString CQuarna_DynWidget::AttackText(int iMicroseconds)
{
    if (iMicroseconds < 1000000)
        return QString::number(iMicroseconds / 1000.0, 'f', 1) + kMilliseconds;
    return QString::number(iMicroseconds / 1000000.0, 'f', 1) + kSeconds;
}

QString CQuarna_DynWidget::ReleaseText(int iMilliseconds)
{
    if (iMilliseconds < 1000)
        return QString::number(iMilliseconds) + kMilliseconds;
    return QString::number(iMilliseconds / 1000.0, 'f', 1) + kSeconds;
}

void CQuarna_DynWidget::BuildControls(const JsonDocument& document)
{
    const int W = width();
    const int H = height();

    struct ButtonSpec {
        QRect rect;
        const char* pszText;
    };
    const ButtonSpec buttons[] = {{QRect(90, 368, 80, 80), "COMP"},
                                  {QRect(174, 368, 80, 80), "ON"},
                                  {QRect(540, 368, 80, 80), "AUTO\nGAIN"},
                                  {QRect(624, 368, 80, 80), ""}};
    for (const ButtonSpec& spec : buttons) {
        auto* pButton = new CPushButton_int(0, this, 0);
        pButton->setGeometry(spec.rect);
        pButton->setText(QString::fromLatin1(spec.pszText));
        pButton->setCheckable(true);
        pButton->setStyleSheet(m_qsButtonStyle);
        pButton->show();
        if (!m_pProcessorButton)
            m_pProcessorButton = pButton;
    }
    connect(m_pProcessorButton, &QPushButton::clicked, this, &CQuarna_DynWidget::slotMenu);

    auto makeKnob = [this](const QRect& rect) {
        auto* pKnob = new CGainWidget(0, -1, 0, 1, 1, QStringLiteral("%-2.1f"), this, m_bDarkTheme, false);
        pKnob->setGeometry(rect);
        pKnob->show();
        return pKnob;
    };
    m_pRatioKnob = makeKnob(QRect(W / 2 - 120, H / 2 - 160, 240, 240));
    m_pRatioKnob->SetText(QStringLiteral("Ratio"), 0.5f);
    m_pRatioKnob->SetRingColor(QColor(kKnobArcColor));
    m_pRatioKnob->SetRingSize(80);
    m_pAttackKnob = makeKnob(QRect(258, 356, 100, 100));
    m_pAttackKnob->SetText(QStringLiteral("Att"), 1.0f);
    m_pAttackKnob->SetRingColor(QColor(kKnobArcColor));
    m_pReleaseKnob = makeKnob(QRect(436, 356, 100, 100));
    m_pReleaseKnob->SetText(QStringLiteral("Rel"), 1.0f);
    m_pReleaseKnob->SetRingColor(QColor(kKnobArcColor));
    CGainWidget* pFourthKnob = makeKnob(QRect(357, 296, 80, 80));
    pFourthKnob->SetRingSize(70);
    connect(m_pRatioKnob, &CGainWidget::signalClicked, this, &CQuarna_DynWidget::slotRatioClicked);
    connect(m_pAttackKnob, &CGainWidget::signalClicked, this, &CQuarna_DynWidget::slotAttackClicked);
    connect(m_pReleaseKnob, &CGainWidget::signalClicked, this, &CQuarna_DynWidget::slotReleaseClicked);

    m_pThresholdFader =
        new CDynFaderWidget(0, 70, kMeterHeight, -1200, 0, 0, true, this, parentWidget());
    connect(m_pThresholdFader, &CDynFaderWidget::signalGainChanged, this, &CQuarna_DynWidget::slotThresholdMoving);
    m_pThresholdFader->slotSetGain(0);
    m_pThresholdFader->move(179, kDynMeterTop);
    m_pThresholdFader->show();

    m_pGainFader = new CDynFaderWidget(1, 70, kMeterHeight, -360, 360, 0, true, this, parentWidget());
    m_pGainFader->slotSetGain(0);
    m_pGainFader->move(545, kDynMeterTop);
    m_pGainFader->show();

    BuildMeters();

    CreatePanels(document, FxPanelStyleSheet(m_RowBackground, m_TextColor), m_RowBackground, m_TextColor);
    m_bBuilt = true;
    PlacePanels();
}

void CQuarna_DynWidget::BuildMeters()
{
    // The meter count is fixed here: a later change of "linked" does not
    // rebuild them.
    const int n = m_bLinked ? 2 : 1;
    const int nWidth = 8 / n;
    auto place = [nWidth](QWidget* pMeter, int x0, int k) {
        pMeter->setGeometry(x0 + k * (nWidth + 1), kDynMeterTop, nWidth, kMeterHeight);
        pMeter->setAttribute(Qt::WA_TransparentForMouseEvents);
        pMeter->show();
    };
    for (int k = 0; k < n; ++k) {
        const bool bEdge = k == n - 1;

        auto* pInput = new CMeterScalableWidget(0, -24, 0, kMeterHeight, false, this);
        place(pInput, 127 - n, k);
        pInput->SetHotLevel(kMeterHotLevel);
        pInput->SetBorder(bEdge);
        m_InputMeters.append(pInput);

        auto* pInputLevel = new CMeterSegmentWidget(0, 0, false, this);
        place(pInputLevel, 641 - n, k);
        pInputLevel->SetScaleMode(true);
        pInputLevel->SetHotLevel(kMeterHotLevel);
        pInputLevel->SetBorder(bEdge);
        m_InputLevelMeters.append(pInputLevel);

        auto* pDelta = new CMeterDeltaWidget(0, kMeterHeight, 0, QString::fromLatin1(kDeltaMeterColor), this);
        place(pDelta, 650, k);
        pDelta->SetHotLevel(kMeterHotLevel);
        pDelta->SetBorder(bEdge);
        m_DeltaMeters.append(pDelta);

        auto* pOutputLevel = new CMeterSegmentWidget(0, 0, false, this);
        place(pOutputLevel, 660, k);
        pOutputLevel->SetScaleMode(true);
        pOutputLevel->SetHotLevel(kMeterHotLevel);
        pOutputLevel->SetBorder(bEdge);
        m_OutputLevelMeters.append(pOutputLevel);
    }
    m_InputLevels.fill(0, n);
    m_InputHolds.fill(0, n);
    m_OutputLevels.fill(0, n);
    m_OutputHolds.fill(0, n);
}

void CQuarna_DynWidget::onSet(const JsonDocument& document)
{
    if (const JsonValue* pLinked = FindInDocument(document, m_strBasePath + ".linked"))
        m_bLinked = JsonToBool(*pLinked);

    if (!m_bBuilt)
        BuildControls(document);

    const std::string strCapabilities =
        "$._modules[?(@.id==" + std::to_string(kDynamicsModuleId) + ")][0].capabilities";
    if (const JsonValue* pCapabilities = FindInDocument(document, strCapabilities))
        m_Capabilities.ReadCapabilities(*pCapabilities);

    if (const JsonValue* pBands = FindInDocument(document, m_strBasePath + ".dynamics_bands")) {
        if (pBands->IsArray()) {
            const rapidjson::SizeType count = std::min<rapidjson::SizeType>(pBands->Size(), DynamicsBandState::kCount);
            for (rapidjson::SizeType i = 0; i < count; ++i)
                m_Bands[i].Parse((*pBands)[i]);
        }
    } else if (JsonHasMember(document, "path") && JsonHasMember(document, "value")) {
        ParseBandPath(JsonReadStdString(JsonFindMember(document, "path")), JsonFindMember(document, "value"));
    }

    // Values are held inside the limits as well, whichever came first: the
    // whole configuration carries both, and a stored file or another client
    // may hold values the device does not allow. The engine's values stay
    // as they are; nothing here writes them back.
    bool bDirty = false;
    for (DynamicsBandState& band : m_Bands) {
        band.Narrow(m_Capabilities);
        bDirty |= band.bDirty;
        band.bDirty = false;
    }
    if (bDirty) {
        ShowBand(m_iShownBand);
        UpdateKnobs();
        update();
    }
}

bool CQuarna_DynWidget::ParseBandPath(const std::string& strPath, const JsonValue& value)
{
    // Only this section's bands: a band of another input or bus carries the
    // same "dynamics_bands[N]" in its path and must not land here.
    const std::string strPrefix = m_strBasePath + ".dynamics_bands[";
    std::string_view rest;
    if (!PathStartsWith(strPath, strPrefix, rest))
        return false;
    const std::size_t close = rest.find(']');
    // A path that goes deeper than the band names one of its members, not
    // the band object.
    if (close == std::string_view::npos || close + 1 != rest.size() || close == 0)
        return false;
    unsigned long long band = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + close, band);
    if (end != rest.data() + close)
        return false;
    if (error != std::errc() || band >= DynamicsBandState::kCount) {
        TraceLog(3, QUARNA_FILE, __LINE__, "Dyn band id out of range\n");
        return false;
    }
    return m_Bands[static_cast<std::size_t>(band)].Parse(value);
}

void CQuarna_DynWidget::ShowBand(int iBand)
{
    const DynamicsBandState& band = m_Bands[static_cast<std::size_t>(iBand)];
    m_iLowerBound = iBand > 0 ? m_Bands[static_cast<std::size_t>(iBand - 1)].threshold : band.thresholdMin;
    m_iUpperBound = iBand < DynamicsBandState::kCount - 1 ? m_Bands[static_cast<std::size_t>(iBand + 1)].threshold
                                                           : band.thresholdMax;
    if (!m_bBuilt)
        return;
    // The range first: the fader takes a gain into its current range, and
    // the old range may not hold the new processor's threshold.
    m_pThresholdFader->SetRange(m_iLowerBound, m_iUpperBound);
    m_pThresholdFader->slotSetGain(band.threshold);
    for (CMeterScalableWidget* pMeter : m_InputMeters)
        pMeter->SetRange(m_iLowerBound / 10, m_iUpperBound / 10);
}

void CQuarna_DynWidget::UpdateKnobs()
{
    if (!m_bBuilt)
        return;
    const DynamicsBandState& band = m_Bands[static_cast<std::size_t>(m_iShownBand)];
    m_pRatioKnob->SetPosition(UnitPosition(LogCurve(band.ratio, band.ratioMin, band.ratioMax, 100.0f)));
    m_pAttackKnob->SetPosition(UnitPosition(LogCurve(static_cast<float>(band.attack),
                                                     static_cast<float>(band.attackMin),
                                                     static_cast<float>(band.attackMax), 100.0f)));
    m_pReleaseKnob->SetPosition(UnitPosition(LogCurve(static_cast<float>(band.release),
                                                      static_cast<float>(band.releaseMin),
                                                      static_cast<float>(band.releaseMax), 10000.0f)));
}

void CQuarna_DynWidget::slotThresholdMoving(int, int iGain)
{
    const DynamicsBandState& band = m_Bands[static_cast<std::size_t>(m_iShownBand)];
    SetValue_AbsolutePath(m_strBasePath + band.pszSubPath, "threshold", iGain, true);
}

void CQuarna_DynWidget::KnobClicked(Knob knob, bool bChecked)
{
    CGainWidget* const knobs[] = {m_pRatioKnob, m_pAttackKnob, m_pReleaseKnob};
    const int iKnob = static_cast<int>(knob);
    SharedJsonDocument ptrConfig;
    if (bChecked && m_bBuilt) {
        for (int i = 0; i < 3; ++i) {
            if (i != iKnob)
                knobs[i]->SetChecked(false);
        }
        const DynamicsBandState& band = m_Bands[static_cast<std::size_t>(m_iShownBand)];
        const std::string strPath = m_strBasePath + band.pszSubPath;
        CControlValueInfo value;
        std::string strTitle;
        int iValueType = 0;
        switch (knob) {
        case Knob::Ratio:
            value = CControlValueInfo(strPath, "ratio", band.ratioMin, band.ratioMax, 0.1, 1, band.ratioMin, false,
                                      1.1);
            strTitle = "Ratio";
            iValueType = 1;
            break;
        case Knob::Attack:
            value = CControlValueInfo(strPath, "attack", band.attackMin, band.attackMax, 100, 10, 10, false, 1.1);
            strTitle = "Attack";
            break;
        case Knob::Release:
            value = CControlValueInfo(strPath, "release", band.releaseMin, band.releaseMax, 1, 10, 10, false, 1.1);
            strTitle = "Release";
            break;
        }
        ptrConfig = CRotaryConfig::MakeConfig(kRotaryAlternateSticky, iValueType, {value},
                                              CRotaryConfig::kOverlayOff, strTitle, 1, "%-2.0f");
    } else {
        if (knobs[iKnob])
            knobs[iKnob]->SetChecked(false);
        ptrConfig = CRotaryConfig::MakeModeConfig(kRotaryRelease);
    }
    Configure_RotaryButton(ptrConfig);
}

void CQuarna_DynWidget::slotRatioClicked(int, bool bChecked, bool)
{
    KnobClicked(Knob::Ratio, bChecked);
}

void CQuarna_DynWidget::slotAttackClicked(int, bool bChecked, bool)
{
    KnobClicked(Knob::Attack, bChecked);
}

void CQuarna_DynWidget::slotReleaseClicked(int, bool bChecked, bool)
{
    KnobClicked(Knob::Release, bChecked);
}

void CQuarna_DynWidget::slotBypass(int, bool) {}

void CQuarna_DynWidget::slotShowTrimControl(bool bShow)
{
    CFxHostScreen::slotShowTrimControl(bShow);
    UpdateKnobs();
}

void CQuarna_DynWidget::slotTrimChange(int iTrim)
{
    m_iTrim = iTrim;
}

void CQuarna_DynWidget::slotMenu()
{
    if (m_pMenuPopUp)
        return;
    const QVector<MenuEntry> entries{
        MenuEntry(QStringLiteral("LIMITER"), DynamicsBandState::kLimiter, QPoint(0, 0), false, true),
        MenuEntry(QStringLiteral("COMPRESSOR"), DynamicsBandState::kCompressor, QPoint(0, 1), false, true),
        MenuEntry(QStringLiteral("EXPANDER"), DynamicsBandState::kExpander, QPoint(0, 2), false, true),
        MenuEntry(QStringLiteral("GATE"), DynamicsBandState::kGate, QPoint(0, 3), false, true),
    };
    m_pMenuPopUp = new CMenuPopUpWidget(entries, QRect(95, 378, 80, 80), QRect(90, 368, 80, 80), this);
    connect(m_pMenuPopUp, &CMenuPopUpWidget::signalEntrySelected, this, &CQuarna_DynWidget::slotMenuEntryClicked);
    GetOpenedPopUps().Add(m_pMenuPopUp, [this] { slotMenuPopUpClosed(); });
}

UI_Components::CMenuPopUpWidget* CQuarna_DynWidget::GetMenuPopUp() const
{
    return m_pMenuPopUp;
}

void CQuarna_DynWidget::slotMenuEntryClicked(int iValue)
{
    if (iValue < 0 || iValue >= DynamicsBandState::kCount) {
        TraceLog(3, QUARNA_FILE, __LINE__, "Dynamic type menu entry out of range\n");
        return;
    }
    if (m_pProcessorButton)
        m_pProcessorButton->setText(QString::fromLatin1(kProcessorTexts[iValue]));
    const int iMode = iValue == DynamicsBandState::kGate || iValue == DynamicsBandState::kExpander ? 1 : 0;
    for (CMeterDeltaWidget* pMeter : m_DeltaMeters)
        pMeter->SetMode(iMode);
    m_iShownBand = iValue;
    // A knob that hands its value to the encoder now hands over the new
    // processor's value, within the new processor's limits.
    if (m_pRatioKnob && m_pRatioKnob->IsChecked())
        KnobClicked(Knob::Ratio, true);
    if (m_pAttackKnob && m_pAttackKnob->IsChecked())
        KnobClicked(Knob::Attack, true);
    if (m_pReleaseKnob && m_pReleaseKnob->IsChecked())
        KnobClicked(Knob::Release, true);
    UpdateKnobs();
    ShowBand(m_iShownBand);
    update();
}

void CQuarna_DynWidget::slotMenuPopUpClosed()
{
    if (m_pProcessorButton)
        m_pProcessorButton->setChecked(false);
}

int CQuarna_DynWidget::MeterEntryId(int k) const
{
    if (m_bBusSection)
        return 2 * m_iFirstId + k;
    return k == 0 ? m_iFirstId : -1;
}

void CQuarna_DynWidget::ReadMeterList(const JsonValue& meters, const char* pszList, QVector<int>& levels,
                                      QVector<int>& holds) const
{
    if (!JsonHasMember(meters, pszList))
        return;
    const JsonValue& list = JsonFindMember(meters, pszList);
    if (!list.IsArray())
        return;
    // Entries carry one level each: an input's, or one bus channel's.
    constexpr rapidjson::SizeType kChannel = 0;
    for (const JsonValue& entry : list.GetArray()) {
        if (!entry.IsObject())
            continue;
        std::int32_t iId = 0;
        if (!JsonHasMember(entry, "id") || !JsonTryReadInt32(JsonFindMember(entry, "id"), iId))
            continue;
        for (int k = 0; k < levels.size(); ++k) {
            if (iId != MeterEntryId(k))
                continue;
            const JsonValue* pLevels = JsonLocateMember(entry, "levels") ? &JsonFindMember(entry, "levels") : nullptr;
            const JsonValue* pHolds =
                JsonLocateMember(entry, "levels_hold") ? &JsonFindMember(entry, "levels_hold") : nullptr;
            auto element = [](const JsonValue* pArray) -> const JsonValue* {
                if (!pArray || !pArray->IsArray() || pArray->Size() <= kChannel)
                    return nullptr;
                return &(*pArray)[kChannel];
            };
            const JsonValue* pLevel = element(pLevels);
            levels[k] = pLevel ? std::clamp(JsonReadInt32(*pLevel), 0, 65535) : 0;
            const JsonValue* pHold = element(pHolds);
            if (!pHold || pHold->IsNull())
                holds[k] = 0;
            else if (pHold->IsNumber() && JsonReadInt32(*pHold) != -1)
                holds[k] = std::clamp(JsonReadInt32(*pHold), 0, 65535);
        }
    }
}

void CQuarna_DynWidget::onMonitoringMeters(const JsonDocument& document)
{
    if (!m_bBuilt)
        return;
    const JsonValue* pMeters = FindInDocument(document, m_strMetersPath);
    if (!pMeters || !pMeters->IsObject())
        return;
    ReadMeterList(*pMeters, "dyn_in", m_InputLevels, m_InputHolds);
    ReadMeterList(*pMeters, "dyn_out", m_OutputLevels, m_OutputHolds);
    ShowMeters();
}

void CQuarna_DynWidget::ShowMeters()
{
    for (int k = 0; k < m_InputLevels.size(); ++k) {
        const auto in = static_cast<unsigned>(m_InputLevels[k]);
        const auto inHold = static_cast<unsigned>(m_InputHolds[k]);
        const auto out = static_cast<unsigned>(m_OutputLevels[k]);
        const auto outHold = static_cast<unsigned>(m_OutputHolds[k]);
        m_InputLevelMeters[k]->SetLevel(LevelToDb(in));
        m_InputLevelMeters[k]->SetHoldLevel(LevelToDb(inHold));
        m_OutputLevelMeters[k]->SetLevel(LevelToDb(out));
        m_OutputLevelMeters[k]->SetHoldLevel(LevelToDb(outHold));
        m_InputMeters[k]->SetLevel(LevelToDb(in));
        m_InputMeters[k]->SetHoldLevel(LevelToDb(inHold));
        // An output above the input (make-up gain, an expander's ratio)
        // has no difference to show: the meter rests at its floor instead
        // of reading the wrapped difference as a loud one.
        m_DeltaMeters[k]->SetLevel(LevelToDb(in > out ? in - out : 0u));
        m_DeltaMeters[k]->SetHoldLevel(LevelToDb(outHold));
    }
}

bool CQuarna_DynWidget::event(QEvent* pEvent)
{
    // Swipes are taken so that they reach nothing behind the screen, and
    // do nothing here.
    if (pEvent->type() == QEvent::Gesture) {
        pEvent->accept();
        return true;
    }
    return CFxHostScreen::event(pEvent);
}

QRect CQuarna_DynWidget::ValueLabelRect(const CGainWidget* pKnob, int iDy) const
{
    const QRect knob = pKnob->geometry();
    QRect rect(QPoint(0, 0), knob.size());
    rect.moveCenter(QPoint(knob.center().x(), knob.center().y() - iDy));
    return rect;
}

void CQuarna_DynWidget::paintEvent(QPaintEvent*)
{
    if (!m_bBuilt)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_ScreenBackground);

    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(19);
    heading.setBold(true);
    painter.setFont(heading);
    painter.setPen(QColor(kHeadingColor));
    painter.drawText(QRect(90, 8, 158, 22), Qt::AlignCenter, QStringLiteral("INPUT"));
    painter.drawText(QRect(546, 8, 158, 22), Qt::AlignCenter, QStringLiteral("OUTPUT"));
    painter.setFont(m_LabelFont);
    painter.setPen(QColor(kSubHeadingColor));
    painter.drawText(QRect(90, 30, 158, 22), Qt::AlignCenter, QStringLiteral("THRESHOLD"));
    painter.drawText(QRect(546, 30, 158, 22), Qt::AlignCenter, QStringLiteral("GAIN"));

    const DynamicsBandState& band = m_Bands[static_cast<std::size_t>(m_iShownBand)];
    painter.setPen(QPen(m_TextColor, 1));
    painter.setFont(m_ValueFont);
    painter.drawText(ValueLabelRect(m_pRatioKnob, 135), Qt::AlignCenter, RatioText(band.ratio));
    painter.drawText(ValueLabelRect(m_pAttackKnob, 65), Qt::AlignCenter, AttackText(band.attack));
    painter.drawText(ValueLabelRect(m_pReleaseKnob, 65), Qt::AlignCenter, ReleaseText(band.release));
    painter.end();

    CMeterScalableWidget::PaintScale(m_iLowerBound / 10, m_iUpperBound / 10, QRect(134, 65, 24, 303), this);
    CMeterSegmentWidget::PaintDeltaScale(QRect(668, 65, 24, 303), this);
}

} // namespace Navigator
