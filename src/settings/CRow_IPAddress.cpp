#include "settings/CRow_IPAddress.h"

#include "settings/CClassRow_Properties.h"
#include "settings/CSettingsRowsWidget_Impl.h"

#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"
#include "widgets/CMultiChoiceWidget.h"
#include "widgets/CSpinPushButton.h"

#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <charconv>

namespace Navigator::SettingsRows {

namespace {

constexpr int kFilledHeight = 408;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 48;
constexpr int kApplyWidth = 180;
// Rows of the byte fields, in field order.
constexpr int kFieldY[CRow_IPAddress::kFieldCount] = {146, 214, 282};

struct ByteRange {
    int iMin;
    int iMax;
};
// The address's first byte excludes 0 and the multicast and reserved
// classes; its last byte excludes the broadcast address.
constexpr ByteRange kRanges[CRow_IPAddress::kFieldCount][4] = {
    {{1, 223}, {0, 255}, {0, 255}, {0, 254}},
    {{0, 255}, {0, 255}, {0, 255}, {0, 255}},
    {{0, 255}, {0, 255}, {0, 255}, {0, 255}},
};

constexpr const char* kMemberOfField[CRow_IPAddress::kFieldCount] = {"address", "netmask", "gateway"};

CClassRow_Properties* IPAddressStyle()
{
    return CClassRow_Properties::Instance(QStringLiteral("CRow_IPAddress"));
}

// The whole piece as a decimal integer with an optional sign.
bool ReadDecimal(const QByteArray& piece, int& iValue)
{
    const char* pBegin = piece.constData();
    const char* pEnd = pBegin + piece.size();
    if (pBegin != pEnd && *pBegin == '+' && pBegin + 1 != pEnd && pBegin[1] != '-')
        ++pBegin;
    const auto result = std::from_chars(pBegin, pEnd, iValue);
    return result.ec == std::errc() && result.ptr == pEnd;
}

} // namespace

CRow_IPAddress::CRow_IPAddress(int iInterfaceIndex, const QString& qsButtonStyleSheet,
                               const QString& qsApplyStyleSheet, QWidget* pPage)
    : CRowBase(pPage),
      m_iInterfaceIndex(iInterfaceIndex),
      m_qsButtonStyleSheet(qsButtonStyleSheet),
      m_qsApplyStyleSheet(qsApplyStyleSheet)
{
    m_bIsTitle = false;
    m_bCollapsed = false;
    IPAddressStyle();
    resize(100, 0);
    ConnectIfPresent(this, "signalSet(QString,SharedJsonDocument)", pPage, "slotSetParam(QString,SharedJsonDocument)");
    ConnectIfPresent(this, "signalConfigure_RotaryButton(SharedJsonDocument)", pPage,
                     "slotConfigure_RotaryButton(SharedJsonDocument)");
    ConnectIfPresent(this, "signalCommand(QString)", pPage, "slotCommand(QString)");
}

QString CRow_IPAddress::InterfacePath() const
{
    return QStringLiteral("$.network.interfaces[%1]").arg(m_iInterfaceIndex);
}

bool CRow_IPAddress::IsValidNetmask(quint32 uMask)
{
    // Inverted, a contiguous mask is a run of ones from bit 0 up: adding one
    // carries through it and leaves no bit in common with it.
    const quint32 uHost = ~uMask;
    return uHost != 0 && (uHost & (uHost + 1)) == 0;
}

void CRow_IPAddress::onSet(const JsonDocument& document)
{
    const JsonValue* pNetwork = CWidgetBase::FindInDocument(document, "$.network");
    if (!pNetwork)
        return;
    // Prints the "not an object" line for a value of another kind.
    if (!JsonHasMember(*pNetwork, "interfaces"))
        return;
    const JsonValue& interfaces = JsonFindMember(*pNetwork, "interfaces");
    if (!interfaces.IsArray() || m_iInterfaceIndex < 0 ||
        static_cast<rapidjson::SizeType>(m_iInterfaceIndex) >= interfaces.Size())
        return;
    if (!m_bFilled && !m_pModeChoice)
        CreateWidgets();

    const JsonValue& entry = interfaces[static_cast<rapidjson::SizeType>(m_iInterfaceIndex)];
    if (entry.IsObject()) {
        if (const JsonMember* pConfig = JsonLocateMember(entry, "config")) {
            // 2 is a second automatic variant of the device's; the row shows
            // both as "Auto".
            const bool bAuto = pConfig->value.IsNumber() &&
                               (pConfig->value.GetDouble() == 1.0 || pConfig->value.GetDouble() == 2.0);
            m_pModeChoice->SetValue(bAuto ? 1 : 0, false);
            SetByteButtonsEnabled(m_pModeChoice->GetItemValue() == 0);
        }
        for (int iField = 0; iField < kFieldCount; ++iField) {
            const JsonMember* pMember = JsonLocateMember(entry, kMemberOfField[iField]);
            if (pMember && pMember->value.IsString()) {
                const std::string_view text = JsonReadString(pMember->value);
                FillField(static_cast<Field>(iField), QByteArray(text.data(), static_cast<int>(text.size())));
            }
        }
    }
    m_bFilled = true;
}

void CRow_IPAddress::FillField(Field field, const QByteArray& text)
{
    const QVector<UI_Components::CSpinPushButton*>& buttons = m_vecBytes[field];
    if (buttons.size() != 4)
        return;
    int iByte = 0;
    for (const QByteArray& piece : text.split('.')) {
        if (piece.isEmpty())
            continue;
        if (iByte == 4)
            break;
        int iValue = 0;
        if (!ReadDecimal(piece, iValue))
            return;
        buttons[iByte++]->SetValue(iValue, true);
    }
}

void CRow_IPAddress::CreateWidgets()
{
    const UI_Components::CMultiChoiceWidget::Items items{{tr("Auto"), tr("Auto"), 1}, {tr("Manual"), tr("Manual"), 0}};
    m_pModeChoice = new UI_Components::CMultiChoiceWidget(0, items, m_qsButtonStyleSheet, this);
    m_pModeChoice->show();
    connect(m_pModeChoice, &UI_Components::CMultiChoiceWidget::signalItemSelected, this,
            &CRow_IPAddress::slotAutoItemSelected);

    for (int iField = 0; iField < kFieldCount; ++iField) {
        for (int iByte = 0; iByte < 4; ++iByte) {
            const ByteRange& range = kRanges[iField][iByte];
            auto* pButton = new UI_Components::CSpinPushButton(iByte, 0, range.iMin, range.iMax, 1, this);
            pButton->setEnabled(false);
            pButton->setStyleSheet(m_qsButtonStyleSheet);
            pButton->show();
            connect(pButton, qOverload<int, bool>(&UI_Components::CSpinPushButton::signalClicked), this,
                    &CRow_IPAddress::slotSpinClicked);
            connect(pButton, &UI_Components::CSpinPushButton::signalValueChanged, this,
                    &CRow_IPAddress::slotSpinValueChanged);
            m_vecBytes[iField].append(pButton);
        }
    }

    m_pApply = new QPushButton(tr("Apply && Reboot"), this);
    m_pApply->setEnabled(false);
    m_pApply->setStyleSheet(m_qsApplyStyleSheet);
    m_pApply->show();
    connect(m_pApply, &QPushButton::clicked, this, &CRow_IPAddress::slotApplyClicked);

    resize(width(), kFilledHeight);
    // A hidden row gets its resize event only when shown.
    LayoutWidgets();
}

void CRow_IPAddress::SetByteButtonsEnabled(bool bEnabled)
{
    for (const auto& buttons : m_vecBytes) {
        for (UI_Components::CSpinPushButton* pButton : buttons)
            pButton->setEnabled(bEnabled);
    }
}

bool CRow_IPAddress::HasAllWidgets() const
{
    if (!m_pModeChoice)
        return false;
    for (const auto& buttons : m_vecBytes) {
        if (buttons.size() != 4)
            return false;
    }
    return true;
}

QString CRow_IPAddress::FieldText(Field field) const
{
    QStringList bytes;
    for (const UI_Components::CSpinPushButton* pButton : m_vecBytes[field])
        bytes.append(QString::number(pButton->GetValue()));
    return bytes.join(QLatin1Char('.'));
}

void CRow_IPAddress::slotAutoItemSelected(int /*iUserParam*/, int iValue)
{
    SetByteButtonsEnabled(iValue == 0);
    m_pModeChoice->SetValue(iValue, false);
    if (m_bFilled && m_pApply)
        m_pApply->setEnabled(true);
}

void CRow_IPAddress::slotSpinClicked(int /*iUserParam*/, bool bChecked)
{
    emit signalConfigure_RotaryButton(CRotaryConfig::MakeModeConfig(bChecked ? kRotaryKeyNavigation : kRotaryRelease));
}

void CRow_IPAddress::slotSpinValueChanged(int /*iUserParam*/, int /*iValue*/)
{
    if (m_bFilled && m_pApply)
        m_pApply->setEnabled(true);
}

void CRow_IPAddress::slotApplyClicked()
{
    // The box runs its own loop, in which the page may be rebuilt.
    const QPointer<CRow_IPAddress> pSelf(this);
    if (CSettingsRowsWidget_Impl::MessageBox(tr("Apply & Reboot?"), QString(), this) != QMessageBox::Yes || !pSelf)
        return;
    if (!HasAllWidgets())
        return;

    quint32 uMask = 0;
    for (const UI_Components::CSpinPushButton* pButton : m_vecBytes[kNetmask])
        uMask = (uMask << 8) | static_cast<quint32>(pButton->GetValue() & 0xFF);
    if (!IsValidNetmask(uMask)) {
        TRACE(3, "Wrong subnet mask: %s\n", FieldText(kNetmask).toUtf8().constData());
        CSettingsRowsWidget_Impl::MessageBox(tr("Invalid subnet mask; it must has to be contiguous"), QString(), this);
        return;
    }

    const SharedJsonDocument ptrjsInterface = NewJsonDocument();
    if (!ptrjsInterface)
        return;
    MemoryPoolAllocator& allocator = ptrjsInterface->GetAllocator();
    ptrjsInterface->SetObject();
    JsonAddIntMember(*ptrjsInterface, "config", m_pModeChoice->GetItemValue(), allocator);
    for (int iField = 0; iField < kFieldCount; ++iField)
        JsonAddStringMember(*ptrjsInterface, kMemberOfField[iField],
                            FieldText(static_cast<Field>(iField)).toStdString(), allocator);
    // The configuration must be stored before the restart.
    emit signalSet(InterfacePath(), ptrjsInterface);
    emit signalCommand(QStringLiteral("reboot"));
}

void CRow_IPAddress::resizeEvent(QResizeEvent* event)
{
    CRowBase::resizeEvent(event);
    LayoutWidgets();
}

void CRow_IPAddress::LayoutWidgets()
{
    if (!m_pModeChoice)
        return;
    const CClassRow_Properties* pStyle = IPAddressStyle();
    const int W = width();
    const int G = pStyle->Gap();
    m_pModeChoice->setGeometry(W - G - kButtonWidth, 78, kButtonWidth, kButtonHeight);
    for (int iField = 0; iField < kFieldCount; ++iField) {
        int x = W - 4 * G - 4 * kButtonWidth;
        for (UI_Components::CSpinPushButton* pButton : m_vecBytes[iField]) {
            pButton->setGeometry(x, kFieldY[iField], kButtonWidth, kButtonHeight);
            x += G + kButtonWidth;
        }
    }
    if (m_pApply)
        m_pApply->setGeometry((W - kApplyWidth) / 2, 350, kApplyWidth, kButtonHeight);
}

void CRow_IPAddress::paintEvent(QPaintEvent* /*event*/)
{
    const CClassRow_Properties* pStyle = IPAddressStyle();
    const int W = width();
    const int H = height();
    const int X = pStyle->TextXPos();
    const int G = pStyle->Gap();
    const Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;

    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    painter.setPen(pStyle->SeparatorColor());
    painter.drawLine(0, 0, W, 0);
    painter.drawLine(0, H, W, H);

    painter.setFont(pStyle->Font());
    painter.fillRect(QRect(0, 0, W, 68), Qt::lightGray);
    painter.setPen(Qt::white);
    painter.drawText(QRect(X, 10, W - X - 100, 48), align, tr("Interface %1").arg(m_iInterfaceIndex + 1));

    painter.setPen(pStyle->TextColor());
    painter.drawText(QRect(X, 78, W - X - 100, 48), align, tr("Obtain an IP address"));
    painter.drawLine(G, 136, W, 136);
    const QString labels[kFieldCount] = {tr("IP address"), tr("Subnet mask"), tr("Default gateway")};
    for (int iField = 0; iField < kFieldCount; ++iField)
        painter.drawText(QRect(2 * X, kFieldY[iField], W - 4 * G - 2 * X - 400, 48), align, labels[iField]);
    painter.drawLine(G, 340, W, 340);
}

} // namespace Navigator::SettingsRows
