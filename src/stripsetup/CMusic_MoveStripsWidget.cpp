#include "stripsetup/CMusic_MoveStripsWidget.h"

#include "stripsetup/CStripsWidget.h"
#include "stripsetup/SetupStyleSheets.h"

#include "monitor/CMusic_Properties.h"
#include "shell/CQuarnaMusic_Defs.h"
#include "shell/ScreenBounds.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CValidationChoicePopUpWidget.h"

#include "json/Json.h"

#include <QDebug>
#include <QPainter>

#include <utility>

namespace Navigator {

using Music_MoveStripsWidget_private::CStripsWidget;
using UI_Components::CPushButton_int;
using UI_Components::CValidationChoicePopUpWidget;

namespace {

constexpr int kColumn = 88;
constexpr int kVisibleWidth = 704;
const std::string kMoveStripsMixerPath = "$._oem_ui_process_engine.music.mixer";

// Reset modes of the mixer's "_reset_displayed_strips".
constexpr int kResetArrangement = 1;
constexpr int kEnableAll = 2;

// The "name" or "color" of each of the first nMax elements of a mixer
// array that has one.
void ReadTexts(const JsonValue& array, const char* pszMember, rapidjson::SizeType nMax, QVector<QString>& out)
{
    out.clear();
    for (rapidjson::SizeType i = 0; i < nMax; ++i) {
        const JsonValue& element = array[i];
        if (!element.IsObject() || !JsonHasMember(element, pszMember))
            continue;
        out.append(ScreenBounds::ShownName(JsonFindMember(element, pszMember)));
    }
}

} // namespace

CMusic_MoveStripsWidget::CMusic_MoveStripsWidget(DeviceIPC ptrQvenDeviceIPC, QList<QVariant> listArguments,
                                                 QWidget* parent)
    : CWidgetBase(std::move(ptrQvenDeviceIPC), std::move(listArguments), parent)
{
    SetupForm("Music_Monitor", QSize(400, 300));
}

CMusic_MoveStripsWidget::~CMusic_MoveStripsWidget()
{
    if (!m_pStripsArea)
        return;
    emit m_pStripsArea->signalSaveScrollPos(m_pStripsArea->ScrollPosition());
    // Gone while this screen is still whole: the area's last signals (a
    // scroll range shrinking as its columns go) must not reach a screen
    // half destroyed.
    disconnect(m_pStripsArea, nullptr, this, nullptr);
    delete m_pStripsArea;
    m_pStripsArea = nullptr;
}

std::string CMusic_MoveStripsWidget::GetRootPath()
{
    return "$._oem_ui_process_engine.music";
}

bool CMusic_MoveStripsWidget::KeepAlive()
{
    return false;
}

bool CMusic_MoveStripsWidget::HasOpenedPopUp()
{
    return true;
}

void CMusic_MoveStripsWidget::ClosePopUps()
{
    // A strip's menu closes first; the screen itself is the pop-up that the
    // next press closes.
    if (CWidgetBase::HasOpenedPopUp()) {
        CWidgetBase::ClosePopUps();
        return;
    }
    emit signalJump(CWidgetInfo(QStringLiteral("CMusic_MonitorWidget"), QStringLiteral("Monitor")));
}

int CMusic_MoveStripsWidget::GetMoveButtonId(int k) const
{
    return k >= 0 && k < m_MoveButtonIds.size() ? m_MoveButtonIds.at(k) : 0;
}

void CMusic_MoveStripsWidget::onSet(const JsonDocument& document)
{
    if (!document.IsObject() || !JsonHasMember(document, "path"))
        return;
    const std::string_view path = JsonReadString(JsonFindMember(document, "path"));
    if (!m_bBuilt) {
        if (path != "$")
            return;
        BuildControls();
    }

    if (const JsonValue* pBusses = FindInDocument(document, kMoveStripsMixerPath + ".busses"); pBusses && pBusses->IsArray()) {
        ReadTexts(*pBusses, "name", pBusses->Size(), m_BusNames);
        ReadTexts(*pBusses, "color", pBusses->Size(), m_BusColors);
        m_pStripsArea->SetBusNames(m_BusNames);
        m_pStripsArea->SetBusColors(m_BusColors);
    }
    if (const JsonValue* pSettings = FindInDocument(document, kMoveStripsMixerPath + ".settings");
        pSettings && pSettings->IsObject() && JsonHasMember(*pSettings, "talk_input")) {
        int iTalkInput = 0;
        if (JsonTryReadNullableInt32(JsonFindMember(*pSettings, "talk_input"), iTalkInput))
            m_pStripsArea->SetTalkInput(iTalkInput);
    }
    if (const JsonValue* pGroups = FindInDocument(document, kMoveStripsMixerPath + ".groups"); pGroups && pGroups->IsArray()) {
        // The choosers offer the groups the strips area builds.
        const rapidjson::SizeType nGroups =
            ScreenBounds::Taken(*pGroups, ScreenBounds::kMaxGroups, "strip setup: groups offered");
        ReadTexts(*pGroups, "color", nGroups, m_GroupColors);
        ReadTexts(*pGroups, "name", nGroups, m_GroupNames);
        m_pStripsArea->SetGroupNames(m_GroupNames);
        m_pStripsArea->SetGroupColors(m_GroupColors);
    }

    const JsonValue& value = JsonFindMember(document, "value");
    std::string_view rest;
    // The mixer's own path or one below it, not a longer member name that
    // merely begins the same way.
    const bool bBelowMixer = PathStartsWith(path, kMoveStripsMixerPath, rest) &&
                             (path.size() == kMoveStripsMixerPath.size() || path[kMoveStripsMixerPath.size()] == '.');
    if (bBelowMixer) {
        m_pStripsArea->UpdateFromJson(rest, value);
    } else if (const JsonValue* pMixer = FindInDocument(document, kMoveStripsMixerPath)) {
        m_pStripsArea->UpdateFromJson(std::string_view(), *pMixer);
    }
}

void CMusic_MoveStripsWidget::BuildControls()
{
    m_pStripsArea = new CStripsWidget(this);
    m_pStripsArea->SetBusNames(m_BusNames);
    m_pStripsArea->SetBusColors(m_BusColors);
    m_pStripsArea->SetGroupNames(m_GroupNames);
    m_pStripsArea->SetGroupColors(m_GroupColors);
    m_pStripsArea->setGeometry(0, 80, kVisibleWidth, 368);
    m_pStripsArea->show();
    connect(m_pStripsArea, &CStripsWidget::signalSaveScrollPos, this,
            &CMusic_MoveStripsWidget::slotSaveStripsScrollPos);
    connect(m_pStripsArea, qOverload<std::string, std::string, bool>(&CStripsWidget::signalSetValue_AbsolutePath),
            this, qOverload<std::string, std::string, bool>(&CMusic_MoveStripsWidget::slotSetValue_AbsolutePath));
    connect(m_pStripsArea, qOverload<std::string, std::string, int>(&CStripsWidget::signalSetValue_AbsolutePath),
            this, qOverload<std::string, std::string, int>(&CMusic_MoveStripsWidget::slotSetValue_AbsolutePath));
    connect(m_pStripsArea,
            qOverload<std::string, std::string, std::string>(&CStripsWidget::signalSetValue_AbsolutePath), this,
            qOverload<std::string, std::string, std::string>(&CMusic_MoveStripsWidget::slotSetValue_AbsolutePath));
    connect(m_pStripsArea, &CStripsWidget::signalConfigure_RotaryButton, this,
            &CMusic_MoveStripsWidget::slotConfigure_RotaryButton);
    connect(m_pStripsArea, &CStripsWidget::signalStripSelected, this, &CMusic_MoveStripsWidget::slotStripSelected);
    connect(m_pStripsArea, &CStripsWidget::signalHideMoveButtons, this,
            &CMusic_MoveStripsWidget::slotHideMoveButtons);

    const auto makeButton = [this](const QString& qsText, int y, const QString& qsSheet) {
        auto* pButton = new QPushButton(qsText, this);
        pButton->setGeometry(kVisibleWidth, y, 80, 80);
        pButton->setStyleSheet(qsSheet);
        pButton->show();
        return pButton;
    };
    using namespace Music_MoveStripsWidget_private;
    m_pResetButton = makeButton(tr("RESET\nDISPLAY"), 0, SetupMoveStyleSheet(16));
    connect(m_pResetButton, &QPushButton::clicked, this, &CMusic_MoveStripsWidget::slotButtonResetStripsOrder_clicked);
    m_pEnableAllButton = makeButton(tr("ENABLE\nALL"), 80, SetupMoveStyleSheet(16));
    connect(m_pEnableAllButton, &QPushButton::clicked, this,
            &CMusic_MoveStripsWidget::slotButtonEnableAllStrips_clicked);
    m_pShowAllButton = makeButton(tr("SHOW\nALL"), 160, SetupCheckedStyleSheet(18));
    m_pShowAllButton->setCheckable(true);
    connect(m_pShowAllButton, &QPushButton::clicked, this, &CMusic_MoveStripsWidget::slotShowAllStrips);

    m_MoveButtons.reserve(kMoveButtonCount);
    for (int k = 0; k < kMoveButtonCount; ++k) {
        auto* pButton = new CPushButton_int(0, this, 0);
        pButton->setGeometry(kColumn * k, 0, kColumn, 80);
        pButton->setText(tr("MOVE"));
        pButton->setStyleSheet(SetupDisableStyleSheet(40));
        pButton->hide();
        m_MoveButtons.append(pButton);
        m_MoveButtonIds.append(0);
    }
    m_bBuilt = true;
    update();
}

void CMusic_MoveStripsWidget::Confirm(const QString& qsText, void (CMusic_MoveStripsWidget::*pfnOnYes)())
{
    auto* pAsk = new CValidationChoicePopUpWidget(qsText, this, 23);
    pAsk->move((width() - kColumn) / 2 - pAsk->width() / 2, height() / 2 - pAsk->height() / 2);
    GetOpenedPopUps().Add(pAsk);
    connect(pAsk, &CValidationChoicePopUpWidget::signalYes, this, pfnOnYes);
}

void CMusic_MoveStripsWidget::slotButtonResetStripsOrder_clicked()
{
    Confirm(tr("Reset all strips arrangement ?"), &CMusic_MoveStripsWidget::slotResetStripsOrder);
}

void CMusic_MoveStripsWidget::slotResetStripsOrder()
{
    ResetDisplayedStrips(kResetArrangement);
}

void CMusic_MoveStripsWidget::slotButtonEnableAllStrips_clicked()
{
    Confirm(tr("Enable all strips ?"), &CMusic_MoveStripsWidget::slotEnableAllStrips);
}

void CMusic_MoveStripsWidget::slotEnableAllStrips()
{
    ResetDisplayedStrips(kEnableAll);
}

void CMusic_MoveStripsWidget::ResetDisplayedStrips(int iMode)
{
    if (m_pStripsArea)
        m_pStripsArea->slotResetSelection(true);
    SetValue_AbsolutePath(kMoveStripsMixerPath, "_reset_displayed_strips", iMode, true);
}

void CMusic_MoveStripsWidget::slotShowAllStrips(bool bShow)
{
    if (!m_pStripsArea)
        return;
    m_pStripsArea->SetShowAll(bShow);
    m_pStripsArea->UpdateLayout();
}

void CMusic_MoveStripsWidget::slotSaveStripsScrollPos(int iPos)
{
    SetValue_AbsolutePath(kScrollPagePath, "strips_scroll_pos", iPos, true);
}

void CMusic_MoveStripsWidget::slotSetBarTitle(QString qsTitle)
{
    emit signalSetBarTitle(std::move(qsTitle));
}

void CMusic_MoveStripsWidget::slotSetBarTitleWithColor(QString qsTitle, QColor qcColor)
{
    emit signalSetBarTitleWithColor(std::move(qsTitle), qcColor);
}

void CMusic_MoveStripsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName,
                                                        bool bValue)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, bValue, true);
}

