#include "widgets/CSnapshotPopUpWidget.h"

#include "widgets/CPushButton_int.h"
#include "widgets/CValidationChoicePopUpWidget.h"
#include "widgets/CVirtualKeyboardWidget.h"
#include "widgets/PopUpSupport.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <array>

namespace UI_Components {

namespace {

struct PaletteEntry {
    const char* pszColor;
    const char* pszRecallText;
};

// Light colours take black RECALL text, dark ones white.
constexpr std::array<PaletteEntry, CSnapshotPopUpWidget::kColorCount> kPalette{{
    {"#FF3838", "#000000"},
    {"#50eb64", "#000000"},
    {"#1e92e2", "#FFFFFF"},
    {"#f05a28", "#FFFFFF"},
    {"#ba247a", "#FFFFFF"},
    {"#fbaf3f", "#000000"},
    {"#7650b2", "#FFFFFF"},
    {"#4be1a5", "#000000"},
}};

const QRect kFrame(97, 42, 512, 364);
const QRect kNameLabel(113, 154, 110, 60);
const QRect kCommentLabel(113, 214, 110, 60);
const QRect kColorLabel(113, 274, 110, 60);

const QString kQuestion = QStringLiteral("Are you sure ?");
constexpr int kSnapshotQuestionFontSize = 23;
// Where the question's centre sits in the editor.
constexpr int kQuestionX = 353;
constexpr int kQuestionY = 300;

// The keyboard covers the screen above the status bar.
const QRect kKeyboardRect(0, 0, 800, 448);

QString TextFieldSheet()
{
    return QStringLiteral("QPushButton {border: 1px solid #FFFFFF; border-radius: 4px; font: 20px \"Arial\";"
                          " color: #FFFFFF; Text-align: left; margin-top: 12px; margin-bottom: 12px;}");
}

QString ColorSheet(const QString& qsColor)
{
    return QStringLiteral("QPushButton:checked{border: 3px solid #FFFFFF; margin-top: 6px; margin-bottom: 6px;"
                          " margin-left: 0px; margin-right: 0px;}") +
           QStringLiteral("QPushButton {border: 1px solid #FFFFFF; border-radius: 4px; margin-top: 8px;"
                          " margin-bottom: 8px; margin-left: 2 px; margin-right: 2px;") +
           QStringLiteral("background-color: %1;}").arg(qsColor);
}

QString PressedAndDisabledSheet()
{
    return QStringLiteral("QPushButton:pressed {background-color: #3B3B3B;}") +
           QStringLiteral("QPushButton:disabled {color: #000000; border: 2px solid #000000;"
                          " background-color: #282828;}");
}

QString ActionSheet()
{
    return QStringLiteral("QPushButton {border: 2px solid #FFFFFF; border-radius: 4px; font: 20px \"Arial\";"
                          " background-color: #202020; color: #FFFFFF; margin-top: 4px; margin-bottom: 4px;}") +
           PressedAndDisabledSheet();
}

QString RecallSheet(const QString& qsColor)
{
    const QString qsBackground = qsColor == QLatin1String("#000000") ? QStringLiteral("#202020") : qsColor;
    return QStringLiteral("QPushButton {border: 2px solid #FFFFFF; border-radius: 4px; font: 20px \"Arial\";"
                          " background-color: %1; color: %2; margin-top: 4px; margin-bottom: 4px;}")
               .arg(qsBackground, CSnapshotPopUpWidget::RecallTextColor(qsColor)) +
           PressedAndDisabledSheet();
}

QPushButton* MakeButton(const QString& qsText, const QRect& rc, const QString& qsSheet, bool bEnabled, QWidget* pParent)
{
    auto* pButton = new QPushButton(qsText, pParent);
    pButton->setGeometry(rc);
    pButton->setStyleSheet(qsSheet);
    pButton->setEnabled(bEnabled);
    pButton->show();
    return pButton;
}

} // namespace

CSnapshotPopUpWidget::CSnapshotPopUpWidget(int iNumber, const QString& qsName, const QString& qsComment,
                                           const QString& qsColor, bool bActive, bool bReadOnly, QWidget* parent)
    : QWidget(parent)
    , m_Slot{qsName, iNumber, qsComment, qsColor, bReadOnly, bActive}
{
    setAttribute(Qt::WA_DeleteOnClose);
    qApp->installEventFilter(this);
    Build();
    setGeometry(0, 0, 704, 448);
    show();
}

CSnapshotPopUpWidget::~CSnapshotPopUpWidget()
{
    qApp->removeEventFilter(this);
}

QRect CSnapshotPopUpWidget::Frame()
{
    return kFrame;
}

QString CSnapshotPopUpWidget::PaletteColor(int iColorButtonId)
{
    if (iColorButtonId < 1 || iColorButtonId > kColorCount)
        return QString();
    return QString::fromLatin1(kPalette[static_cast<size_t>(iColorButtonId - 1)].pszColor);
}

QString CSnapshotPopUpWidget::RecallTextColor(const QString& qsColor)
{
    for (const PaletteEntry& entry : kPalette)
        if (qsColor == QLatin1String(entry.pszColor))
            return QString::fromLatin1(entry.pszRecallText);
    return QStringLiteral("#FFFFFF");
}

CValidationChoicePopUpWidget* CSnapshotPopUpWidget::GetConfirmation() const
{
    return m_pConfirmation;
}

void CSnapshotPopUpWidget::Build()
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;

