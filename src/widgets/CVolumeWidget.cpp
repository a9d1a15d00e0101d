#include "widgets/CVolumeWidget.h"

#include "widgets/GainDigits.h"

#include "shell/CQuarna_Defs.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace UI_Components {

CVolumeWidget::CVolumeWidget(int iMinDb, QWidget* parent)
    : QWidget(parent)
    , m_iMinDb(iMinDb)
{
    resize(132, 50);
    m_pSign = MakeDigitLabel("VolumeWidget_Sign", QRect(0, 0, 20, 50), QString(), this);
    m_pDecade = MakeDigitLabel("VolumeWidget_Decade", QRect(24, 0, 36, 50), QString(), this);
    m_pUnit = MakeDigitLabel("VolumeWidget_Unit", QRect(60, 0, 36, 50), QStringLiteral("?"), this);
    m_pDecimal = MakeDigitLabel("VolumeWidget_Decimal", QRect(96, 23, 36, 30), QStringLiteral("0"), this);
    m_pDb = MakeDigitLabel("VolumeWidget_dB", QRect(96, 0, 36, 22), QStringLiteral("dB"), this);
    if (g_pDefs)
        m_pDb->setStyleSheet(g_pDefs->GetVolumeDecimalStyleSheet());
    SetColorStyle(-1);

    m_pMute = new QPushButton(this);
    m_pMute->setObjectName(QStringLiteral("VolumeWidget_Mute"));
    m_pMute->setGeometry(0, 0, 16, 16);
    m_pMute->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    m_pMute->setIcon(QIcon(QStringLiteral(":Mute_Red")));
    m_pMute->setIconSize(QSize(16, 16));
    m_pMute->hide();
}

CVolumeWidget::~CVolumeWidget() = default;

void CVolumeWidget::SetValue(int iTenths)
{
    m_iValue = iTenths;
    Layout();
}

void CVolumeWidget::SetButtonVisible(int iVisible)
{
    m_bButtonVisible = iVisible != 0;
    Layout();
}

void CVolumeWidget::SetColorStyle(int iColorIndex)
{
    if (!g_pDefs)
        return;
    m_pSign->setStyleSheet(g_pDefs->GetVolumeLabelStyleSheet(iColorIndex));
    m_pDecade->setStyleSheet(g_pDefs->GetVolumeDecadeStyleSheet(iColorIndex));
    m_pUnit->setStyleSheet(g_pDefs->GetVolumeDecadeStyleSheet(iColorIndex));
    m_pDecimal->setStyleSheet(g_pDefs->GetVolumeUnitStyleSheet(iColorIndex));
}

void CVolumeWidget::Layout()
{
    m_pMute->setVisible(m_bButtonVisible);
    const GainDigits d = MakeGainDigits(m_iValue, m_iMinDb);
    m_pDecade->clear();
    m_pDecade->hide();
    m_pSign->setText(d.qsSign);
    if (d.bInfinite) {
        m_pSign->setGeometry(29, 0, 20, 50);
        m_pUnit->setGeometry(49, 0, 50, 50);
        m_pUnit->setText(QString(QChar(0x221E)));
        m_pDecimal->clear();
    } else {
        m_pSign->setGeometry(d.bWide ? QRect(0, 0, 20, 50) : QRect(36, 0, 20, 50));
        if (!d.qsDecade.isEmpty()) {
            m_pDecade->setText(d.qsDecade);
            m_pDecade->show();
        }
        m_pUnit->setGeometry(60, 0, 36, 50);
        m_pUnit->setText(d.qsUnit);
        m_pDecimal->setText(d.qsDecimal);
    }
    update();
}

} // namespace UI_Components
