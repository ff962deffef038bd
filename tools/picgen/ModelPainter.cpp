// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModelPainter.h"

#include "Figures.h"
#include "SeededRandom.h"
#include "TextPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// Takes a child rectangle given in fractions of box. For example, box (10, 20, 200, 100) with
// sub(b, 0.5, 0.55, 0.5, 0.45) gives (110, 75, 100, 45).
QRectF sub(const QRectF& box, qreal left, qreal top, qreal width, qreal height)
{
    return QRectF(box.left() + left * box.width(), box.top() + top * box.height(),
                  width * box.width(), height * box.height());
}

// Fields not set here keep the AnimalLook defaults; the long snout and pointed ears tell the wolf
// apart from the other animals.
AnimalLook wolfLook()
{
    AnimalLook look;
    look.fur = QColor(120, 118, 112);
    look.bodyHeight = 0.36;
    look.legLength = 0.32;
    look.headSize = 0.32;
    look.snout = 0.8;
    look.pointedEars = true;
    look.bushyTail = true;
    return look;
}

// The fur is a parameter so the tree bear can be near black and the camp bear brown.
AnimalLook bearLook(const QColor& fur)
{
    AnimalLook look;
    look.fur = fur;
    look.bodyHeight = 0.5;
    look.legLength = 0.26;
    look.headSize = 0.34;
    look.snout = 0.45;
    return look;
}

// Very short legs and a flat tail set the beaver apart from the bear, which shares its body and
// head size.
AnimalLook beaverLook()
{
    AnimalLook look;
    look.fur = QColor(116, 76, 44);
    look.bodyHeight = 0.5;
    look.legLength = 0.12;
    look.headSize = 0.34;
    look.snout = 0.3;
    look.flatTail = true;
    return look;
}

AnimalLook polecatLook()
{
    AnimalLook look;
    look.fur = QColor(72, 54, 42);
    look.bodyHeight = 0.34;
    look.legLength = 0.18;
    look.headSize = 0.3;
    look.snout = 0.5;
    look.bushyTail = true;
    return look;
}

using Draw = void (*)(QPainter&, const QRectF&, SeededRandom&);

// Which figure a model gets, found by a word of its name; the first rule that matches wins, so
// the longer words stand before the shorter ones they contain.
struct ModelRule {
    // Matched as a plain substring of the lower-cased model name, so every word must itself be
    // lower case.
    const char* word;
    // Width and height are the model's base size in pixels before modelSize scales and clamps
    // them.
    int width;
    int height;
    Draw draw;
};

