// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// A small random source seeded by a picture's name, so that every build draws the same picture
// for the same name and different names get different pictures.
class SeededRandom {
public:
    explicit SeededRandom(const QString& name);

    quint32 next();
    // A whole number from low to high, both included.
    int between(int low, int high);
    // A number from low (included) to high (excluded).
    double real(double low, double high);
    bool chance(double probability);

private:
    quint64 state_;
};
