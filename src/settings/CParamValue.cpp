#include "settings/CParamValue.h"

#include "settings/CClassParam_properties.h"

#include "engine/CRotaryConfig.h"
#include "widgets/SafeFormat.h"

#include <QMouseEvent>
#include <QPainter>

#include <vector>

namespace Navigator::SettingsRows {

namespace {

CClassParam_properties* Style()
{
    return CClassParam_properties::Instance(QStringLiteral("CParamValue"));
}

std::string Utf8(const QString& qsText)
{
    return qsText.toUtf8().toStdString();
}

} // namespace

CParamValue::CParamValue(bool bInteger, const QString& qsPath, const QString& qsValueName, const QString& qsLabel,
                         double min, double max, double step, double defaultValue, double off, int iDivisor,
                         const QString& qsFormat, const QString& qsStyleSheet, bool bReadOnly, bool bDefaultDeadZone,
                         QWidget* parent)
    : QWidget(parent),
      CParamBase(this, qsPath, qsValueName, qsLabel, qsStyleSheet, true),
      m_min(min),
      m_max(max),
      m_step(step),
      m_default(defaultValue),
      m_off(off),
      m_iDivisor(iDivisor),
      m_qsFormat(qsFormat),
      m_bInteger(bInteger),
      m_bReadOnly(bReadOnly),
      m_bDefaultDeadZone(bDefaultDeadZone)
{
    // The sheet only carries the width: applying it would restyle nothing
    // this widget paints.
    ApplyClassLook(QStringLiteral("CParamValue"), QString(), false);
}

void CParamValue::setValue(const JsonValue& jsValue)
{
    double value = 0;
    if (jsValue.IsNumber())
        value = jsValue.GetDouble();
    else if (!jsValue.IsNull())
        return;
    if (value == m_current)
        return;
    m_current = value;
    update();
}

void CParamValue::click()
{
    slotClicked();
}

void CParamValue::onSet(const JsonDocument& document)
{
    bool bControlled = false;
    if (!CRotaryConfig::IsControlled(document, Utf8(GetPath()), Utf8(GetValueName()), bControlled))
        return;
    if (bControlled == m_bControlled)
        return;
    m_bControlled = bControlled;
    update();
}

QString CParamValue::Text() const
{
    // A divisor of 0 would show every value as infinite.
    const float divisor = m_iDivisor != 0 ? static_cast<float>(m_iDivisor) : 1.0F;
    const QByteArray format = m_qsFormat.toUtf8();
    return UI_Components::SafeFormatText(std::string_view(format.constData(), static_cast<size_t>(format.size())),
                                         static_cast<double>(static_cast<float>(m_current) / divisor));
}

void CParamValue::slotClicked()
{
    if (m_bReadOnly)
        return;
    const std::vector<CControlValueInfo> values{CControlValueInfo(Utf8(GetPath()), Utf8(GetValueName()), m_min, m_max,
                                                                  m_step, m_default, m_off, m_bDefaultDeadZone, 1.0)};
    SharedJsonDocument ptrjsConfig =
        CRotaryConfig::MakeConfig(kRotaryAlternate, m_bInteger ? 0 : 1, values, CRotaryConfig::kOverlayOn,
                                  Utf8(GetLabel()), m_iDivisor, Utf8(m_qsFormat));
    if (ptrjsConfig)
        emit signalConfigure_RotaryButton(ptrjsConfig);
}

void CParamValue::paintEvent(QPaintEvent* /*event*/)
{
    const CClassParam_properties* pStyle = Style();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    painter.setPen(m_bReadOnly ? pStyle->ReadOnlyTextColor() : pStyle->TextColor());
    painter.setFont(pStyle->Font());
    if (m_bControlled)
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, Text());
}

void CParamValue::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_bReadOnly)
        m_bPressed = true;
}

void CParamValue::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool bWasPressed = m_bPressed;
    m_bPressed = false;
    if (bWasPressed && rect().contains(event->pos()))
        slotClicked();
}

} // namespace Navigator::SettingsRows
