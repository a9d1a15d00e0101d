// Draws the program's pictures from a table of simple pictograms and writes
// them as PNG files with a Qt resource file that names each one without its
// extension (":/Settings" and ":Settings" both resolve).
//
// quarna-picgen <output folder> [--device]
// --device also draws a stand-in front-panel picture and its two arrows
// (files beside the program, never resources) for tests of that layout.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Draw = std::function<void(QPainter&, const QRectF&)>;

struct Picture {
    const char* pszName;
    int nWidth;
    int nHeight;
    Draw draw;
};

const QColor s_light(0xDD, 0xDD, 0xDD);
const QColor s_orange(0xFF, 0x80, 0x00);
const QColor s_red(0xE0, 0x20, 0x20);
const QColor s_green(0x20, 0xC0, 0x40);
const QColor s_blue(0x30, 0x80, 0xFF);
const QColor s_grey(0x80, 0x80, 0x80);
const QColor s_dim(0x50, 0x50, 0x50);

// A rounded frame with a short text: most row icons are one of these.
Draw Badge(const QString& qsText, QColor color)
{
    return [qsText, color](QPainter& p, const QRectF& r) {
        const QRectF box = r.adjusted(r.width() * 0.08, r.height() * 0.08, -r.width() * 0.08, -r.height() * 0.08);
        p.setPen(QPen(color, qMax(1.5, r.height() / 16)));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, box.height() / 6, box.height() / 6);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(qMax(6, static_cast<int>(box.height() / (qsText.size() > 3 ? 3.4 : 2.4))));
        p.setFont(font);
        p.drawText(box, Qt::AlignCenter, qsText);
    };
}