void CMusic_MoveStripsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName,
                                                        int iValue)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, iValue, true);
}

void CMusic_MoveStripsWidget::slotSetValue_AbsolutePath(std::string strAbsolutePath, std::string strName,
                                                        std::string strText)
{
    SetValue_AbsolutePath(strAbsolutePath, strName, strText, true);
}

void CMusic_MoveStripsWidget::slotConfigure_RotaryButton(SharedConstJsonDocument ptrjsConfig)
{
    Configure_RotaryButton(ptrjsConfig);
}

void CMusic_MoveStripsWidget::PlaceArrow(int k, int iId, EMove eMove)
{
    CPushButton_int* pButton = m_MoveButtons.value(k);
    if (!pButton)
        return;
    const bool bLeft = eMove == EMove::StripLeft || eMove == EMove::GroupLeft;
    pButton->setText(bLeft ? QString(QChar(0x25C0)) : QString(QChar(0x25B6)));
    m_MoveButtonIds[k] = iId;
    void (CMusic_MoveStripsWidget::*pfnMove)(int) = nullptr;
    switch (eMove) {
    case EMove::StripLeft:
        pfnMove = &CMusic_MoveStripsWidget::slotMoveStripToLeft;
        break;
    case EMove::StripRight:
        pfnMove = &CMusic_MoveStripsWidget::slotMoveStripToRight;
        break;
    case EMove::GroupLeft:
        pfnMove = &CMusic_MoveStripsWidget::slotMoveGroupToLeft;
        break;
    case EMove::GroupRight:
        pfnMove = &CMusic_MoveStripsWidget::slotMoveGroupToRight;
        break;
    }
    // The button hands on the id it carries now, not its own.
    connect(pButton, qOverload<int>(&CPushButton_int::signalClicked), this,
            [this, k, pfnMove](int) { (this->*pfnMove)(GetMoveButtonId(k)); });
    pButton->show();
}

