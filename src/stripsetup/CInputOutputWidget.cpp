#include "stripsetup/CInputOutputWidget.h"

#include "json/Json.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/CQuarna_Defs.h"
#include "shell/ScreenBounds.h"
#include "widgets/CMeterSegmentWidget.h"
#include "widgets/CPushButton_int.h"
#include "widgets/MeterLevels.h"
#include "widgets/QtPushButtonStyleProxy.h"

#include <QPainter>

#include <algorithm>

namespace Navigator {
namespace IO_MetersWidget_private {

using UI_Components::CMeterSegmentWidget;
using UI_Components::CPushButton_int;
using UI_Components::QtPushButtonStyleProxy;

namespace {

constexpr int kLevelButtonHeight = 20;
constexpr int kMeterTop = 20;
constexpr int kMeterHeight = 223;
constexpr int kNameTop = 257;
constexpr int kNameHeight = 128;
// The I/O meter: 36 LEDs on the device's scale.
constexpr int kMeterType = 2;

// Output modules by id and the palette colour of their names; the volume
// display of the front panel's outputs uses the same colours.
struct OutputColor {
    int iModuleId;
    int iPalette;
};
constexpr OutputColor kOutputColors[] = {{150, 4}, {151, 1}, {152, 3}, {153, 2}, {154, 5}};

// The low byte of an entry of a clip array; 0 beyond its end or for null.
unsigned int ClipFlags(const JsonValue& flags, unsigned int i)
{
    if (!flags.IsArray() || i >= flags.Size())
        return 0;
    return JsonReadUint32(flags[i]) & 0xFFu;
}

unsigned int Level(const JsonValue& levels, unsigned int i)
{
    if (!levels.IsArray() || i >= levels.Size())
        return 0;
    return JsonReadUint32(levels[i]);
}

} // namespace

CInputOutputWidget::CInputOutputWidget(bool bInputs, int iModuleId, int iPosition, unsigned int uChannels,
                                       QWidget* parent)
    : QWidget(parent)
    , m_bInputs(bInputs)
    , m_iModuleId(iModuleId)
    , m_iPosition(iPosition)
    , m_uChannels(uChannels)
{
}

CInputOutputWidget::~CInputOutputWidget()
{
    // The name button goes first, while the proxy it draws with still lives.
    // Handing it another style here instead would restyle it while the
    // screen is being torn down: its sheet lookup walks up to ancestors whose
    // destruction has already cleared their entries in Qt's style sheet
    // cache and files them there again, for good, at every visit.
    delete m_pNameButton;
}

int CInputOutputWidget::WidthFor(unsigned int uChannels)
{
    if (uChannels <= 1)
        return 40 * static_cast<int>(uChannels) + 3;
    if (uChannels <= 3)
        return 20 * static_cast<int>(uChannels) + 3;
    return 10 * static_cast<int>(uChannels) + 3;
}

int CInputOutputWidget::OutputPaletteIndex(int iModuleId)
{
    for (const OutputColor& color : kOutputColors)
        if (color.iModuleId == iModuleId)
            return color.iPalette;
    return -1;
}

QString CInputOutputWidget::HoldText(unsigned int uHold)
{
    const float fDb = UI_Components::LevelToDb(uHold);
    if (fDb <= UI_Components::kMeterFloorDb)
        return QStringLiteral("\u2212\u221E");
    if (fDb < 0.0f)
        return QStringLiteral("\u2212") + QString::number(-static_cast<double>(fDb), 'f', 1);
    return QString::number(static_cast<double>(fDb), 'f', 1);
}

void CInputOutputWidget::Build()
{
    if (m_bBuilt)
        return;
    const int nWidth = WidthFor(m_uChannels);

    m_pLevelButton = new CPushButton_int(m_iModuleId, this, 0);
    m_pLevelButton->setText(QStringLiteral("0.0"));
    m_pLevelButton->setCheckable(false);
    m_pLevelButton->setStyleSheet(g_pDefs->GetButtonStyleSheet16());
    m_pLevelButton->setGeometry(1, 0, nWidth - 3, kLevelButtonHeight);

    const int nPitch = m_uChannels ? (nWidth - 3) / static_cast<int>(m_uChannels) : 0;
    for (unsigned int i = 0; i < m_uChannels; ++i) {
        auto* pMeter = new CMeterSegmentWidget(kMeterType, static_cast<int>(i), false, this);
        pMeter->setGeometry(2 + static_cast<int>(i) * nPitch, kMeterTop, nPitch - 2, kMeterHeight);
        m_Meters.append(pMeter);
    }

    m_ptrTextStyle = std::make_shared<QtPushButtonStyleProxy>(QPoint(8, 0), true, Qt::AlignLeft | Qt::AlignVCenter);
    m_pNameButton = new CPushButton_int(m_iModuleId, this, 0);
    m_pNameButton->setText(m_bInputs ? QStringLiteral("Input #?") : QStringLiteral("Output #?"));
    m_pNameButton->setCheckable(false);
    m_pNameButton->setGeometry(0, kNameTop, nWidth - 3, kNameHeight);
    const int iPalette = m_bInputs ? -1 : OutputPaletteIndex(m_iModuleId);
    const auto* pMusicDefs = dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs);
    m_pNameButton->setStyleSheet(pMusicDefs ? pMusicDefs->GetPaletteButtonStyleSheet(iPalette)
                                            : g_pDefs->GetSmallButtonStyleSheet());
    m_pNameButton->setStyle(m_ptrTextStyle.get());
    m_bBuilt = true;
}

void CInputOutputWidget::TakeModule(const JsonValue& module)
{
    if (!m_bBuilt || !module.IsObject() || !JsonHasMember(module, "name"))
        return;
    const QString qsName = ScreenBounds::ShownName(JsonFindMember(module, "name"));
    if (qsName != m_pNameButton->text())
        m_pNameButton->setText(qsName);
}

void CInputOutputWidget::ApplyMeterSettings(const JsonValue& vumeter)
{
    if (JsonHasMember(vumeter, "level_hot")) {
        const float fDb = UI_Components::DbFromDouble(JsonToDouble(JsonFindMember(vumeter, "level_hot")));
        for (CMeterSegmentWidget* pMeter : m_Meters)
            pMeter->SetHotLevel(fDb);
    }
    if (JsonHasMember(vumeter, "level_alignment")) {
        const float fDb = UI_Components::DbFromDouble(JsonToDouble(JsonFindMember(vumeter, "level_alignment")));
        for (CMeterSegmentWidget* pMeter : m_Meters)
            pMeter->SetAlignmentLevel(fDb);
    }
    if (JsonHasMember(vumeter, "update_period") && JsonHasMember(vumeter, "decay_integration_time")) {
        const auto uPeriod = static_cast<unsigned int>(JsonReadInt32(JsonFindMember(vumeter, "update_period")));
        const auto uTime =
            static_cast<unsigned int>(JsonReadInt32(JsonFindMember(vumeter, "decay_integration_time")));
        for (CMeterSegmentWidget* pMeter : m_Meters)
            pMeter->SetDecay(uPeriod, uTime);
    }
    if (JsonHasMember(vumeter, "peak_hold")) {
        m_bPeakHold = JsonToBool(JsonFindMember(vumeter, "peak_hold"));
        for (CMeterSegmentWidget* pMeter : m_Meters)
            pMeter->SetHoldShown(m_bPeakHold);
    }
}

void CInputOutputWidget::ApplyMeters(const JsonValue& meters)
{
    const JsonValue& levels = JsonFindMember(meters, "levels");
    const JsonValue& holds = JsonFindMember(meters, "levels_hold");
    const bool bClips = JsonHasMember(meters, "ov_clips") && JsonHasMember(meters, "ov_clips_hold");
    const JsonValue& clips =
        bClips ? JsonFindMember(meters, m_bPeakHold ? "ov_clips_hold" : "ov_clips") : JsonSharedNull();

    const unsigned int nCount =
        std::min(static_cast<unsigned int>(m_Meters.size()), levels.IsArray() ? levels.Size() : 0u);
    unsigned int uHighestHold = 0;
    for (unsigned int i = 0; i < nCount; ++i) {
        const unsigned int uFlags = bClips ? ClipFlags(clips, i) : 0u;
        const unsigned int uHold = Level(holds, i);
        uHighestHold = std::max(uHighestHold, uHold);
        CMeterSegmentWidget* pMeter = m_Meters[static_cast<int>(i)];
        pMeter->SetOverload((uFlags & 1u) != 0);
        pMeter->SetClip((uFlags & 2u) != 0);
        pMeter->SetLevel(UI_Components::LevelToDb(Level(levels, i)));
        pMeter->SetHoldLevel(UI_Components::LevelToDb(uHold));
    }
    if (m_pLevelButton)
        m_pLevelButton->setText(HoldText(uHighestHold));
}

void CInputOutputWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(g_pDefs->GetGridColor());
    painter.drawLine(width() - 1, 10, width() - 1, height());
}

} // namespace IO_MetersWidget_private
} // namespace Navigator
