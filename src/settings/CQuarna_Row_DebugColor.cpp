#include "settings/CQuarna_Row_DebugColor.h"

#include "engine/CRotaryConfig.h"
#include "settings/CClassRow_Properties.h"
#include "settings/CSettingsRowsWidget_Impl.h"
#include "shell/CQuarna_hardware.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CSpinPushButton.h"

#include <QPainter>

#include <cstdint>

namespace Navigator::SettingsRows {

namespace {

constexpr int kDebugColorRowHeight = 350;
constexpr int kControlWidth = 100;
constexpr int kDebugColorControlHeight = 48;
constexpr int kChooserTop = 10;
constexpr int kLedTop = 78;
constexpr int kIntensityTop = 146;
constexpr int kBackgroundTop = 214;
constexpr int kTextTop = 282;

CClassRow_Properties* DebugColorStyle()
{
    return CClassRow_Properties::Instance(QStringLiteral("CQuarna_Row_DebugColor"));
}

QColor ColorOf(const QVector<UI_Components::CSpinPushButton*>& spins)
{
    return QColor(spins[0]->GetValue(), spins[1]->GetValue(), spins[2]->GetValue());
}

} // namespace

CQuarna_Row_DebugColor::CQuarna_Row_DebugColor(const QString& qsStyleSheet, std::shared_ptr<CQuarna_hardware> ptrLeds,
                                               QWidget* parent)
    : CRowBase(parent), m_ptrLeds(std::move(ptrLeds))
{
    UI_Components::CMultiChoiceWidget::Items items;
    const char* const ppszLeds[] = {"Home", "SP_A", "SP_B", "HP_1", "HP_2", "Talk", "Mute"};
    for (int i = 0; i < 7; ++i) {
        const QString qsLabel = QString::fromLatin1(ppszLeds[i]);
        items.append(UI_Components::CMultiChoiceWidget_Item(qsLabel, qsLabel, i, 0));
    }
    m_pLedChooser = new UI_Components::CMultiChoiceWidget(0, items, qsStyleSheet, this);
    connect(m_pLedChooser, &UI_Components::CMultiChoiceWidget::signalItemSelected, this,
            &CQuarna_Row_DebugColor::slotAutoItemSelected);

    if (m_ptrLeds) {
        m_pIntensitySpin = MakeSpin(0, 128, qsStyleSheet);
        connect(m_pIntensitySpin, &UI_Components::CSpinPushButton::signalValueChanged, this,
                &CQuarna_Row_DebugColor::slotLEDIntensitySpinValueChanged);
    }
    for (int i = 0; i < 3; ++i) {
        m_vecLedSpins.append(MakeSpin(i, 0, qsStyleSheet));
        connect(m_vecLedSpins.back(), &UI_Components::CSpinPushButton::signalValueChanged, this,
                &CQuarna_Row_DebugColor::slotLEDSpinValueChanged);
    }
    for (int i = 0; i < 3; ++i) {
        m_vecBackgroundSpins.append(MakeSpin(i, 255, qsStyleSheet));
        connect(m_vecBackgroundSpins.back(), &UI_Components::CSpinPushButton::signalValueChanged, this,
                &CQuarna_Row_DebugColor::slotTFTSpinValueChanged);
    }
    for (int i = 0; i < 3; ++i) {
        m_vecTextSpins.append(MakeSpin(i, 0, qsStyleSheet));
        connect(m_vecTextSpins.back(), &UI_Components::CSpinPushButton::signalValueChanged, this,
                &CQuarna_Row_DebugColor::slotTFTSpinValueChanged);
    }

    resize(100, kDebugColorRowHeight);
    // Through the page's encoder configuration, which notes key navigation
    // and hands the encoder back when the page goes with a spin checked.
    if (auto* pPage = qobject_cast<CSettingsRowsWidget_Impl*>(parent))
        connect(this, &CQuarna_Row_DebugColor::signalConfigure_RotaryButton, pPage,
                &CSettingsRowsWidget_Impl::slotConfigure_RotaryButton);
}

CQuarna_Row_DebugColor::~CQuarna_Row_DebugColor() = default;

UI_Components::CSpinPushButton* CQuarna_Row_DebugColor::MakeSpin(int iUserParam, int iValue,
                                                                 const QString& qsStyleSheet)
{
    auto* pSpin = new UI_Components::CSpinPushButton(iUserParam, iValue, 0, 255, 1, this);
    pSpin->setStyleSheet(qsStyleSheet);
    connect(pSpin, qOverload<int, bool>(&UI_Components::CSpinPushButton::signalClicked), this,
            &CQuarna_Row_DebugColor::slotSpinClicked);
    return pSpin;
}

void CQuarna_Row_DebugColor::slotAutoItemSelected(int /*iUserParam*/, int iValue)
{
    m_pLedChooser->SetValue(iValue, false);
    slotLEDSpinValueChanged(0, 0);
}

void CQuarna_Row_DebugColor::slotLEDSpinValueChanged(int /*iUserParam*/, int /*iValue*/)
{
    if (!m_pLedChooser || !m_ptrLeds)
        return;
    const auto led = static_cast<std::uint8_t>(m_pLedChooser->GetItemValue() & 0xFF);
    const int iColor = ((m_vecLedSpins[0]->GetValue() & 0xFF) << 16) | ((m_vecLedSpins[1]->GetValue() & 0xFF) << 8) |
                       (m_vecLedSpins[2]->GetValue() & 0xFF);
    m_ptrLeds->SetLedColor(led, iColor);
}

void CQuarna_Row_DebugColor::slotLEDIntensitySpinValueChanged(int /*iUserParam*/, int iValue)
{
    if (m_ptrLeds)
        m_ptrLeds->SetLedIntensity(static_cast<std::uint8_t>(iValue & 0xFF));
}

void CQuarna_Row_DebugColor::slotTFTSpinValueChanged(int /*iUserParam*/, int /*iValue*/)
{
    update();
}

void CQuarna_Row_DebugColor::slotSpinClicked(int /*iUserParam*/, bool bChecked)
{
    if (const SharedJsonDocument ptrjsMode =
            CRotaryConfig::MakeModeConfig(bChecked ? kRotaryKeyNavigation : kRotaryRelease))
        emit signalConfigure_RotaryButton(ptrjsMode);
}

void CQuarna_Row_DebugColor::resizeEvent(QResizeEvent* event)
{
    CRowBase::resizeEvent(event);
    const int W = width();
    const int G = DebugColorStyle()->Gap();
    m_pLedChooser->setGeometry(W - G - kControlWidth, kChooserTop, kControlWidth, kDebugColorControlHeight);
    if (m_pIntensitySpin)
        m_pIntensitySpin->setGeometry(W - G - kControlWidth, kIntensityTop, kControlWidth, kDebugColorControlHeight);
    for (int i = 0; i < 3; ++i) {
        const int x = W - 3 * G - 3 * kControlWidth + i * (G + kControlWidth);
        m_vecLedSpins[i]->setGeometry(x, kLedTop, kControlWidth, kDebugColorControlHeight);
        m_vecBackgroundSpins[i]->setGeometry(x, kBackgroundTop, kControlWidth, kDebugColorControlHeight);
        m_vecTextSpins[i]->setGeometry(x, kTextTop, kControlWidth, kDebugColorControlHeight);
    }
}

void CQuarna_Row_DebugColor::paintEvent(QPaintEvent* /*event*/)
{
    const CClassRow_Properties* pStyle = DebugColorStyle();
    const int W = width();
    const int H = height();
    const int T = pStyle->TextXPos();
    const int G = pStyle->Gap();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());