void CMusic_MoveStripsWidget::slotStripSelected(bool bSelected, int iId, int iLinkId, bool bIsGroup,
                                                QRect qrStripRelativePosition, int iNumberOfStripEnabled)
{
    const int x = qrStripRelativePosition.x();
    if (x < 0 || x >= kVisibleWidth)
        return;
    slotHideMoveButtons();
    if (!bSelected)
        return;
    if (iId == -1) {
        qDebug() << "Id =" << iId << "is not correct";
        return;
    }
    const int k = x / kColumn;
    const int n = iNumberOfStripEnabled;
    if (iLinkId == -1 || bIsGroup) {
        if (k >= 1)
            PlaceArrow(k - 1, iId, bIsGroup ? EMove::GroupLeft : EMove::StripLeft);
        if (k <= kMoveButtonCount - 2 && n > k + 1)
            PlaceArrow(k + 1, iId, bIsGroup ? EMove::GroupRight : EMove::StripRight);
        return;
    }
    // An expanded stereo link: the pair stands in columns L and L + 1.
    const int L = iId < iLinkId ? k : k - 1;
    if (L >= 0 && L <= kMoveButtonCount - 1)
        PlaceArrow(L, iId, EMove::StripLeft);
    if (L + 1 <= kMoveButtonCount - 1 && n > L + 2)
        PlaceArrow(L + 1, iId, EMove::StripRight);
}

