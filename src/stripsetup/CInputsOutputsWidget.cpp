#include "stripsetup/CInputsOutputsWidget.h"

#include "stripsetup/CIO_Properties.h"
#include "stripsetup/CInputOutputWidget.h"

#include "json/Json.h"
#include "shell/CQuarna_Defs.h"
#include "shell/CWidgetBase.h"
#include "shell/ScreenBounds.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollerProperties>

#include <set>
#include <string>

namespace Navigator {
namespace IO_MetersWidget_private {

namespace {

// Module types that never show on the I/O meters: the device's internal
// modules.
constexpr int kHiddenTypes[] = {3, 17, 18, 19, 23};

// Where the blocks' meters place their scale points: the first at page
// row 26, then every 36 rows.
constexpr int kScaleTop = 26;
constexpr int kScaleStep = 36;
constexpr int kScaleLines = 7;
// The border between the meters and the names.
constexpr int kInputsOutputsNameBorder = 256;

bool IsHiddenType(int iType)
{
    for (const int iHidden : kHiddenTypes)
        if (iType == iHidden)
            return true;
    return false;
}

// What one page takes: channels of one module (the rest of a larger claim
// is left out, so that a malformed device cannot make the page build without
// end), and blocks and channels in all (modules listed after either is
// reached are left out).
constexpr auto kModuleChannels = static_cast<unsigned int>(ScreenBounds::kMaxChannelsPerModule);
constexpr auto kPageModules = static_cast<unsigned int>(ScreenBounds::kMaxModulesPerPage);
constexpr auto kPageChannels = static_cast<unsigned int>(ScreenBounds::kMaxChannelsPerPage);

// The module's channel count for the page, held to what the page can show.
unsigned int ChannelCount(const JsonValue& module, int iModuleId, bool bInputs)
{
    const char* pszCount = bInputs ? "current_nb_inputs" : "current_nb_outputs";
    const JsonValue& count = JsonFindMember(JsonFindMember(JsonFindMember(module, "state"), "ios_info"), pszCount);
    std::int64_t nCount = 0;
    if (count.IsNumber()) {
        const double x = count.GetDouble();
        nCount = x >= 0.0 ? (x > 1e15 ? std::int64_t(1e15) : static_cast<std::int64_t>(x)) : -1;
    }
    if (nCount < 0) {
        TRACE(4, "module %d: %s is negative, no channels shown\n", iModuleId, pszCount);
        return 0;
    }
    if (nCount > kModuleChannels) {
        TRACE(4, "module %d: %s %lld, only the first %u channels shown\n", iModuleId, pszCount,
              static_cast<long long>(nCount), kModuleChannels);
        return kModuleChannels;
    }
    return static_cast<unsigned int>(nCount);
}

} // namespace

CInputsOutputsWidget::CInputsOutputsWidget(bool bInputs, QWidget* parent)
    : QWidget(parent)
    , m_bInputs(bInputs)
{
    g_pDefs->GetStripsBackgroundColors(m_BackgroundColor, m_TrackColor, m_HandleColor, m_nScrollIndicatorHeight);

    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setStyleSheet(QStringLiteral("QScrollArea  { background-color: transparent;} QScrollArea > "
                                                "QWidget > QWidget { background-color: transparent; }"));
    QScroller::grabGesture(m_pScrollArea->viewport(), QScroller::LeftMouseButtonGesture);
    QScrollerProperties properties = QScroller::scroller(m_pScrollArea->viewport())->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(m_pScrollArea->viewport())->setScrollerProperties(properties);
    connect(m_pScrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &CInputsOutputsWidget::slotSliderValueChanged);
    NewContainer();
    m_pScrollArea->setWidget(m_pContainer);
}

CInputsOutputsWidget::~CInputsOutputsWidget() = default;

int CInputsOutputsWidget::ScrollValue() const
{
    return m_pScrollArea->horizontalScrollBar()->value();
}

void CInputsOutputsWidget::NewContainer()
{
    m_pContainer = new QWidget(this);
    m_pContainer->setAttribute(Qt::WA_TranslucentBackground);
}

void CInputsOutputsWidget::Fill(const JsonDocument& document)
{
    const JsonValue* pModules = CWidgetBase::FindInDocument(document, "$._modules");
    if (!pModules)
        return;

    // The blocks go with their container.
    m_Blocks.clear();
    m_Order.clear();
    delete m_pScrollArea->takeWidget();
    NewContainer();

    if (pModules->IsArray()) {
        int iPosition = 0;
        unsigned int uPageChannels = 0;
        unsigned int uLeftOut = 0;
        for (const JsonValue& module : pModules->GetArray()) {
            if (!module.IsObject())
                continue;
            const int iId = JsonReadInt32(JsonFindMember(module, "id"));
            const int iType = JsonReadInt32(JsonFindMember(module, "type"));
            if (JsonToBool(JsonFindMember(module, "io_hidden")) || IsHiddenType(iType))
                continue;
            const unsigned int uChannels = ChannelCount(module, iId, m_bInputs);
            if (uChannels == 0)
                continue;
            if (m_Blocks.count(iId)) {
                TRACE(4, "module %d listed twice, shown once\n", iId);
                continue;
            }
            if (m_Order.size() >= kPageModules || uPageChannels + uChannels > kPageChannels) {
                ++uLeftOut;
                continue;
            }
            uPageChannels += uChannels;
            auto* pBlock = new CInputOutputWidget(m_bInputs, iId, iPosition, uChannels, m_pContainer);
            pBlock->resize(CInputOutputWidget::WidthFor(uChannels), 385);
            m_Blocks.emplace(iId, pBlock);
            m_Order.push_back(pBlock);
            pBlock->Build();
            pBlock->TakeModule(module);
            ++iPosition;
        }
        if (uLeftOut != 0)
            TRACE(4, "%s page: %u modules left out beyond %u modules or %u channels\n",
                  m_bInputs ? "inputs" : "outputs", uLeftOut, kPageModules, kPageChannels);
    }

    Layout();
    m_pScrollArea->horizontalScrollBar()->setMaximum(m_pContainer->width());
    m_pScrollArea->setWidget(m_pContainer);
    update();
}

void CInputsOutputsWidget::Layout()
{
    int nTotal = 0;
    for (CInputOutputWidget* pBlock : m_Order) {
        const int nWidth = CInputOutputWidget::WidthFor(pBlock->GetChannelCount());
        pBlock->setGeometry(nTotal, 0, nWidth, height() - m_nScrollIndicatorHeight);
        pBlock->show();
        nTotal += nWidth;
    }
    m_bScrollIndicatorShown = nTotal > width();
    const int nHeight = m_bScrollIndicatorShown ? height() - m_nScrollIndicatorHeight : height();
    m_pContainer->resize(nTotal, nHeight);
    for (CInputOutputWidget* pBlock : m_Order)
        pBlock->resize(pBlock->width(), nHeight);
    m_pScrollArea->resize(width(), nHeight);
}

void CInputsOutputsWidget::ApplyMeterSettings(const JsonValue& vumeter)
{
    for (CInputOutputWidget* pBlock : m_Order)
        pBlock->ApplyMeterSettings(vumeter);
}

void CInputsOutputsWidget::ApplyMeterState(const JsonValue& state)
{
    // One pass over the document: a search by id for every block would cost
    // the square of the module count on each meter document.
    const JsonMember* pModules = state.IsObject() ? JsonLocateMember(state, "_modules") : nullptr;
    if (!pModules || !pModules->value.IsArray())
        return;
    const char* pszDirection = m_bInputs ? "ins" : "outs";
    std::set<int> applied;
    for (const JsonValue& module : pModules->value.GetArray()) {
        const JsonMember* pId = module.IsObject() ? JsonLocateMember(module, "id") : nullptr;
        if (!pId || !pId->value.IsInt())
            continue;
        const auto it = m_Blocks.find(pId->value.GetInt());
        // The first element of an id holds its meters, as a path's filter finds it.
        if (it == m_Blocks.end() || !applied.insert(it->first).second)
            continue;
        it->second->ApplyMeters(JsonFindMember(JsonFindMember(module, "meters"), pszDirection));
    }
}

void CInputsOutputsWidget::slotScrollPosition(int iPos)
{
    m_pScrollArea->horizontalScrollBar()->setValue(iPos);
}

void CInputsOutputsWidget::slotSliderValueChanged(int)
{
    update();
}

void CInputsOutputsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_BackgroundColor);
    painter.setPen(g_pDefs->GetGridColor());
    painter.drawLine(0, kInputsOutputsNameBorder, width(), kInputsOutputsNameBorder);
    painter.setPen(QPen(CIO_Properties::Instance()->ScaleColor(), 1, Qt::DotLine));
    for (int k = 0; k < kScaleLines; ++k) {
        const int y = kScaleTop + kScaleStep * k;
        painter.drawLine(0, y, width(), y);
    }
    if (!m_bScrollIndicatorShown)
        return;
    const int nTop = height() - m_nScrollIndicatorHeight;
    painter.fillRect(0, nTop, width(), m_nScrollIndicatorHeight, m_TrackColor);
    const int nContent = m_pContainer->width();
    if (nContent <= 0)
        return;
    const int nView = m_pScrollArea->width();
    const int nValue = ScrollValue();
    painter.fillRect(nValue * nView / nContent, nTop, nView * nView / nContent, m_nScrollIndicatorHeight,
                     m_HandleColor);
}

} // namespace IO_MetersWidget_private
} // namespace Navigator