    m_pRecall = MakeButton(QStringLiteral("RECALL ") + m_Slot.qsName, QRect(113, 54, 480, 60), RecallSheet(m_Slot.qsColor),
                           m_Slot.bActive, this);
    connect(m_pRecall, &QPushButton::clicked, this, &CSnapshotPopUpWidget::slotRecall);

    m_pName = MakeButton(QStringLiteral(" ") + m_Slot.qsName, QRect(223, 154, 370, 60), TextFieldSheet(), true, this);
    connect(m_pName, &QPushButton::clicked, this, &CSnapshotPopUpWidget::slotName);
    m_pComment = MakeButton(QStringLiteral(" ") + m_Slot.qsComment, QRect(223, 214, 370, 60), TextFieldSheet(), true, this);
    connect(m_pComment, &QPushButton::clicked, this, &CSnapshotPopUpWidget::slotComment);

    for (int iId = 1; iId <= kColorCount; ++iId) {
        auto* pButton = new CPushButton_int(iId, this);
        pButton->setGeometry(220 + 47 * (iId - 1), 274, 47, 60);
        pButton->setCheckable(true);
        pButton->setStyleSheet(ColorSheet(PaletteColor(iId)));
        connect(pButton, QOverload<int>::of(&CPushButton_int::signalClicked), this, &CSnapshotPopUpWidget::slotColor);
        pButton->show();
        m_ColorButtons.append(pButton);
    }
    CheckColor();

    m_pStore = MakeButton(QStringLiteral("STORE"), QRect(113, 334, 154, 60), ActionSheet(), !m_Slot.bReadOnly, this);
    connect(m_pStore, &QPushButton::clicked, this, &CSnapshotPopUpWidget::slotStore);
    const bool bEditable = m_Slot.bActive && !m_Slot.bReadOnly;
    m_pUpdate = MakeButton(QStringLiteral("UPDATE INFO"), QRect(275, 334, 154, 60), ActionSheet(), bEditable, this);
    connect(m_pUpdate, &QPushButton::clicked, this, &CSnapshotPopUpWidget::slotUpdate);
    m_pDelete = MakeButton(QStringLiteral("DELETE"), QRect(437, 334, 154, 60), ActionSheet(), bEditable, this);
    connect(m_pDelete, &QPushButton::clicked, this, &CSnapshotPopUpWidget::slotOpenPopUp);
}

void CSnapshotPopUpWidget::CheckColor()
{
    for (CPushButton_int* pButton : m_ColorButtons)
        pButton->setChecked(PaletteColor(pButton->GetId()) == m_Slot.qsColor);
}

void CSnapshotPopUpWidget::StyleRecall()
{
    m_pRecall->setStyleSheet(RecallSheet(m_Slot.qsColor));
    m_pRecall->setText(QStringLiteral("RECALL ") + m_Slot.qsName);
}

bool CSnapshotPopUpWidget::EditOnKeyboard(QString& qsField)
{
    qApp->removeEventFilter(this);
    QPointer<CSnapshotPopUpWidget> self(this);
    QWidget* pPage = parentWidget();
    QString qsEdited = qsField;
    const bool bOk =
        CVirtualKeyboardWidget::EditText(qsEdited, pPage ? pPage->parentWidget() : nullptr, kKeyboardRect, -1);
    // The page, and the editor with it, may have gone while the keyboard's
    // loop ran.
    if (!self)
        return false;
    if (bOk)
        qsField = qsEdited;
    if (!isHidden())
        qApp->installEventFilter(this);
    return bOk;
}