void CMusic_MoveStripsWidget::WriteMove(int iStripId, const char* pszMember)
{
    SetValue_AbsolutePath(kMoveStripsMixerPath + ".strips[?(@.id==" + std::to_string(iStripId) + ")][0]", pszMember, true,
                          true);
}

void CMusic_MoveStripsWidget::slotMoveStripToLeft(int iStripId)
{
    WriteMove(iStripId, "_move_left");
}

void CMusic_MoveStripsWidget::slotMoveStripToRight(int iStripId)
{
    WriteMove(iStripId, "_move_right");
}

void CMusic_MoveStripsWidget::slotMoveGroupToLeft(int iFirstStripId)
{
    WriteMove(iFirstStripId, "_move_group_left");
}

void CMusic_MoveStripsWidget::slotMoveGroupToRight(int iFirstStripId)
{
    WriteMove(iFirstStripId, "_move_group_right");
}

void CMusic_MoveStripsWidget::slotHideMoveButtons()
{
    for (int k = 0; k < m_MoveButtons.size(); ++k) {
        CPushButton_int* pButton = m_MoveButtons.at(k);
        pButton->hide();
        m_MoveButtonIds[k] = 0;
        disconnect(pButton, qOverload<int>(&CPushButton_int::signalClicked), this, nullptr);
    }
}

void CMusic_MoveStripsWidget::paintEvent(QPaintEvent*)
{
    const auto* pDefs = dynamic_cast<const Quarna_Defs::CQuarnaMusic_Defs*>(g_pDefs);
    const CMusic_Properties* pProperties = CMusic_Properties::Instance();
    QPainter painter(this);
    painter.fillRect(rect(), QColor(pDefs ? pDefs->GetStripBorderColor() : QStringLiteral("#000000")));
    painter.setPen(pProperties->TextColor());
    if (!m_bBuilt) {
        painter.setFont(pProperties->Font());
        painter.drawText(rect(), Qt::AlignCenter, tr("No Strip available"));
    }
}

} // namespace Navigator
