#include "actuators/CQuarna_Trigger.h"

#include "actuators/ITriggerStyle.h"
#include "json/JsonMembers.h"

#include <QByteArray>

namespace {

void AddUtf8Member(JsonValue& object, const char* name, const QString& qsText, MemoryPoolAllocator& allocator)
{
    const QByteArray utf8 = qsText.toUtf8();
    JsonAddStringMember(object, name, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                        allocator);
}

ITriggerStyle& Style()
{
    ITriggerStyle* pStyle = GetTriggerStyle();
    // Start-up creates the style definitions before any trigger; that order
    // is the guard.
    Q_ASSERT(pStyle);
    return *pStyle;
}

} // namespace

CQuarna_Trigger::CQuarna_Trigger(const QString& qsName, int iId, QObject* parent)
    : QObject(parent)
    , m_iId(iId)
{
    setObjectName(qsName);
    m_LongPressTimer.setSingleShot(true);
    connect(&m_LongPressTimer, &QTimer::timeout, this, &CQuarna_Trigger::slotTimeout);
}

CQuarna_Trigger::~CQuarna_Trigger() = default;

std::uint32_t CQuarna_Trigger::PackTextTranslate(const QPoint& qpOffset)
{
    return (static_cast<std::uint32_t>(qpOffset.x()) << 16) | (static_cast<std::uint32_t>(qpOffset.y()) & 0xFFFFu);
}

QPoint CQuarna_Trigger::UnpackTextTranslate(std::uint32_t uiPacked)
{
    const auto signExtend = [](std::uint32_t half) {
        const int value = static_cast<int>(half & 0xFFFFu);
        return value >= 0x8000 ? value - 0x10000 : value;
    };
    return QPoint(signExtend(uiPacked >> 16), signExtend(uiPacked));
}

QString CQuarna_Trigger::ColorName(const CTriggerColor& qcColor)
{
    return qcColor.GetName();
}

void CQuarna_Trigger::ToJson(JsonValue& object, MemoryPoolAllocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    JsonAddIntMember(object, "id", m_iId, allocator);
    JsonAddIntMember(object, "type", type(), allocator);
    JsonAddBoolMember(object, "enabled", m_bEnabled, allocator);
    AddUtf8Member(object, "background_color", ColorName(m_qcBackgroundColor), allocator);
    AddUtf8Member(object, "text_color", ColorName(m_qcTextColor), allocator);
    object.AddMember(rapidjson::StringRef("text_translate"), JsonValue(PackTextTranslate(m_qpTextTranslate)),
                     allocator);
    JsonAddBoolMember(object, "blink", m_bBlinking, allocator);
    AddUtf8Member(object, "text", m_qsText, allocator);
    AddUtf8Member(object, "image_url", m_qsImageUrl, allocator);
}

void CQuarna_Trigger::slotTimeout()
{
    m_bLongPressed = true;
    emit signalKeyLongPressed(m_iId);
}

void CQuarna_Trigger::slotKeyPressed()
{
    m_bPressed = true;
    emit signalKeyPressed(m_iId);
    m_LongPressTimer.start(Style().GetLongPressDelay());
}

void CQuarna_Trigger::slotKeyReleased()
{
    m_bPressed = false;
    emit signalKeyReleased(m_iId, m_bLongPressed);
    m_bLongPressed = false;
    m_LongPressTimer.stop();
}

void CQuarna_Trigger::slotBlinkPulse(bool bBlinkState)
{
    m_bBlinkState = bBlinkState;
    // A blink-off colour of black freezes the face until the next explicit
    // refresh: the keys use black as "no blink colour".
    if (m_bBlinking && m_qcBackgroundColorBlinkOff != CTriggerColor(Qt::black))
        slotStateRefresh();
}

void CQuarna_Trigger::slotSetState(bool bBlinking, const CTriggerColor& qcBackgroundColor,
                                   const CTriggerColor& qcBackgroundColorBlinkOff, const CTriggerColor& qcTextColor,
                                   const QString& qsImageUrl, const QString& qsText, const QPoint& qpTextTranslate)
{
    m_bBlinking = bBlinking;
    m_qcBackgroundColor = qcBackgroundColor;
    m_qcBackgroundColorBlinkOff = qcBackgroundColorBlinkOff;
    m_qcTextColor = qcTextColor;
    m_qsImageUrl = qsImageUrl;
    m_qsText = qsText;
    m_qpTextTranslate = qpTextTranslate;
    slotStateRefresh();
    emit signalStateChanged(m_iId);
}

void CQuarna_Trigger::slotSetState(bool bBlinking, const CTriggerColor& qcBackgroundColor,
                                   const CTriggerColor& qcBackgroundColorBlinkOff)
{
    m_bBlinking = bBlinking;
    m_qcBackgroundColor = qcBackgroundColor;
    // The short form without a blink-off colour keeps the previous one.
    if (qcBackgroundColorBlinkOff.IsValid())
        m_qcBackgroundColorBlinkOff = qcBackgroundColorBlinkOff;
    slotStateRefresh();
    emit signalStateChanged(m_iId);
}

void CQuarna_Trigger::slotStateRefresh()
{
}

void CQuarna_Trigger::slotLongPress()
{
    emit signalKeyLongPressed(m_iId);
}

CTriggerColor CQuarna_Trigger::GetFaceColor() const
{
    if (m_bBlinking && !m_bBlinkState)
        return m_qcBackgroundColorBlinkOff;
    return m_qcBackgroundColor;
}

QString CQuarna_Trigger::BuildStyleSheet(const CTriggerColor& qcTextColor) const
{
    QString qsStyleSheet = Style().GetTriggerButtonStyleSheet();
    qsStyleSheet += QStringLiteral("background-color: %1;").arg(ColorName(GetFaceColor()));
    qsStyleSheet += QStringLiteral("color: %1;").arg(ColorName(qcTextColor));
    if (!m_qsImageUrl.isEmpty())
        qsStyleSheet += QStringLiteral("border-image: url(%2) 0 0 0 0 stretch stretch;").arg(m_qsImageUrl);
    return qsStyleSheet;
}
