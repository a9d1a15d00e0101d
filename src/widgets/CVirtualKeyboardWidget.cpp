#include "widgets/CVirtualKeyboardWidget.h"

#include "shell/CLocalLoops.h"
#include "widgets/CPushButton_int.h"
#include "widgets/CVirtualKeyboardWidget_Properties.h"
#include "widgets/PopUpSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace UI_Components {

namespace {

using Keys = std::vector<KeyboardKey>;

void AddRow(Keys& keys, int iRow, const QString& qsCharacters, int iFirstColumn = 0)
{
    for (int i = 0; i < qsCharacters.size(); ++i)
        keys.push_back({KeyboardKey_Character, qsCharacters.at(i), iFirstColumn + i, iRow, 1});
}

void AddKey(Keys& keys, int iType, int iColumn, int iRow, int iSpan = 1)
{
    keys.push_back({iType, QChar(), iColumn, iRow, iSpan});
}

void AddCharacter(Keys& keys, QChar character, int iColumn, int iRow, int iSpan = 1)
{
    keys.push_back({KeyboardKey_Character, character, iColumn, iRow, iSpan});
}

// The two text layouts share every position and type; only the characters
// differ. rows[0..3] are the characters of rows 1 to 3 and of row 4's
// columns 1 to 8; bottom holds row 5's columns 0, 1, 2, 6 and 7.
Keys TextLayout(const QString (&rows)[4], const QString& qsBottom)
{
    Keys keys;
    AddKey(keys, KeyboardKey_Cancel, 0, 0);
    AddKey(keys, KeyboardKey_TextField, 1, 0, 8);
    AddKey(keys, KeyboardKey_Confirm, 9, 0);
    AddRow(keys, 1, rows[0]);
    AddRow(keys, 2, rows[1]);
    AddRow(keys, 3, rows[2]);
    AddKey(keys, KeyboardKey_Shift, 0, 4);
    AddRow(keys, 4, rows[3], 1);
    AddKey(keys, KeyboardKey_Backspace, 9, 4);
    AddRow(keys, 5, qsBottom.left(3));
    AddKey(keys, KeyboardKey_Space, 3, 5, 3);
    AddRow(keys, 5, qsBottom.mid(3), 6);
    AddKey(keys, KeyboardKey_CursorLeft, 8, 5);
    AddKey(keys, KeyboardKey_CursorRight, 9, 5);
    return keys;
}

Keys NumericLayout()
{
    Keys keys;
    AddKey(keys, KeyboardKey_TextField, 0, 0, 4);
    AddRow(keys, 1, QStringLiteral("789"));
    AddKey(keys, KeyboardKey_Confirm, 3, 1);
    AddRow(keys, 2, QStringLiteral("456"));
    AddKey(keys, KeyboardKey_Cancel, 3, 2);
    AddRow(keys, 3, QStringLiteral("123"));
    AddKey(keys, KeyboardKey_Backspace, 3, 3);
    AddCharacter(keys, QLatin1Char('0'), 0, 4, 2);
    AddKey(keys, KeyboardKey_DecimalPoint, 2, 4);
    AddKey(keys, KeyboardKey_Clear, 3, 4);
    return keys;
}

const Keys (&Layouts())[3]
{
    // The lower layout's ampersand is the fullwidth one: a plain "&" on a
    // button caption would be taken for a shortcut marker and vanish.
    static const QString lower[4] = {QStringLiteral("!@#$%^") + QChar(0xFF06) + QStringLiteral("*()"),
                                     QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl_"),
                                     QStringLiteral("zxcvbnm?")};
    static const QString upper[4] = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"),
                                     QStringLiteral("ASDFGHJKL-"), QStringLiteral("ZXCVBNM/")};
    static const Keys s_layouts[3] = {TextLayout(lower, QStringLiteral("=:;,.")),
                                      TextLayout(upper, QStringLiteral("+[]<>")), NumericLayout()};
    return s_layouts;
}

// Object name and caption of a key that is not a character.
struct KeyFace {
    const char* pszName;
    QString qsCaption;
};

KeyFace FaceOf(const KeyboardKey& key)
{
    switch (key.type) {
    case KeyboardKey_Cancel:
        return {"CANCEL", QStringLiteral("CANCEL")};
    case KeyboardKey_Confirm:
        return {"OK", QStringLiteral("OK")};
    case KeyboardKey_Shift:
        return {"SHIFT", QStringLiteral("SHIFT")};
    case KeyboardKey_Backspace:
        return {"DEL", QStringLiteral("DEL")};
    case KeyboardKey_Space:
        return {"SPACE", QStringLiteral("SPACE")};
    case KeyboardKey_CursorLeft:
        return {"LEFT", QString(QChar(0x2190))};
    case KeyboardKey_CursorRight:
        return {"RIGHT", QString(QChar(0x2192))};
    case KeyboardKey_Clear:
        return {"CLR", QStringLiteral("CLR")};
    case KeyboardKey_DecimalPoint:
        return {"POINT", QStringLiteral(".")};
    case KeyboardKey_TextField:
        return {"TEXT", QString()};
    default:
        return {"", QString(key.character)};
    }
}

} // namespace

