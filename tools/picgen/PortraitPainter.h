// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class TextPainter;

// The small portraits of units and technologies: a figure that fits the name (a ship, a wagon,
// a gun, a horse, an animal, a person, ...) on a colour of the name's own, with its initials.
class PortraitPainter {
public:
    explicit PortraitPainter(const TextPainter& text);

    static constexpr int side = 64;

    QImage portrait(const QString& fileName) const;
    // "abus_gun_portrait.jpg" gives "AG": the first letters of the words that name the unit.
    static QString initials(const QString& fileName);

private:
    const TextPainter& text_;
};