void CSnapshotPopUpWidget::slotName()
{
    if (m_Slot.bReadOnly || !EditOnKeyboard(m_Slot.qsName))
        return;
    m_pName->setText(m_Slot.qsName);
    if (m_Slot.bActive)
        StyleRecall();
}

void CSnapshotPopUpWidget::slotComment()
{
    if (m_Slot.bReadOnly || !EditOnKeyboard(m_Slot.qsComment))
        return;
    m_pComment->setText(m_Slot.qsComment);
}

void CSnapshotPopUpWidget::slotColor(int iColorButtonId)
{
    const QString qsColor = PaletteColor(iColorButtonId);
    // The tap has already toggled the button: on a slot that cannot change,
    // or for an id off the palette, the checks go back to the slot's colour.
    if (!m_Slot.bReadOnly && !qsColor.isEmpty()) {
        m_Slot.qsColor = qsColor;
        if (m_Slot.bActive)
            StyleRecall();
    }
    CheckColor();
}

void CSnapshotPopUpWidget::slotOpenPopUp()
{
    if (m_pConfirmation)
        return;
    qApp->removeEventFilter(this);
    m_pConfirmation = new CValidationChoicePopUpWidget(kQuestion, this, kSnapshotQuestionFontSize);
    m_pConfirmation->move(kQuestionX - m_pConfirmation->width() / 2, kQuestionY - m_pConfirmation->height() / 2);
    connect(m_pConfirmation, &CValidationChoicePopUpWidget::signalYes, this, &CSnapshotPopUpWidget::slotDelete);
    connect(m_pConfirmation, &CValidationChoicePopUpWidget::signalPopUpClosed, this,
            &CSnapshotPopUpWidget::slotPopUpClosed);
    m_bVeil = true;
    update();
}

void CSnapshotPopUpWidget::slotPopUpClosed()
{
    qApp->installEventFilter(this);
    m_bVeil = false;
    update();
}

void CSnapshotPopUpWidget::slotRecall()
{
    QPointer<CSnapshotPopUpWidget> self(this);
    emit signalRecall(m_Slot.iNumber, true);
    if (self)
        close();
}

void CSnapshotPopUpWidget::slotStore()
{
    QPointer<CSnapshotPopUpWidget> self(this);
    emit signalStore(m_Slot.iNumber, m_Slot.qsName, m_Slot.qsComment, m_Slot.qsColor);
    if (self)
        close();
}

void CSnapshotPopUpWidget::slotUpdate()
{
    QPointer<CSnapshotPopUpWidget> self(this);
    emit signalUpdate(m_Slot.iNumber, m_Slot.qsName, m_Slot.qsComment, m_Slot.qsColor);
    if (self)
        close();
}

void CSnapshotPopUpWidget::slotDelete()
{
    QPointer<CSnapshotPopUpWidget> self(this);
    emit signalDelete(m_Slot.iNumber);
    if (self)
        close();
}

bool CSnapshotPopUpWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    const std::optional<QPoint> press = PressPosition(e);
    if (!press || QRect(mapToGlobal(kFrame.topLeft()), kFrame.size()).contains(*press))
        return QWidget::eventFilter(pWatched, e);
    close();
    return true;
}

void CSnapshotPopUpWidget::closeEvent(QCloseEvent* e)
{
    if (m_pConfirmation) {
        // Its answer would put this pop-up's filter back.
        disconnect(m_pConfirmation, nullptr, this, nullptr);
        m_pConfirmation->close();
    }
    qApp->removeEventFilter(this);
    QWidget::closeEvent(e);
    if (m_bClosedTold)
        return;
    m_bClosedTold = true;
    emit signalSnapshotPopUpClosed();
}

void CSnapshotPopUpWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    painter.setFont(font);

    PaintPopUpPanel(painter, kFrame, QColor(QStringLiteral("#282828")));
    painter.setPen(QPen(QColor(QStringLiteral("#3B3B3B")), 2));
    painter.drawLine(116, 138, 590, 138);
    painter.setPen(QPen(QColor(QStringLiteral("#FFFFFF")), 2));
    painter.drawText(kNameLabel, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("NAME"));
    painter.drawText(kCommentLabel, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("COMMENT"));
    painter.drawText(kColorLabel, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("COLOR"));

    if (m_bVeil) {
        QPainterPath outer;
        outer.addRoundedRect(QRectF(kFrame), 4, 4);
        painter.setOpacity(0.15);
        painter.fillPath(outer, QColor(QStringLiteral("#FFFFFF")));
    }
}

} // namespace UI_Components
