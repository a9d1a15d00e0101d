#include "settings/CRow_Mixer.h"

#include "settings/CClassRow_Properties.h"

#include "engine/CRotaryConfig.h"
#include "json/JsonMembers.h"
#include "json/JsonReads.h"
#include "json/TraceLog.h"
#include "shell/CWidgetBase.h"
#include "widgets/CSpinPushButton.h"

#include <QPainter>

#include <charconv>
#include <optional>
#include <stdexcept>

namespace Navigator::SettingsRows {

namespace {

constexpr int kRowHeight = 612;
constexpr int kSpinWidth = 70;
constexpr int kSpinHeight = 52;
constexpr int kLineHeight = 68;

CClassRow_Properties* MixerRowStyle()
{
    return CClassRow_Properties::Instance(QStringLiteral("CRow_Mixer"));
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The leading integer of the text, as std::stoi reads it, in any locale.
int ReadLeadingInt(std::string_view text)
{
    const char* p = text.data();
    const char* const pEnd = p + text.size();
    while (p != pEnd && IsBlank(*p))
        ++p;
    const char* pNumber = p;
    if (p != pEnd && (*p == '+' || *p == '-')) {
        ++p;
        // from_chars takes a minus but no plus.
        if (*pNumber == '+')
            pNumber = p;
    }
    if (p == pEnd || *p < '0' || *p > '9')
        throw std::invalid_argument("invalid stoi argument");
    int iValue = 0;
    if (std::from_chars(pNumber, pEnd, iValue).ec == std::errc::result_out_of_range)
        throw std::out_of_range("stoi argument out of range");
    return iValue;
}

std::string_view StringOf(const JsonValue& value)
{
    return JsonReadString(value);
}

// The indexes of a node name "N<input>_<output>"; false for any other name.
bool ReadNodeName(std::string_view name, int& iInput, int& iOutput)
{
    const auto IsDigits = [](std::string_view part) {
        if (part.empty())
            return false;
        for (char c : part) {
            if (c < '0' || c > '9')
                return false;
        }
        return true;
    };
    if (name.empty() || name.front() != 'N')
        return false;
    const std::size_t uSeparator = name.find('_');
    if (uSeparator == std::string_view::npos)
        return false;
    const std::string_view input = name.substr(1, uSeparator - 1);
    const std::string_view output = name.substr(uSeparator + 1);
    if (!IsDigits(input) || !IsDigits(output))
        return false;
    iInput = ReadLeadingInt(input);
    iOutput = ReadLeadingInt(output);
    return true;
}

std::string NodeName(int iInput, int iOutput)
{
    return "N" + std::to_string(iInput) + "_" + std::to_string(iOutput);
}

} // namespace

CRow_Mixer::CRow_Mixer(const QString& qsStyleSheet, int iModuleId, QWidget* pPage)
    : CRowBase(pPage),
      m_iModuleId(iModuleId),
      m_strPath("$._modules[?(@.id==" + std::to_string(iModuleId) + ")][0].nodes!")
{
    MixerRowStyle();
    for (int iOutput = 0; iOutput < kSize; ++iOutput) {
        for (int iInput = 0; iInput < kSize; ++iInput) {
            auto* pSpin =
                new UI_Components::CSpinPushButton((iOutput << 8) | iInput, kMinGain, kMinGain, kMaxGain, kGainStep, this);
            pSpin->setStyleSheet(qsStyleSheet);
            connect(pSpin, qOverload<int, bool>(&UI_Components::CSpinPushButton::signalClicked), this,
                    &CRow_Mixer::slotSpinClicked);
            connect(pSpin, &UI_Components::CSpinPushButton::signalValueChanged, this,
                    &CRow_Mixer::slotSpinValueChanged);
            m_vecSpins.append(pSpin);
        }
    }
    resize(100, kRowHeight);
    ConnectIfPresent(this, "signalSet(QString,QString,QString)", pPage, "slotSetParam(QString,QString,QString)");
    ConnectIfPresent(this, "signalConfigure_RotaryButton(SharedJsonDocument)", pPage,
                     "slotConfigure_RotaryButton(SharedJsonDocument)");
}

CRow_Mixer::GainText CRow_Mixer::ParseGainText(std::string_view text)
{
    GainText gain;
    if (text.size() > 1 && text.front() == 'i') {
        gain.bFlag = true;
        text.remove_prefix(1);
    }
    gain.iGain = ReadLeadingInt(text);
    return gain;
}

std::string CRow_Mixer::FormatGainText(int iGain, bool bFlag)
{
    return (bFlag ? "i" : "") + std::to_string(iGain);
}

UI_Components::CSpinPushButton* CRow_Mixer::GetSpin(int iInput, int iOutput) const
{
    const int k = iInput + kSize * iOutput;
    return k >= 0 && k < m_vecSpins.size() ? m_vecSpins[k] : nullptr;
}

void CRow_Mixer::Show(UI_Components::CSpinPushButton* pSpin, int iGain)
{
    if (iGain != pSpin->GetValue())
        pSpin->SetValue(iGain, false);
}

void CRow_Mixer::onSet(const JsonDocument& document)
{
    const JsonValue* pNodes = CWidgetBase::FindInDocument(document, m_strPath);
    if (!pNodes)
        return;
    // Prints the "not an object" line for a value of another kind.
    const bool bAll = JsonHasMember(*pNodes, "!others");
    if (!pNodes->IsObject())
        return;
    if (bAll)
        RefreshAll(*pNodes);
    else
        RefreshListed(*pNodes);
}

void CRow_Mixer::RefreshAll(const JsonValue& nodes)
{
    const JsonValue& others = nodes.FindMember("!others")->value;
    // Without a readable default the nodes left out keep what they show.
    std::optional<int> iOthers;
    if (others.IsString())
        iOthers = ParseGainText(StringOf(others)).iGain;
    else
        TRACE(3, "Mixer gain is not a string!!! (!others)\n");

    for (int iInput = 0; iInput < kSize; ++iInput) {
        for (int iOutput = 0; iOutput < kSize; ++iOutput) {
            const int k = iInput + kSize * iOutput;
            if (k >= m_vecSpins.size()) {
                TRACE(3, "1.Gain_button[%u] doesn't exist\n", static_cast<unsigned>(k));
                break;
            }
            const std::string name = NodeName(iInput, iOutput);
            const auto itNode = nodes.FindMember(name.c_str());
            if (itNode != nodes.MemberEnd() && itNode->value.IsString())
                Show(m_vecSpins[k], ParseGainText(StringOf(itNode->value)).iGain);
            else if (iOthers)
                Show(m_vecSpins[k], *iOthers);
        }
    }
}

void CRow_Mixer::RefreshListed(const JsonValue& nodes)
{
    for (auto itNode = nodes.MemberBegin(); itNode != nodes.MemberEnd(); ++itNode) {
        int iInput = 0;
        int iOutput = 0;
        if (!ReadNodeName(StringOf(itNode->name), iInput, iOutput) || iInput >= kSize || iOutput >= kSize)
            continue;
        const int k = iInput + kSize * iOutput;
        if (k >= m_vecSpins.size()) {
            TRACE(3, "2.Gain_button[%u] doesn't exist\n", static_cast<unsigned>(k));
            return;
        }
        // The user is turning this gain with the encoder: the device's
        // older value must not pull it back. The next full refresh brings
        // the nodes left unapplied.
        if (m_vecSpins[k]->isChecked())
            return;
        if (itNode->value.IsString())
            Show(m_vecSpins[k], ParseGainText(StringOf(itNode->value)).iGain);
        else
            TRACE(3, "Mixer gain is not a string!!!\n");
    }
}

void CRow_Mixer::slotSpinValueChanged(int iUserParam, int iValue)
{
    const int iInput = iUserParam & 0xFF;
    const int iOutput = iUserParam >> 8;
    emit signalSet(QString::fromStdString(m_strPath), QString::fromStdString(NodeName(iInput, iOutput)),
                   QString::fromStdString(FormatGainText(iValue, false)));
}

void CRow_Mixer::slotSpinClicked(int /*iUserParam*/, bool bChecked)
{
    emit signalConfigure_RotaryButton(CRotaryConfig::MakeModeConfig(bChecked ? kRotaryKeyNavigation : kRotaryRelease));
}

int CRow_Mixer::GridLeft() const
{
    return width() - kSize * MixerRowStyle()->Gap() - kSize * kSpinWidth;
}

void CRow_Mixer::resizeEvent(QResizeEvent* event)
{
    CRowBase::resizeEvent(event);
    const int G = MixerRowStyle()->Gap();
    const int x0 = GridLeft();
    for (int k = 0; k < m_vecSpins.size(); ++k)
        m_vecSpins[k]->setGeometry(x0 + (k % kSize) * (G + kSpinWidth), kLineHeight + kLineHeight * (k / kSize),
                                   kSpinWidth, kSpinHeight);
}

void CRow_Mixer::paintEvent(QPaintEvent* /*event*/)
{
    const CClassRow_Properties* pStyle = MixerRowStyle();
    const int G = pStyle->Gap();
    const int x0 = GridLeft();
    QPainter painter(this);
    painter.fillRect(rect(), pStyle->BackgroundColor());
    painter.setFont(pStyle->Font());
    painter.setPen(pStyle->TextColor());
    for (int n = 0; n < kSize; ++n) {
        const QString qsNumber = QString::number(n + 1);
        painter.drawText(QRect(x0 + n * (G + kSpinWidth), 8, kSpinWidth, kSpinHeight), Qt::AlignCenter, qsNumber);
        painter.drawText(QRect(2 * pStyle->TextXPos(), kLineHeight + kLineHeight * n, kSpinWidth, kSpinHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, qsNumber);
    }
}

} // namespace Navigator::SettingsRows