// Order decides which rule matches. For example, "kidnapasian" and "kidnapbrit" stand before
// "kidnap", "coinasian" before "coin", and "pumpkinbig" before "pumpkin". A name containing both
// "beaver" and "wood" gets the beaver, because that rule comes first.
const std::array rules = {
    ModelRule{"wolfwagon", 320, 250, [](QPainter& p, const QRectF& b, SeededRandom&) {
        // The broken wagon fills the left part of the box, while the wolf overlaps its lower right
        // corner.
        Figures::wagon(p, sub(b, 0.0, 0.0, 0.78, 0.9), QColor(226, 218, 196), true);
        Figures::animal(p, sub(b, 0.5, 0.55, 0.5, 0.45), wolfLook());
    }},
    ModelRule{"wolftreebent", 300, 300, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::tree(p, sub(b, 0.0, 0.0, 0.75, 1.0), true, colours::leaves);
        Figures::person(p, sub(b, 0.56, 0.02, 0.16, 0.36), QColor(60, 90, 140), false);
        Figures::animal(p, sub(b, 0.46, 0.6, 0.52, 0.4), wolfLook());
    }},
    ModelRule{"wolfrock", 310, 290, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::rock(p, sub(b, 0.15, 0.2, 0.6, 0.8), colours::stone);
        Figures::person(p, sub(b, 0.38, 0.0, 0.16, 0.32), QColor(120, 70, 40), false);
        Figures::animal(p, sub(b, 0.0, 0.62, 0.4, 0.38), wolfLook());
        Figures::animal(p, sub(b, 0.6, 0.64, 0.4, 0.36), wolfLook());
    }},
    ModelRule{"beartree", 290, 310, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::tree(p, sub(b, 0.1, 0.0, 0.8, 0.9), false, colours::leaves);
        Figures::person(p, sub(b, 0.42, 0.12, 0.16, 0.3), QColor(60, 90, 140), false);
        Figures::animal(p, sub(b, 0.0, 0.55, 0.6, 0.45), bearLook(QColor(50, 40, 36)));
    }},
    ModelRule{"bearcampsite", 330, 240, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::tent(p, sub(b, 0.0, 0.08, 0.42, 0.92), QColor(200, 186, 150));
        Figures::campfire(p, sub(b, 0.42, 0.6, 0.18, 0.4));
        Figures::animal(p, sub(b, 0.58, 0.4, 0.42, 0.6), bearLook(QColor(104, 70, 44)));
    }},
    ModelRule{"kidnapasian", 280, 260, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::tent(p, sub(b, 0.0, 0.1, 0.5, 0.9), QColor(176, 52, 40));
        Figures::person(p, sub(b, 0.56, 0.0, 0.34, 1.0), QColor(60, 84, 150), true);
    }},
    ModelRule{"kidnapbrit", 260, 270, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::person(p, sub(b, 0.0, 0.0, 0.42, 1.0), QColor(190, 30, 34), true);
        Figures::person(p, sub(b, 0.52, 0.05, 0.4, 0.95), QColor(190, 30, 34), true);
    }},
    ModelRule{"kidnap", 240, 260, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::person(p, sub(b, 0.0, 0.0, 0.5, 1.0), QColor(140, 100, 60), true);
        Figures::campfire(p, sub(b, 0.6, 0.55, 0.36, 0.45));
    }},
    ModelRule{"beaver", 230, 170, [](QPainter& p, const QRectF& b, SeededRandom& r) {
        // Only a few rules, such as this one, pass the random source on, so the logs and coins
        // vary from name to name.
        Figures::logs(p, sub(b, 0.5, 0.35, 0.5, 0.65), r, false);
        Figures::animal(p, sub(b, 0.0, 0.2, 0.62, 0.8), beaverLook());
    }},
    ModelRule{"cave", 300, 240, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::cave(p, b);
    }},
    ModelRule{"cabin", 290, 260, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::cabin(p, b);
    }},
    ModelRule{"coveredwagon", 310, 230, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::wagon(p, b, QColor(236, 230, 212), false);
    }},
    ModelRule{"wagonasian", 300, 230, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::wagon(p, b, QColor(196, 58, 44), false);
    }},
    ModelRule{"coinasian", 180, 150, [](QPainter& p, const QRectF& b, SeededRandom& r) {
        Figures::coins(p, b, r, true);
    }},
    ModelRule{"coin", 170, 140, [](QPainter& p, const QRectF& b, SeededRandom& r) {
        Figures::coins(p, b, r, false);
    }},
    ModelRule{"food", 190, 170, [](QPainter& p, const QRectF& b, SeededRandom& r) {
        Figures::basket(p, b, r);
    }},
    ModelRule{"suppliesasian", 240, 190, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::crates(p, b, true);
    }},
    ModelRule{"supplies", 230, 190, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::crates(p, b, false);
    }},
    ModelRule{"woodasian", 240, 170, [](QPainter& p, const QRectF& b, SeededRandom& r) {
        Figures::logs(p, b, r, true);
    }},
    ModelRule{"wood", 240, 170, [](QPainter& p, const QRectF& b, SeededRandom& r) {
        Figures::logs(p, b, r, false);
    }},
    ModelRule{"chart", 230, 170, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::chart(p, b);
    }},
    ModelRule{"pirateasian", 240, 260, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::flag(p, sub(b, 0.0, 0.0, 0.6, 1.0), QColor(150, 24, 24));
        Figures::chest(p, sub(b, 0.5, 0.55, 0.5, 0.45));
    }},
    ModelRule{"pirate", 240, 260, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::flag(p, sub(b, 0.0, 0.0, 0.6, 1.0), QColor(30, 30, 34));
        Figures::chest(p, sub(b, 0.5, 0.55, 0.5, 0.45));
    }},
    ModelRule{"pumpkinbig", 270, 170, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::pumpkins(p, b, 3);
    }},
    ModelRule{"pumpkin", 150, 135, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::pumpkins(p, b, 1);
    }},
    ModelRule{"wheatbundlebig", 260, 220, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::wheat(p, b, 3);
    }},
    ModelRule{"wheatbundle", 145, 190, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::wheat(p, b, 1);
    }},
    ModelRule{"shrinechinese", 260, 280, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::shrine(p, b, QColor(46, 120, 104), QColor(196, 44, 36));
    }},
    ModelRule{"shrine", 250, 280, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::shrine(p, b, QColor(70, 64, 62), QColor(214, 80, 40));
    }},
    ModelRule{"tower", 180, 310, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::tower(p, b);
    }},
    ModelRule{"polecat", 230, 160, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::animal(p, b, polecatLook());
    }},
    ModelRule{"robbercamp", 320, 240, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::tent(p, sub(b, 0.0, 0.1, 0.46, 0.9), QColor(110, 96, 70));
        Figures::campfire(p, sub(b, 0.46, 0.58, 0.2, 0.42));
        Figures::chest(p, sub(b, 0.7, 0.6, 0.3, 0.4));
    }},
    ModelRule{"treeasian", 250, 300, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::tree(p, b, false, QColor(96, 140, 56));
    }},
    ModelRule{"", 200, 180, [](QPainter& p, const QRectF& b, SeededRandom&) {
        Figures::chest(p, b);
    }},
};