    painter.setPen(pStyle->SeparatorColor());
    painter.drawLine(0, 0, W, 0);
    painter.drawLine(0, H, W, H);
    painter.drawLine(T, kIntensityTop - 10, W - T - G, kIntensityTop - 10);
    painter.drawLine(T, kBackgroundTop - 10, W - T - G, kBackgroundTop - 10);

    painter.setFont(pStyle->Font());
    painter.setPen(pStyle->TextColor());
    const int iFlags = Qt::AlignLeft | Qt::AlignVCenter;
    painter.drawText(QRect(T, kChooserTop, W - T - kControlWidth, kDebugColorControlHeight), iFlags, QStringLiteral("LED Id"));
    painter.drawText(QRect(T, kLedTop, W - 3 * G - T - 3 * kControlWidth, kDebugColorControlHeight), iFlags,
                     QStringLiteral("LED Color (RGB)"));
    painter.drawText(QRect(T, kIntensityTop, W - T - G - kControlWidth, kDebugColorControlHeight), iFlags,
                     QStringLiteral("LEDs Intensity"));

    const QColor background = ColorOf(m_vecBackgroundSpins);
    const QColor text = ColorOf(m_vecTextSpins);
    const int iSwatchWidth = W - 3 * G - T - 350;
    const QRect rcBackground(T, kBackgroundTop, iSwatchWidth, kDebugColorControlHeight);
    painter.fillRect(rcBackground, background);
    painter.setPen(text);
    painter.drawText(rcBackground, Qt::AlignCenter, QStringLiteral("TFT Background Color (RGB)"));
    const QRect rcText(T, kTextTop, iSwatchWidth, kDebugColorControlHeight);
    painter.fillRect(rcText, text);
    painter.setPen(background);
    painter.drawText(rcText, Qt::AlignCenter, QStringLiteral("TFT Text Color (RGB)"));
}

} // namespace Navigator::SettingsRows