Draw Dot(QColor fill, QColor ring = QColor())
{
    return [fill, ring](QPainter& p, const QRectF& r) {
        const QRectF box = r.adjusted(r.width() * 0.15, r.height() * 0.15, -r.width() * 0.15, -r.height() * 0.15);
        p.setPen(ring.isValid() ? QPen(ring, r.height() / 10) : Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(box);
    };
}

// A slide switch: knob right and coloured when on.
Draw Switch(bool bOn, bool bDisabled)
{
    return [bOn, bDisabled](QPainter& p, const QRectF& r) {
        const QRectF track = r.adjusted(4, 8, -4, -8);
        const QColor on = bDisabled ? QColor(0x80, 0x60, 0x40) : s_orange;
        p.setPen(Qt::NoPen);
        p.setBrush(bOn ? on : (bDisabled ? QColor(0xB0, 0xB0, 0xB0) : s_grey));
        p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        const qreal d = track.height() - 6;
        const qreal x = bOn ? track.right() - 3 - d : track.left() + 3;
        p.setBrush(bDisabled ? QColor(0xD0, 0xD0, 0xD0) : QColor(Qt::white));
        p.drawEllipse(QRectF(x, track.top() + 3, d, d));
    };
}

Draw Sign(bool bPlus, QColor color = s_orange)
{
    return [bPlus, color](QPainter& p, const QRectF& r) {
        p.setPen(QPen(color, r.height() / 8, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        const qreal a = r.width() * 0.28;
        p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
        if (bPlus)
            p.drawLine(QPointF(c.x(), c.y() - a), QPointF(c.x(), c.y() + a));
    };
}

Draw Cross(QColor color)
{
    return [color](QPainter& p, const QRectF& r) {
        p.setPen(QPen(color, r.height() / 8, Qt::SolidLine, Qt::RoundCap));
        const QRectF b = r.adjusted(r.width() * 0.25, r.height() * 0.25, -r.width() * 0.25, -r.height() * 0.25);
        p.drawLine(b.topLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomLeft());
    };
}

// A filled triangle pointing at angle degrees (0 = right, 90 = up).
Draw Arrow(int nAngle, QColor color = s_light)
{
    return [nAngle, color](QPainter& p, const QRectF& r) {
        p.save();
        p.translate(r.center());
        p.rotate(-nAngle);
        const qreal a = qMin(r.width(), r.height()) * 0.32;
        QPainterPath path;
        path.moveTo(a, 0);
        path.lineTo(-a * 0.6, -a);
        path.lineTo(-a * 0.6, a);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
        p.restore();
    };
}

Draw Speaker(QColor color, bool bSlash)
{
    return [color, bSlash](QPainter& p, const QRectF& r) {
        const qreal w = r.width(), h = r.height();
        QPainterPath path;
        path.moveTo(r.left() + w * 0.12, r.top() + h * 0.36);
        path.lineTo(r.left() + w * 0.32, r.top() + h * 0.36);
        path.lineTo(r.left() + w * 0.56, r.top() + h * 0.14);
        path.lineTo(r.left() + w * 0.56, r.top() + h * 0.86);
        path.lineTo(r.left() + w * 0.32, r.top() + h * 0.64);
        path.lineTo(r.left() + w * 0.12, r.top() + h * 0.64);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
        p.setPen(QPen(color, qMax(1.0, h / 14), Qt::SolidLine, Qt::RoundCap));
        if (bSlash) {
            p.drawLine(QPointF(r.left() + w * 0.08, r.top() + h * 0.1), QPointF(r.right() - w * 0.08, r.bottom() - h * 0.1));
        } else {
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(r.left() + w * 0.40, r.top() + h * 0.30, w * 0.36, h * 0.40), -60 * 16, 120 * 16);
            p.drawArc(QRectF(r.left() + w * 0.38, r.top() + h * 0.16, w * 0.52, h * 0.68), -60 * 16, 120 * 16);
        }
    };
}

// A microphone capsule on a stand.
Draw Microphone(QColor color)
{
    return [color](QPainter& p, const QRectF& r) {
        const qreal w = r.width(), h = r.height();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(r.left() + w * 0.38, r.top() + h * 0.12, w * 0.24, h * 0.44), w * 0.12, w * 0.12);
        p.setPen(QPen(color, h / 14, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(r.left() + w * 0.28, r.top() + h * 0.26, w * 0.44, h * 0.44), 180 * 16, 180 * 16);
        p.drawLine(QPointF(r.center().x(), r.top() + h * 0.70), QPointF(r.center().x(), r.top() + h * 0.86));
    };
}

// A padlock, shut or open.
Draw Padlock(QColor color, bool bShut)
{
    return [color, bShut](QPainter& p, const QRectF& r) {
        const qreal w = r.width(), h = r.height();
        p.setPen(QPen(color, h / 12));
        p.setBrush(Qt::NoBrush);
        const QRectF shackle(r.left() + w * 0.32, r.top() + h * (bShut ? 0.16 : 0.06), w * 0.36, h * 0.4);
        p.drawArc(shackle, 0, 180 * 16);
        p.drawLine(QPointF(shackle.right(), shackle.center().y()), QPointF(shackle.right(), r.top() + h * 0.46));
        if (bShut)
            p.drawLine(QPointF(shackle.left(), shackle.center().y()), QPointF(shackle.left(), r.top() + h * 0.46));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(r.left() + w * 0.24, r.top() + h * 0.44, w * 0.52, h * 0.42), 3, 3);
    };
}

// Two chain links, joined or apart.
Draw Chain(QColor color, bool bJoined)
{
    return [color, bJoined](QPainter& p, const QRectF& r) {
        const qreal w = r.width(), h = r.height();
        p.setPen(QPen(color, h / 12));
        p.setBrush(Qt::NoBrush);
        const qreal gap = bJoined ? 0.0 : w * 0.08;
        p.drawRoundedRect(QRectF(r.left() + w * 0.10 - gap, r.top() + h * 0.36, w * 0.46, h * 0.28), h * 0.14, h * 0.14);
        p.drawRoundedRect(QRectF(r.left() + w * 0.44 + gap, r.top() + h * 0.36, w * 0.46, h * 0.28), h * 0.14, h * 0.14);
    };
}

// The keys that show a bus paint their letter or number in the key's own
// colour, so their pictures are opaque dark plates with the pictogram cut
// out: the key's colour shows through the pictogram, and the letter, painted
// at its offset, lands on the plate. A light rim keeps the pictogram readable
// when the key's colour comes near the plate's.
const QColor s_plate(0x22, 0x22, 0x22);
const QColor s_rim(0x78, 0x78, 0x78);

using Shape = std::function<QPainterPath(const QRectF&)>;

Draw Plate(const Shape& shape)
{
    return [shape](QPainter& p, const QRectF& r) {
        const QPainterPath cutOut = shape(r);
        p.fillRect(r, s_plate);
        p.setPen(QPen(s_rim, qMax(2.0, r.width() / 28)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(cutOut);
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(cutOut);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
}

QPainterPath Stroked(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::FlatCap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// A loudspeaker cabinet: tweeter on top, a woofer ring whose middle stays
// plate for the key's letter (drawn 10 px below the centre on a 112 px face).
QPainterPath SpeakerCabinet(const QRectF& r)
{
    const qreal u = r.width() / 112;
    QPainterPath cabinet;
    cabinet.addRoundedRect(QRectF(r.left() + 18 * u, r.top() + 6 * u, 76 * u, 100 * u), 10 * u, 10 * u);
    QPainterPath woofer;
    woofer.addEllipse(QPointF(r.left() + 56 * u, r.top() + 66 * u), 27 * u, 27 * u);
    QPainterPath shape = Stroked(cabinet, 6 * u);
    shape.addPath(Stroked(woofer, 7 * u));
    shape.addEllipse(QPointF(r.left() + 56 * u, r.top() + 25 * u), 9 * u, 9 * u);
    shape.setFillRule(Qt::WindingFill);
    return shape;
}

// Headphones: a band over two ear cups, the number (16 px below the
// centre) between the cups.
QPainterPath Headphones(const QRectF& r)
{
    const qreal u = r.width() / 112;
    QPainterPath band;
    band.arcMoveTo(QRectF(r.left() + 20 * u, r.top() + 14 * u, 72 * u, 84 * u), 180);
    band.arcTo(QRectF(r.left() + 20 * u, r.top() + 14 * u, 72 * u, 84 * u), 180, -180);
    QPainterPath shape = Stroked(band, 8 * u);
    shape.addRoundedRect(QRectF(r.left() + 10 * u, r.top() + 52 * u, 22 * u, 40 * u), 7 * u, 7 * u);
    shape.addRoundedRect(QRectF(r.left() + 80 * u, r.top() + 52 * u, 22 * u, 40 * u), 7 * u, 7 * u);
    shape.setFillRule(Qt::WindingFill);
    return shape;
}

// Draws into the middle of the picture, leaving a margin of the given share.
Draw Inset(qreal share, const Draw& draw)
{
    return [share, draw](QPainter& p, const QRectF& r) {
        draw(p, r.adjusted(r.width() * share, r.height() * share, -r.width() * share, -r.height() * share));
    };
}

// The home key: a stepped tower, dark with a light outline, readable on the
// key's light faces and on the black one of remote mode.
Draw SteppedTower()
{
    return [](QPainter& p, const QRectF& r) {
        const qreal u = r.width() / 112;
        QPainterPath tower;
        const qreal step = 17 * u;
        for (int i = 0; i < 4; ++i) {
            const qreal half = (40 - 10 * i) * u;
            tower.addRect(QRectF(r.center().x() - half, r.top() + (88 - 17 * (i + 1)) * u, 2 * half, step));
        }
        tower = tower.simplified();
        p.setPen(QPen(QColor(Qt::white), 3 * u, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.drawPath(tower);
    };
}

// Home screen pictograms, drawn in the upper part of a 128 px tile.
Draw MissionsGrid(QColor color)
{
    return [color](QPainter& p, const QRectF& r) {
        const qreal cell = r.width() * 0.4;
        const qreal gap = r.width() * 0.12;
        for (int i = 0; i < 4; ++i) {
            const QRectF box(r.left() + (i % 2) * (cell + gap) + r.width() * 0.04,
                             r.top() + (i / 2) * (cell + gap) + r.height() * 0.04, cell, cell);
            p.setPen(QPen(color, r.width() / 20));
            p.setBrush(i == 0 ? QBrush(color) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(box, cell / 5, cell / 5);
        }
    };
}

Draw Gear(QColor color)
{
    return [color](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        const qreal outer = r.width() * 0.48;
        const qreal rim = r.width() * 0.36;
        QPainterPath gear;
        const int teeth = 8;
        for (int i = 0; i < teeth * 4; ++i) {
            // Each tooth: up the flank, across the top, down, along the rim.
            const qreal angle = (i * 360.0 / (teeth * 4) - 5.6) * M_PI / 180;
            const qreal radius = (i % 4 == 1 || i % 4 == 2) ? outer : rim;
            const QPointF point(c.x() + radius * std::cos(angle), c.y() - radius * std::sin(angle));
            if (i == 0)
                gear.moveTo(point);
            else
                gear.lineTo(point);
        }
        gear.closeSubpath();
        gear.addEllipse(c, r.width() * 0.15, r.width() * 0.15);
        gear.setFillRule(Qt::OddEvenFill);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(gear);
    };
}

// A page of text lines with a folded corner.
Draw LogPage(QColor color)
{
    return [color](QPainter& p, const QRectF& r) {
        const qreal w = r.width(), h = r.height();
        const qreal fold = w * 0.22;
        QPainterPath page;
        page.moveTo(r.left() + w * 0.14, r.top() + h * 0.02);
        page.lineTo(r.right() - w * 0.14 - fold, r.top() + h * 0.02);
        page.lineTo(r.right() - w * 0.14, r.top() + h * 0.02 + fold);
        page.lineTo(r.right() - w * 0.14, r.bottom() - h * 0.02);
        page.lineTo(r.left() + w * 0.14, r.bottom() - h * 0.02);
        page.closeSubpath();
        p.setPen(QPen(color, w / 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(page);
        p.drawLine(QPointF(r.right() - w * 0.14 - fold, r.top() + h * 0.02),
                   QPointF(r.right() - w * 0.14 - fold, r.top() + h * 0.02 + fold));
        p.drawLine(QPointF(r.right() - w * 0.14 - fold, r.top() + h * 0.02 + fold),
                   QPointF(r.right() - w * 0.14, r.top() + h * 0.02 + fold));
        for (int i = 0; i < 4; ++i) {
            const qreal y = r.top() + h * (0.38 + 0.14 * i);
            const qreal end = i == 3 ? 0.55 : 0.74;
            p.drawLine(QPointF(r.left() + w * 0.26, y), QPointF(r.left() + w * end, y));
        }
    };
}

// Three devices joined with each other.
Draw PeerNodes(QColor color)
{
    return [color](QPainter& p, const QRectF& r) {
        const qreal w = r.width(), h = r.height();
        const QPointF nodes[] = {QPointF(r.left() + w * 0.5, r.top() + h * 0.16),
                                 QPointF(r.left() + w * 0.16, r.top() + h * 0.80),
                                 QPointF(r.left() + w * 0.84, r.top() + h * 0.80)};
        p.setPen(QPen(color, w / 18, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i)
            p.drawLine(nodes[i], nodes[(i + 1) % 3]);
        p.setPen(QPen(QColor(0x26, 0x26, 0x26), w / 24));
        p.setBrush(color);
        for (const QPointF& node : nodes)
            p.drawEllipse(node, w * 0.15, w * 0.15);
    };
}

// A gain knob with its scale: the pre-amplifiers' controls.
Draw GainKnob(QColor color)
{
    return [color](QPainter& p, const QRectF& r) {
        const QPointF c = r.center();
        const qreal w = r.width();
        p.setPen(QPen(color, w / 22, Qt::SolidLine, Qt::RoundCap));
        // Eleven ticks from 225 degrees (lower left) to -45 (lower right).
        for (int i = 0; i <= 10; ++i) {
            const qreal angle = (225 - i * 27) * M_PI / 180;
            const qreal inner = w * (i % 5 == 0 ? 0.40 : 0.43);
            const qreal outer = w * 0.49;
            p.drawLine(QPointF(c.x() + inner * std::cos(angle), c.y() - inner * std::sin(angle)),
                       QPointF(c.x() + outer * std::cos(angle), c.y() - outer * std::sin(angle)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(c, w * 0.32, w * 0.32);
        // The pointer, turned up to two thirds.
        const qreal angle = (225 - 7 * 27) * M_PI / 180;
        p.setPen(QPen(QColor(0x26, 0x26, 0x26), w / 14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x() + w * 0.08 * std::cos(angle), c.y() - w * 0.08 * std::sin(angle)),
                   QPointF(c.x() + w * 0.27 * std::cos(angle), c.y() - w * 0.27 * std::sin(angle)));
    };
}

// A home screen tile: the pictogram above its caption.
Draw HomeTile(const QString& qsText, const Draw& pictogram)
{
    return [qsText, pictogram](QPainter& p, const QRectF& r) {
        const qreal side = r.height() * 0.62;
        pictogram(p, QRectF(r.center().x() - side / 2, r.top() + r.height() * 0.06, side, side));
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(static_cast<int>(r.height() / 7));
        p.setFont(font);
        p.setPen(s_light);
        const qreal top = r.top() + r.height() * 0.72;
        p.drawText(QRectF(r.left(), top, r.width(), r.bottom() - top), Qt::AlignCenter, qsText);
    };
}

// A large tile: a coloured disc with a short caption, for the home and
// missions screens.
Draw Tile(const QString& qsText, QColor color)
{
    return [qsText, color](QPainter& p, const QRectF& r) {
        const qreal d = qMin(r.width(), r.height()) * 0.62;
        const QRectF disc(r.center().x() - d / 2, r.top() + r.height() * 0.08, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(disc);
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(static_cast<int>(r.height() / 7));
        p.setFont(font);
        p.setPen(s_light);
        p.drawText(QRectF(r.left(), disc.bottom(), r.width(), r.bottom() - disc.bottom()), Qt::AlignCenter, qsText);
    };
}

// The right-hand part of a wide "create" button: a plus in a circle.
Draw CreateIcon(QColor color)
{
    return [color](QPainter& p, const QRectF& r) {
        const QRectF right(r.right() - r.height(), r.top(), r.height(), r.height());
        Dot(QColor(0x33, 0x33, 0x33), color)(p, right);
        Sign(true, color)(p, right);
    };
}

Draw Splash()
{
    return [](QPainter& p, const QRectF& r) {
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, QColor(0x20, 0x20, 0x28));
        gradient.setColorAt(1, QColor(0x05, 0x05, 0x08));
        p.fillRect(r, gradient);
        p.setPen(QPen(s_orange, 6));
        p.setBrush(Qt::NoBrush);
        // Emblem and word above the band from 280 to 320 where the remote
        // splash writes what it waits for.
        p.drawEllipse(QRectF(r.center().x() - 80, r.top() + 40, 160, 160));
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(64);
        p.setFont(font);
        p.setPen(s_light);
        p.drawText(QRectF(r.left(), r.top() + 200, r.width(), 76), Qt::AlignCenter, QStringLiteral("QUARNA"));
    };
}

// A stand-in for the music screen's mock-up: a status-bar band across the
// top 32 rows (which the mock-up page never shows), eight strips with
// faders and meters, and a master section on the right.
Draw MusicMockup()
{
    return [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(0x1A, 0x1A, 0x1E));
        p.fillRect(QRectF(r.left(), r.top(), r.width(), 32), QColor(0x30, 0x30, 0x36));
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(14);
        p.setFont(font);
        // The page shows the 448 rows below the band.
        const qreal top = r.top() + 32 + 8;
        const qreal bottom = r.top() + 32 + 448 - 8;
        for (int i = 0; i < 8; ++i) {
            const QRectF strip(r.left() + 8 + i * 88, top, 80, bottom - top);
            p.setPen(QPen(s_dim, 2));
            p.setBrush(QColor(0x26, 0x26, 0x2A));
            p.drawRoundedRect(strip, 6, 6);
            p.setPen(s_light);
            p.drawText(QRectF(strip.left(), strip.top() + 4, strip.width(), 20), Qt::AlignCenter,
                       QStringLiteral("CH %1").arg(i + 1));
            const QRectF track(strip.center().x() - 3, strip.top() + 60, 6, strip.height() - 120);
            p.fillRect(track, s_dim);
            const qreal knob = track.top() + track.height() * (0.2 + 0.08 * (i % 5));
            p.fillRect(QRectF(strip.center().x() - 18, knob - 6, 36, 12), s_light);
            const QRectF meter(strip.right() - 12, strip.top() + 60, 6, strip.height() - 120);
            const qreal level = meter.height() * (0.3 + 0.07 * (i % 6));
            p.fillRect(QRectF(meter.left(), meter.bottom() - level, meter.width(), level), s_green);
        }
        const QRectF master(r.left() + 8 + 8 * 88, top, r.right() - 8 - (r.left() + 8 + 8 * 88), bottom - top);
        p.setPen(QPen(s_orange, 2));
        p.setBrush(QColor(0x2A, 0x22, 0x1A));
        p.drawRoundedRect(master, 6, 6);
        p.setPen(s_orange);
        p.drawText(QRectF(master.left(), master.top() + 4, master.width(), 20), Qt::AlignCenter,
                   QStringLiteral("MAIN"));
    };
}

std::vector<Picture> Pictures()
{
    const int k = 48; // row icons and small buttons
    const int kKey = 112; // the on-screen key faces
    std::vector<Picture> pictures = {
        // Settings rows and legend.
        {"Settings", k, k, Badge(QStringLiteral("SET"), s_light)},
        {"Meters", k, k, Badge(QStringLiteral("|||"), s_green)},
        {"InOut", k, k, Badge(QStringLiteral("I/O"), s_light)},
        {"Trigger", k, k, Badge(QStringLiteral("TRG"), s_orange)},
        {"Samplerate", k, k, Badge(QStringLiteral("kHz"), s_light)},
        {"Monitoring", k, k, Speaker(s_light, false)},
        {"OSC", k, k, Badge(QStringLiteral("OSC"), s_blue)},
        {"Info", k, k, Badge(QStringLiteral("i"), s_blue)},
        {"Debug", k, k, Badge(QStringLiteral("DBG"), s_red)},
        {"Exit", k, k, Arrow(180, s_light)},
        {"Loopback", k, k, Badge(QStringLiteral("LB"), s_light)},
        {"Dim", k, k, Badge(QStringLiteral("DIM"), s_light)},
        {"Talk", k, k, Microphone(s_light)},
        {"Crossfeed", k, k, Badge(QStringLiteral("XF"), s_light)},
        {"Boost", k, k, Badge(QStringLiteral("+dB"), s_orange)},
        {"Crossover", k, k, Badge(QStringLiteral("X"), s_light)},
        {"Transistor", k, k, Badge(QStringLiteral("TR"), s_light)},
        {"Chip", k, k, Badge(QStringLiteral("IC"), s_light)},
        {"GPI", k, k, Badge(QStringLiteral("GPI"), s_green)},
        {"GPO", k, k, Badge(QStringLiteral("GPO"), s_orange)},
        {"Reboot", k, k, Badge(QStringLiteral("RST"), s_red)},
        {"Factory", k, k, Badge(QStringLiteral("FAC"), s_red)},
        {"Auto", k, k, Badge(QStringLiteral("A"), s_light)},
        {"Channel", k, k, Badge(QStringLiteral("CH"), s_light)},
        {"Latency", k, k, Badge(QStringLiteral("ms"), s_light)},
        {"PTPMaster", k, k, Badge(QStringLiteral("PTP"), s_orange)},
        {"PTPStatus", k, k, Badge(QStringLiteral("PTP"), s_green)},
        {"Brightness", k, k, Dot(QColor(0xFF, 0xE4, 0x00))},
        {"Fan", k, k, Badge(QStringLiteral("FAN"), s_light)},
        {"Network", k, k, Badge(QStringLiteral("NET"), s_blue)},
        {"Levels", k, k, Badge(QStringLiteral("dB"), s_green)},
        {"Slope", k, k, Badge(QStringLiteral("/"), s_light)},
        {"Actions", k, k, Badge(QStringLiteral("ACT"), s_light)},
        // Buttons named by style sheets.
        {"Button_Off", 96, 48, Switch(false, false)},
        {"Button_On", 96, 48, Switch(true, false)},
        {"Button_Off_Disabled", 96, 48, Switch(false, true)},
        {"Button_On_Disabled", 96, 48, Switch(true, true)},
        {"Plus", 64, 64, Sign(true)},
        {"Minus", 64, 64, Sign(false)},
        {"Delete", 64, 64, Cross(s_red)},
        {"Load", 64, 64, Arrow(270, s_green)},
        {"Load_Disabled", 64, 64, Arrow(270, s_dim)},
        {"Store", 64, 64, Arrow(90, s_orange)},
        {"Preset", k, k, Badge(QStringLiteral("PRE"), s_light)},
        {"UpArrow", 64, 64, Arrow(90)},
        {"DownArrow", 64, 64, Arrow(270)},
        {"ArrowNavigationLeft", 64, 64, Arrow(180)},
        {"ArrowNavigationRight", 64, 64, Arrow(0)},
        {"Create_Action", 64, 64, CreateIcon(s_orange)},
        {"Create_StandardSource", 64, 64, CreateIcon(s_green)},
        {"Create_AoIPListenerSource", 64, 64, CreateIcon(s_blue)},
        {"Create_Monitor", 64, 64, CreateIcon(s_light)},
        {"Link_Off", k, k, Chain(s_grey, false)},
        {"Link_On", k, k, Chain(s_orange, true)},
        {"Lock_Disabled", k, k, Padlock(s_grey, false)},
        {"Lock_Enabled", k, k, Padlock(s_orange, true)},
        {"Cut_Off", k, k, Badge(QStringLiteral("CUT"), s_grey)},
        {"Cut_On", k, k, Badge(QStringLiteral("CUT"), s_red)},
        {"Cut_On_Disabled", k, k, Badge(QStringLiteral("CUT"), QColor(0x60, 0x30, 0x30))},
        {"BuiltinMic_On", k, k, Microphone(s_light)},
        {"BuiltinMic_Off", k, k, Microphone(s_dim)},
        // Peering: device families and connection states.
        {"Peer_TIRO", 64, 64, Badge(QStringLiteral("TIRO"), s_light)},
        {"Peer_TIRO_Neo", 64, 64, Badge(QStringLiteral("NEO"), s_light)},
        {"Peer_PELLAN", 64, 64, Badge(QStringLiteral("PEL"), s_light)},
        {"Peer_SEVRA", 64, 64, Badge(QStringLiteral("SEV"), s_light)},
        {"Peer_AoIPConnected", 32, 32, Dot(s_green)},
        {"Peer_AoIPConnectionError", 32, 32, Dot(s_red)},
        {"Peer_AoIPDisconnected", 32, 32, Dot(Qt::transparent, s_grey)},
        {"Peer_AoIPReceiving", 32, 32, Dot(s_blue)},
        {"Peer_AoIPReceivingST2022_7_warning", 32, 32, Dot(s_orange)},
        {"Peer_AoIPRTPError", 32, 32, Dot(s_red, QColor(Qt::white))},
        // Volume read-out and key faces.
        {"Mute_Red", 16, 16, Speaker(s_red, true)},
        // The on-screen keys stretch their pictures over 112 px faces.
        {"Mute_Transparent", kKey, kKey, Inset(0.14, Speaker(QColor(Qt::white), true))},
        {"Talk_Transparent", kKey, kKey, Inset(0.12, Microphone(QColor(Qt::white)))},
        {"Speaker", kKey, kKey, Plate(&SpeakerCabinet)},
        {"Headphone", kKey, kKey, Plate(&Headphones)},
        {"Zikkur", kKey, kKey, SteppedTower()},
        // Status bar indicators.
        {"Log_Background", 24, 24, Dot(s_dim)},
        {"Log_Error", 24, 24, Dot(s_red)},
        {"Log_Warning", 24, 24, Dot(s_orange)},
        {"Log_Info", 24, 24, Dot(s_blue)},
        {"PoE_On", 32, 24, Badge(QStringLiteral("PoE"), s_green)},
        {"PoE_Off", 32, 24, Badge(QStringLiteral("PoE"), s_dim)},
        {"Talk_On", 24, 24, Microphone(s_blue)},
        {"Talk_Off", 24, 24, Microphone(s_dim)},
        {"Midi_In_Out", 32, 24, Badge(QStringLiteral("MIDI"), s_dim)},
        {"Midi_In_On", 32, 24, Badge(QStringLiteral("MIDI"), s_green)},
        {"Midi_Out_On", 32, 24, Badge(QStringLiteral("MIDI"), s_orange)},
        {"Midi_In_Out_On", 32, 24, Badge(QStringLiteral("MIDI"), s_light)},
        {"Gpio_In_Out", 32, 24, Badge(QStringLiteral("GPIO"), s_light)},
        // Home and missions tiles, splash.
        {"Home_Missions", 128, 128, HomeTile(QStringLiteral("Missions"), MissionsGrid(s_orange))},
        {"Home_PreAmp", 128, 128, HomeTile(QStringLiteral("Pre-amp"), GainKnob(s_red))},
        {"Home_Settings", 128, 128, HomeTile(QStringLiteral("Settings"), Gear(s_light))},
        {"Home_Logs", 128, 128, HomeTile(QStringLiteral("Logs"), LogPage(s_blue))},
        {"Home_Peering", 128, 128, HomeTile(QStringLiteral("Peering"), PeerNodes(s_green))},
        {"Mission_Music", 128, 128, Tile(QStringLiteral("Music"), s_orange)},
        {"Mission_Monitoring", 128, 128, Tile(QStringLiteral("Monitoring"), s_blue)},
        {"Mission_IO", 128, 128, Tile(QStringLiteral("I/O"), s_green)},
        {"splashscreen", 800, 480, Splash()},
        // The mock-up page's picture: as wide as the screen and 32 rows
        // taller than the whole touch screen.
        {"MusicMission_Mockup", 800, 512, MusicMockup()},
    };
    return pictures;
}

QImage Render(int nWidth, int nHeight, const Draw& draw)
{
    QImage image(nWidth, nHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter, QRectF(0, 0, nWidth, nHeight));
    painter.end();
    return image;
}

// A plain stand-in for the front panel: a dark body with a screen cut-out
// where the program places its 800 × 480 area, and two round arrows.
bool WriteDeviceStandIn(const QDir& dir)
{
    const QImage device = Render(1024, 900, [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(0x26, 0x26, 0x2a));
        p.fillRect(QRectF(112, 409, 800, 480), Qt::black);
    });
    const QImage left = Render(64, 64, Arrow(180));
    const QImage right = Render(64, 64, Arrow(0));
    return device.save(dir.filePath(QStringLiteral("QuarnaDevice.png"))) &&
           left.save(dir.filePath(QStringLiteral("ArrowSinistro.png"))) &&
           right.save(dir.filePath(QStringLiteral("ArrowDestro.png")));
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: quarna-picgen <output folder> [--device]\n");
        return 2;
    }
    QDir dir(args.at(1));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "quarna-picgen: cannot create %s\n", qPrintable(args.at(1)));
        return 1;
    }

    QString qsQrc = QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    for (const Picture& picture : Pictures()) {
        const QString qsName = QString::fromLatin1(picture.pszName);
        const QString qsFile = qsName + QStringLiteral(".png");
        if (!Render(picture.nWidth, picture.nHeight, picture.draw).save(dir.filePath(qsFile))) {
            std::fprintf(stderr, "quarna-picgen: cannot write %s\n", qPrintable(qsFile));
            return 1;
        }
        qsQrc += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(qsName, qsFile);
    }
    qsQrc += QStringLiteral("</qresource>\n</RCC>\n");

    QFile qrc(dir.filePath(QStringLiteral("quarna_pictures.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate) || qrc.write(qsQrc.toUtf8()) < 0) {
        std::fprintf(stderr, "quarna-picgen: cannot write the resource file\n");
        return 1;
    }
    if (args.contains(QStringLiteral("--device")) && !WriteDeviceStandIn(dir)) {
        std::fprintf(stderr, "quarna-picgen: cannot write the front-panel stand-in\n");
        return 1;
    }
    return 0;
}
