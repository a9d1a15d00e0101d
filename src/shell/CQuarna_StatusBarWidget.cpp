#include "shell/CQuarna_StatusBarWidget.h"

#include "json/JsonMembers.h"
#include "json/JsonReads.h"

#include <utility>

namespace Navigator {

namespace {

const QColor kGrey(QStringLiteral("#404040"));
const QColor kRed(QStringLiteral("#FF0000"));
const QColor kTalkBlue(0, 66, 255);

// Flags come as booleans, numbers (non-zero is true) or null; a value of any
// other kind leaves the flag alone.
bool IsFlagValue(const JsonValue& value)
{
    return value.IsBool() || value.IsNumber() || value.IsNull();
}

// Reads the flag into `flag`; true when the flag changed.
bool UpdateFlag(const JsonValue& value, bool& flag)
{
    if (!IsFlagValue(value))
        return false;
    const bool bNew = JsonToBool(value);
    if (bNew == flag)
        return false;
    flag = bNew;
    return true;
}

// As UpdateFlag, for a member the object may lack.
bool UpdateFlagMember(const JsonValue& object, const char* pszName, bool& flag)
{
    if (!JsonHasMember(object, pszName))
        return false;
    return UpdateFlag(JsonFindMember(object, pszName), flag);
}

std::string ModulePath(int nModule, const char* pszRest)
{
    return "$._modules[?(@.id==" + std::to_string(nModule) + ")][0]" + pszRest;
}

} // namespace

CQuarna_StatusBarWidget::CQuarna_StatusBarWidget(int nFirstTalk, int nTalkCount, QString qsTalkPathTemplate,
                                                 DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                                 QWidget* parent)
    : CStatusBarWidget(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent),
      m_nFirstTalk(nFirstTalk),
      m_nTalkCount(nTalkCount > 0 ? nTalkCount : 0),
      m_qsTalkPathTemplate(std::move(qsTalkPathTemplate)),
      m_qsTalkIcon(QStringLiteral(":/Talk_Off")),
      m_Talks(static_cast<std::size_t>(m_nTalkCount), false),
      m_qsPoEIcon(QStringLiteral(":/PoE_Off")),
      m_qsMidiIcon(QStringLiteral(":/Midi_In_Out")),
      m_qsGpioIcon(QStringLiteral(":/Gpio_In_Out"))
{
    // The generic constructor laid out only its own rectangles.
    UpdateLayout();
}

CQuarna_StatusBarWidget::~CQuarna_StatusBarWidget() = default;

void CQuarna_StatusBarWidget::UpdateLayout()
{
    CStatusBarWidget::UpdateLayout();
    const int s = m_nStatusHeight;
    const int r = m_rcFreeArea.right();
    m_rc48V = QRect(4, 0, 40, s);
    m_rcClip = QRect(50, 0, 46, s);
    m_rcCutIcon = QRect(102, 1, s - 2, s - 2);
    m_rcCutGrid = QRect(s + 100, 1, 42, s - 2);
    m_rcTalkIcon = QRect(s + 148, 1, s - 2, s - 2);
    m_rcTalkGrid = QRect(2 * s + 140, 1, (s - 2) / 2, s - 2);
    m_rcPoE = QRect(r - 32, 0, 32, 32);
    m_rcMidiGpio = QRect(r - 70, 0, 32, 32);
}

std::vector<QRect> CQuarna_StatusBarWidget::CutCellRects() const
{
    const int nColumns = kCutCount / 2 + kCutCount % 2;
    const int nWidth = m_rcCutGrid.width() / nColumns;
    const int nHeight = m_rcCutGrid.height() / 2;
    std::vector<QRect> cells;
    for (int i = 0; i < kCutCount; ++i)
        cells.emplace_back(m_rcCutGrid.x() + (i / 2) * nWidth, m_rcCutGrid.y() + (i % 2) * nHeight, nWidth, nHeight);
    return cells;
}

void CQuarna_StatusBarWidget::AppendItems(std::vector<Item>& items) const
{
    if (!m_bBackVisible) {
        if (m_bShow48V)
            items.push_back({m_rc48V, QStringLiteral("48V"), QString(), m_bPhantom1 || m_bPhantom2 ? kRed : kGrey,
                             m_TextFont, Qt::AlignCenter});
        if (m_bShowClip) {
            Item clip{m_rcClip, QStringLiteral("OV"), QString(), kGrey, m_TextFont, Qt::AlignCenter};
            if (m_ClipFlags & 0x01) {
                clip.color = kRed;
            } else if (m_ClipFlags & 0x02) {
                clip.qsText = QStringLiteral("CLP");
                clip.color = kRed;
            }
            items.push_back(clip);
        }
        if (m_bShowCut) {
            const std::vector<QRect> cells = CutCellRects();
            for (int i = 0; i < kCutCount; ++i) {
                const QString qsLabel = i < 4 ? QString::number(i + 1) : QStringLiteral("TB");
                items.push_back({cells[static_cast<std::size_t>(i)], qsLabel, QString(),
                                 m_Cuts.test(static_cast<std::size_t>(i)) ? m_SpotlightColor : kGrey, m_SmallTextFont,
                                 Qt::AlignCenter});
            }
            items.push_back({m_rcCutIcon, QString(), m_Cuts.any() ? QStringLiteral(":/Cut_On") : QStringLiteral(":/Cut_Off"),
                             QColor(), m_TextFont, Qt::AlignCenter});
        }
        if (m_nTalkCount > 0 && m_bShowTalk) {
            items.push_back({m_rcTalkIcon, QString(), m_qsTalkIcon, QColor(), m_TextFont, Qt::AlignCenter});
            const int nHeight = m_rcTalkGrid.height() / 2;
            for (int i = 0; i < 2; ++i) {
                const bool bOn = static_cast<std::size_t>(i) < m_Talks.size() && m_Talks[static_cast<std::size_t>(i)];
                items.push_back({QRect(m_rcTalkGrid.x(), m_rcTalkGrid.y() + i * nHeight, m_rcTalkGrid.width(), nHeight),
                                 QString::number(i + 1), QString(), bOn ? kTalkBlue : kGrey, m_SmallTextFont,
                                 Qt::AlignCenter});
            }
        }
    }
    items.push_back({m_rcMidiGpio, QString(), m_bShowMidi && m_bMidiEnabled ? m_qsMidiIcon : m_qsGpioIcon, QColor(),
                     m_TextFont, Qt::AlignCenter});
    if (m_bShowPoE)
        items.push_back({m_rcPoE, QString(), m_qsPoEIcon, QColor(), m_TextFont, Qt::AlignCenter});
}

bool CQuarna_StatusBarWidget::ReadCuts(const JsonDocument& document, int nModule, std::size_t nChannels,
                                       int nFirstCut)
{
    const JsonValue* channels = FindInDocument(document, ModulePath(nModule, ".custom.ins.channels"));
    if (!channels || !channels->IsArray() || channels->Size() != nChannels)
        return false;
    bool bChanged = false;
    for (std::size_t i = 0; i < nChannels; ++i) {
        const JsonValue& channel = (*channels)[static_cast<rapidjson::SizeType>(i)];
        bool bCut = m_Cuts.test(static_cast<std::size_t>(nFirstCut) + i);
        if (UpdateFlagMember(channel, "cut", bCut)) {
            m_Cuts.set(static_cast<std::size_t>(nFirstCut) + i, bCut);
            bChanged = true;
        }
    }
    return bChanged;
}

void CQuarna_StatusBarWidget::UpdateTalk(const JsonDocument& document)
{
    bool bChanged = false;
    for (int i = 0; i < m_nTalkCount; ++i) {
        const std::string strPath = m_qsTalkPathTemplate.arg(m_nFirstTalk + i).toStdString();
        const JsonValue* talk = FindInDocument(document, strPath);
        if (!talk)
            continue;
        bool bTalk = m_Talks[static_cast<std::size_t>(i)];
        if (UpdateFlag(*talk, bTalk)) {
            m_Talks[static_cast<std::size_t>(i)] = bTalk;
            bChanged = true;
        }
    }
    if (!bChanged)
        return;
    bool bAny = false;
    for (bool bTalk : m_Talks)
        bAny = bAny || bTalk;
    m_qsTalkIcon = bAny ? QStringLiteral(":/Talk_On") : QStringLiteral(":/Talk_Off");
    update(m_rcTalkIcon);
    update(m_rcTalkGrid);
}

void CQuarna_StatusBarWidget::onSet(const JsonDocument& document)
{
    CStatusBarWidget::onSet(document);

    const JsonValue* combo = FindInDocument(document, ModulePath(154, ".custom.ins.channels"));
    if (combo && combo->IsArray() && combo->Size() == 2) {
        bool bPhantomChanged = UpdateFlagMember((*combo)[0], "m48V", m_bPhantom1);
        bPhantomChanged = UpdateFlagMember((*combo)[1], "m48V", m_bPhantom2) || bPhantomChanged;
        if (bPhantomChanged)
            update(m_rc48V);
    }
    bool bCutChanged = ReadCuts(document, 154, 2, 0);
    bCutChanged = ReadCuts(document, 155, 2, 2) || bCutChanged;
    bCutChanged = ReadCuts(document, 158, 1, 4) || bCutChanged;
    if (bCutChanged) {
        update(m_rcCutGrid);
        update(m_rcCutIcon);
    }

    if (const JsonValue* vumeter = FindInDocument(document, ModulePath(3, ".vumeter")))
        UpdateFlagMember(*vumeter, "peak_hold", m_bPeakHold);

    UpdateTalk(document);

    if (const JsonValue* poe = FindInDocument(document, "$._oem_ui_process_engine.quarna_settings.psu.PoE")) {
        if (UpdateFlag(*poe, m_bPoE)) {
            m_qsPoEIcon = m_bPoE ? QStringLiteral(":/PoE_On") : QStringLiteral(":/PoE_Off");
            update(m_rcPoE);
        }
    }

    if (const JsonValue* midi = FindInDocument(document, ModulePath(201, ""))) {
        if (UpdateFlagMember(*midi, "enabled", m_bMidiEnabled))
            update(m_rcMidiGpio);
    }
}

void CQuarna_StatusBarWidget::onStatus(const JsonDocument& document)
{
    CStatusBarWidget::onStatus(document);
    const JsonValue* state = FindInDocument(document, ModulePath(201, ".state"));
    if (!state)
        return;
    bool bChanged = UpdateFlagMember(*state, "receiving", m_bMidiReceiving);
    bChanged = UpdateFlagMember(*state, "emitting", m_bMidiEmitting) || bChanged;
    if (!bChanged)
        return;
    if (m_bMidiReceiving && m_bMidiEmitting)
        m_qsMidiIcon = QStringLiteral(":/Midi_In_Out_On");
    else if (m_bMidiReceiving)
        m_qsMidiIcon = QStringLiteral(":/Midi_In_On");
    else if (m_bMidiEmitting)
        m_qsMidiIcon = QStringLiteral(":/Midi_Out_On");
    else
        m_qsMidiIcon = QStringLiteral(":/Midi_In_Out");
    update(m_rcMidiGpio);
}

void CQuarna_StatusBarWidget::onMonitoringMeters(const JsonDocument& document)
{
    const JsonValue* meters = FindInDocument(document, "$._oem_ui_process_engine.monitoring_meters");
    if (!meters)
        return;
    const char* pszMember = m_bPeakHold ? "ov_clips_hold" : "ov_clips";
    if (!JsonHasMember(*meters, pszMember))
        return;
    std::int32_t nClips = 0;
    if (!JsonTryReadNullableInt32(JsonFindMember(*meters, pszMember), nClips) || nClips == m_ClipFlags)
        return;
    m_ClipFlags = static_cast<std::uint8_t>(nClips & 0xFF);
    update(m_rcClip);
}

QWidget* CreateQuarna_StatusBarWidget(const CWidgetBase::DeviceIPC& ptrQvenDeviceIPC,
                                      const QList<QVariant>& listArguments, QWidget* parent)
{
    return new CQuarna_StatusBarWidget(0, 0, QString(), ptrQvenDeviceIPC, listArguments, parent);
}

} // namespace Navigator
