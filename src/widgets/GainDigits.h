#pragma once

// The digits of a gain in tenths of a dB as the large read-outs show them:
// sign, tens, units and tenths in separate labels, or minus infinity at or
// below the floor.

#include <QLabel>
#include <QRect>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace UI_Components {

struct GainDigits {
    bool bInfinite = false; // at or below the floor
    bool bWide = false;     // -10.0 dB or lower: the sign moves left of the tens
    QString qsSign;         // U+2212 for negative values, else empty
    QString qsDecade;       // tens of dB, empty when 0
    QString qsUnit;         // units of dB
    QString qsDecimal;      // "." and the tenths
};

// The floor is in dB; the comparison is against the floor times ten, taken
// in single precision and truncated, clamped so that an absurd floor cannot
// overflow.
inline GainDigits MakeGainDigits(int iTenths, int iFloorDb)
{
    const double dFloor = static_cast<double>(static_cast<float>(iFloorDb) * 10.0f);
    const int iFloor = static_cast<int>(std::clamp(dFloor, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    GainDigits d;
    if (iTenths <= iFloor) {
        d.bInfinite = true;
        d.qsSign = QString(QChar(0x2212));
        return d;
    }
    d.bWide = iTenths <= -100;
    if (iTenths < 0)
        d.qsSign = QString(QChar(0x2212));
    // Each part is taken from a quotient or remainder first, so that no
    // value (not even INT_MIN) is negated whole.
    const int iDecade = std::abs(iTenths / 100);
    if (iDecade != 0)
        d.qsDecade = QString::number(iDecade);
    d.qsUnit = QString::number(std::abs(iTenths / 10 - (iTenths / 100) * 10));
    d.qsDecimal = QStringLiteral(".") + QString::number(std::abs(iTenths % 10));
    return d;
}

// One label of such a read-out: no indent, no background of its own.
inline QLabel* MakeDigitLabel(const char* pszName, const QRect& geometry, const QString& qsText, QWidget* parent)
{
    auto* pLabel = new QLabel(qsText, parent);
    pLabel->setObjectName(QLatin1String(pszName));
    pLabel->setGeometry(geometry);
    pLabel->setIndent(0);
    pLabel->setAttribute(Qt::WA_TranslucentBackground);
    return pLabel;
}

} // namespace UI_Components