const std::vector<KeyboardKey>& CVirtualKeyboardWidget::Layout(int iLayout)
{
    return Layouts()[qBound(0, iLayout, 2)];
}

CVirtualKeyboardWidget::CVirtualKeyboardWidget(int iType, QWidget* parent, int iMaxLength)
    : QWidget(parent)
    , m_iType(iType)
    , m_iLayout(iType == Type_Numeric ? Layout_Numeric : Layout_Upper)
    , m_iMaxLength(iMaxLength)
{
    setObjectName(QStringLiteral("CVirtualKeyboardWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    CVirtualKeyboardWidget_Properties::Instance();

    qApp->installEventFilter(this);

    const Keys& keys = Layout(m_iLayout);
    for (int iKeyIdx = 0; iKeyIdx < static_cast<int>(keys.size()); ++iKeyIdx) {
        const KeyboardKey& key = keys[static_cast<size_t>(iKeyIdx)];
        const KeyFace face = FaceOf(key);
        switch (key.type) {
        case KeyboardKey_TextField:
            m_pTextField = new QLineEdit(this);
            m_pTextField->setObjectName(QString::fromLatin1(face.pszName));
            if (m_iMaxLength > 0)
                m_pTextField->setMaxLength(m_iMaxLength);
            break;
        case KeyboardKey_Backspace:
            // A plain button: holding it repeats, which the id button cannot.
            m_pBackspace = new QPushButton(face.qsCaption, this);
            m_pBackspace->setObjectName(QString::fromLatin1(face.pszName));
            m_pBackspace->setAutoRepeat(true);
            connect(m_pBackspace, &QPushButton::clicked, this, &CVirtualKeyboardWidget::slotKeyBackspace);
            break;
        default: {
            auto* pButton = new CPushButton_int(iKeyIdx, this);
            pButton->setObjectName(key.type == KeyboardKey_Character ? QString(key.character)
                                                                   : QString::fromLatin1(face.pszName));
            pButton->setText(face.qsCaption);
            pButton->setCheckable(key.type == KeyboardKey_DecimalPoint);
            connect(pButton, qOverload<int>(&CPushButton_int::signalClicked), this,
                    &CVirtualKeyboardWidget::slotKeyPressed);
            m_Buttons.insert(iKeyIdx, pButton);
            break;
        }
        }
    }

    m_FocusTimer.setSingleShot(true);
    connect(&m_FocusTimer, &QTimer::timeout, this, &CVirtualKeyboardWidget::slotTimeOut);
}

CVirtualKeyboardWidget::~CVirtualKeyboardWidget()
{
    qApp->removeEventFilter(this);
    // Deleted with its parent while an edit runs: the edit ends as a cancel.
    EndLoop(0);
}

bool CVirtualKeyboardWidget::EditText(QString& qsText, QWidget* pParent, const QRect& rcRect, int iMaxLength,
                                      QWidget* pOpener)
{
    if (!pOpener)
        pOpener = pParent;
    if (iMaxLength == 0 || iMaxLength < -1)
        return false;

    QEventLoop loop;
    QPointer<CVirtualKeyboardWidget> pKeyboard = new CVirtualKeyboardWidget(Type_Text, pParent, iMaxLength);
    pKeyboard->setGeometry(rcRect.isNull() && pParent ? pParent->rect() : rcRect);
    if (iMaxLength > 0 && qsText.size() > iMaxLength)
        qsText.truncate(iMaxLength);

    pKeyboard->m_pEventLoop = &loop;
    pKeyboard->show();
    QLineEdit* pField = pKeyboard->m_pTextField;
    pField->setFocus();
    pField->setAlignment(Qt::AlignCenter);
    pField->clear();
    pField->insert(qsText);
    CountOnScreenOf(pOpener, pKeyboard);

    // Out of sight at once when cancelled: the loop returns only once
    // control is back in it, and the keyboard may lie over a screen built
    // anew meanwhile.
    const Navigator::CLocalLoops::Scope scope(
        [&loop, pKeyboard] {
            if (pKeyboard)
                pKeyboard->hide();
            loop.exit(0);
        },
        pOpener);
    const int iExec = loop.exec();
    // An OK given to the hidden keyboard after the cancel does not count.
    const int iResult = scope.IsCancelled() ? 0 : iExec;
    if (!pKeyboard)
        return false;
    pKeyboard->m_pEventLoop.clear();
    if (iResult == 1)
        qsText = pKeyboard->m_pTextField->text();
    // Gone before the caller resumes: while it exists the shell counts it as
    // an open modal pop-up.
    pKeyboard->setAttribute(Qt::WA_DeleteOnClose, false);
    pKeyboard->close();
    delete pKeyboard.data();
    return iResult == 1;
}

void CVirtualKeyboardWidget::EndLoop(int iResult)
{
    if (m_pEventLoop)
        m_pEventLoop->exit(iResult);
}

void CVirtualKeyboardWidget::slotOK()
{
    EndLoop(1);
}

void CVirtualKeyboardWidget::slotCancel()
{
    EndLoop(0);
}

void CVirtualKeyboardWidget::slotKeyPressed(int iKeyIdx)
{
    const Keys& keys = Layout(m_iLayout);
    if (iKeyIdx < 0 || iKeyIdx >= static_cast<int>(keys.size()))
        return;
    const KeyboardKey& key = keys[static_cast<size_t>(iKeyIdx)];
    switch (key.type) {
    case KeyboardKey_Character:
        m_pTextField->insert(QString(key.character));
        break;
    case KeyboardKey_Cancel:
        slotCancel();
        return;
    case KeyboardKey_Confirm:
        slotOK();
        return;
    case KeyboardKey_Shift:
        m_iLayout = m_iLayout == Layout_Upper ? Layout_Lower : Layout_Upper;
        ShowCaptions();
        break;
    case KeyboardKey_Space:
        m_pTextField->insert(QStringLiteral(" "));
        break;
    case KeyboardKey_CursorLeft:
        m_pTextField->cursorBackward(false);
        break;
    case KeyboardKey_CursorRight:
        m_pTextField->cursorForward(false);
        break;
    case KeyboardKey_Clear:
        m_pTextField->clear();
        break;
    case KeyboardKey_DecimalPoint:
        if (m_iLayout == Layout_Numeric && m_pTextField->text().contains(QLatin1Char('.')))
            return;
        m_pTextField->insert(QStringLiteral("."));
        break;
    default:
        break;
    }
    m_pTextField->setFocus();
}

void CVirtualKeyboardWidget::slotKeyBackspace()
{
    m_FocusTimer.stop();
    m_pTextField->backspace();
    m_FocusTimer.start(500);
}

void CVirtualKeyboardWidget::slotTimeOut()
{
    m_pTextField->setFocus();
}

void CVirtualKeyboardWidget::ShowCaptions()
{
    const Keys& keys = Layout(m_iLayout);
    for (auto it = m_Buttons.cbegin(); it != m_Buttons.cend(); ++it) {
        const KeyboardKey& key = keys[static_cast<size_t>(it.key())];
        if (key.type == KeyboardKey_Character)
            it.value()->setText(QString(key.character));
    }
}

void CVirtualKeyboardWidget::PlaceKeys()
{
    const Keys& keys = Layout(m_iLayout);
    for (int iKeyIdx = 0; iKeyIdx < static_cast<int>(keys.size()); ++iKeyIdx) {
        const KeyboardKey& key = keys[static_cast<size_t>(iKeyIdx)];
        QWidget* pKey = key.type == KeyboardKey_TextField   ? static_cast<QWidget*>(m_pTextField)
                        : key.type == KeyboardKey_Backspace ? static_cast<QWidget*>(m_pBackspace)
                                                            : m_Buttons.value(iKeyIdx);
        if (!pKey)
            continue;
        const int iY = key.row == 0 ? 0 : m_iTextRowHeight + m_iKeyHeight * (key.row - 1);
        const int iHeight = key.row == 0 ? m_iTextRowHeight : m_iKeyHeight;
        pKey->setGeometry(m_iKeyWidth * key.column, iY, m_iKeyWidth * key.span, iHeight);
    }
}

void CVirtualKeyboardWidget::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int iW = width();
    const int iH = height();
    if (m_iType == Type_Numeric) {
        m_iKeyHeight = iH / 5;
        m_iTextRowHeight = iH - 4 * m_iKeyHeight;
        m_iKeyWidth = iW / 4;
    } else {
        m_iKeyWidth = iW / 10;
        m_iKeyHeight = iH / 6;
        m_iTextRowHeight = iH - 5 * m_iKeyHeight;
    }
    PlaceKeys();
}

void CVirtualKeyboardWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void CVirtualKeyboardWidget::closeEvent(QCloseEvent* e)
{
    // Closed from outside while the edit runs (the shell closes the first
    // modal pop-up it finds): deleting now would pull the widget out from
    // under EditText, which ends as a cancel and deletes it on its way out.
    if (m_pEventLoop && m_pEventLoop->isRunning()) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        EndLoop(0);
    }
    QWidget::closeEvent(e);
}

bool CVirtualKeyboardWidget::eventFilter(QObject* pWatched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        if (const std::optional<QPoint> press = PressPosition(e); press && !GlobalRect(this).contains(*press)) {
            EndLoop(0);
            return true;
        }
        break;
    case QEvent::Gesture:
    case QEvent::GestureOverride:
        return true;
    case QEvent::KeyPress: {
        const int iKey = static_cast<QKeyEvent*>(e)->key();
        if (iKey == Qt::Key_Escape)
            EndLoop(0);
        else if (iKey == Qt::Key_Return || iKey == Qt::Key_Enter)
            EndLoop(1);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(pWatched, e);
}

} // namespace UI_Components