// Scans the rules in order and returns the first whose word occurs in the name. For example,
// "pumpkinbig" matches "pumpkinbig" before it can reach "pumpkin". The caller must lower-case the
// name first, because the comparison is case sensitive.
const ModelRule& ruleFor(const QString& lowerName)
{
    for (const ModelRule& rule : rules) {
        if (lowerName.contains(QLatin1String(rule.word)))
            return rule;
    }
    return rules.back();
}

} // namespace

ModelPainter::ModelPainter(const TextPainter& text)
    : text_(text)
{
}

// The same meadow colour fills the background, every model, the ground shadow and the empty
// preview, so they all sit on one ground.
QColor ModelPainter::land()
{
    // A meadow, dark enough for the white captions that the program writes over it.
    return QColor(98, 128, 66);
}

QImage ModelPainter::background() const
{
    QImage image(backgroundSide, backgroundSide, QImage::Format_RGB32);
    image.fill(land());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Grass tufts in the corners, where only the largest models reach.
    SeededRandom random("Back");
    const QColor grass = land().darker(130);
    // The corners are fixed at 14 and 350 pixels, not derived from backgroundSide.
    for (const QPointF corner : {QPointF(14, 14), QPointF(350, 14), QPointF(14, 350), QPointF(350, 350)}) {
        for (int blade = 0; blade < 7; ++blade) {
            const QPointF foot = corner + QPointF(random.real(-8, 8), random.real(-4, 6));
            painter.setPen(QPen(grass, 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(foot, foot + QPointF(random.real(-4, 4), -random.real(5, 11)));
        }
    }
    painter.setPen(QPen(land().darker(160), 3));
    painter.setBrush(Qt::NoBrush);
    // A three-pixel pen centred 1.5 pixels in covers exactly the outermost three pixels of the
    // image.
    painter.drawRect(QRectF(1.5, 1.5, backgroundSide - 3, backgroundSide - 3));
    return image;
}

// Scales the rule's base size by 0.92 to 1.08, truncates and clamps it. For example, wheatbundle
// at 145 × 0.92 = 133.4 truncates to 133 and is raised to 135, and bearcampsite at 330 × 1.08 =
// 356.4 truncates to 356, right at the upper clamp.
QSize ModelPainter::modelSize(const QString& lowerName, SeededRandom& random) const
{
    const ModelRule& rule = ruleFor(lowerName);
    // This is the first value taken from the model's random source, so the figure's own random
    // draws follow it.
    const double scale = random.real(0.92, 1.08);
    const int width = std::clamp(static_cast<int>(rule.width * scale), 135, 356);
    const int height = std::clamp(static_cast<int>(rule.height * scale), 123, 352);
    return QSize(width, height);
}

void ModelPainter::drawFigure(QPainter& painter, const QString& lowerName, const QRectF& box,
                              SeededRandom& random) const
{
    ruleFor(lowerName).draw(painter, box, random);
}

void ModelPainter::drawLabel(QPainter& painter, const QRectF& band, const QString& text) const
{
    // The text size is 72 percent of the band height; a 24-pixel band gives 17.28.
    text_.drawCentred(painter, band, text, band.height() * 0.72, Qt::white, QColor(30, 36, 20), 1.6);
}

// The rule is chosen from the lower-cased name, but the random source is seeded with the name as
// given. So "Wood" and "wood" get the same figure with different random details.
QImage ModelPainter::model(const QString& name) const
{
    const QString lowerName = name.toLower();
    SeededRandom random(name);
    const QSize size = modelSize(lowerName, random);
    QImage image(size, QImage::Format_RGB32);
    image.fill(land());

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The band is 11 percent of the height, clamped to 16–24 pixels. A 170-pixel model gets 18.7,
    // while a 300-pixel model would get 33 and is cut to 24.
    const qreal bandHeight = std::clamp<qreal>(size.height() * 0.11, 16, 24);
    const QRectF band(2, size.height() - bandHeight - 2, size.width() - 4, bandHeight);
    // For a 240 × 170 model, the band top is 170 − 18.7 − 2 = 149.3. The figure then starts at y
    // 10.2 and is 149.3 − 17 = 132.3 high, ending 6.8 pixels above the band.
    const QRectF figure(size.width() * 0.08, size.height() * 0.06, size.width() * 0.84,
                        band.top() - size.height() * 0.1);
    // The shadow is 8 percent wider than the figure and straddles its bottom edge. It is drawn
    // first, so the figure covers its upper half.
    Figures::groundShadow(painter,
                          QRectF(figure.left() - figure.width() * 0.04,
                                 figure.bottom() - figure.height() * 0.1, figure.width() * 1.08,
                                 figure.height() * 0.2),
                          land());
    drawFigure(painter, lowerName, figure, random);
    drawLabel(painter, band, name);
    return image;
}

// Has a fixed 220 × 200 size and does not depend on modelSize. It shows a dashed, slightly darker
// oval plot with a question mark and a caption below it.
QImage ModelPainter::emptyPreview() const
{
    QImage image(220, 200, QImage::Format_RGB32);
    image.fill(land());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // An empty, dashed plot where a treasure would stand.
    painter.setPen(QPen(land().lighter(150), 3, Qt::DashLine, Qt::RoundCap));
    painter.setBrush(land().darker(112));
    painter.drawEllipse(QRectF(30, 40, 160, 100));
    text_.drawCentred(painter, QRectF(10, 70, 200, 40), "?", 34, land().lighter(160));
    text_.drawCentred(painter, QRectF(6, 156, 208, 30), "Kein Schatz ausgewählt", 17, Qt::white,
                      QColor(30, 36, 20), 1.6);
    return image;
}
