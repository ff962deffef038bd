// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortraitPainter.h"

#include "Figures.h"
#include "SeededRandom.h"
#include "TextPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>

namespace {

// True when any of the words occurs anywhere in text as a substring, compared case-sensitively;
// portrait passes the lowercased name, so the lists are lowercase.
bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// The fur takes a hue from 15 to 40 with random saturation and value. Pointed ears, and with them
// a bushy tail, go to the listed wolves and cats; stripes go to "tiger" and a horn to "rhino".
// These draws follow those that portrait has already made.
AnimalLook portraitAnimal(const QString& name, SeededRandom& random)
{
    AnimalLook look;
    look.fur = QColor::fromHsv(random.between(15, 40), random.between(60, 160), random.between(70, 170));
    look.pointedEars = containsAny(name, {"wolf", "coyote", "cougar", "jaguar", "tiger", "lion",
                                          "leopard", "panther", "puma"});
    look.stripes = name.contains("tiger");
    look.horn = name.contains("rhino");
    look.bushyTail = look.pointedEars;
    return look;
}

} // namespace

PortraitPainter::PortraitPainter(const TextPainter& text)
    : text_(text)
{
}

// For "ypHussar_portrait.png" the extension goes, camel case gives "yp_Hussar_portrait", "yp" and
// "portrait" are fillers, and the result is "H"; at most two letters are kept.
QString PortraitPainter::initials(const QString& fileName)
{
    QString stem = fileName;
    // Only a trailing dot followed by letters is removed; a name without an extension stays whole.
    stem.remove(QRegularExpression("\\.[A-Za-z]+$"));
    // Split at underscores and at the capitals of camel case; a number counts as a word.
    stem.replace(QRegularExpression("([a-z])([A-Z])"), "\\1_\\2");
    static const QStringList fillers = {"portrait", "portraits", "icon", "64x64", "yp", "xp", "jpg"};
    QString letters;
    for (const QString& word : stem.split(QRegularExpression("[_\\s\\-]+"), Qt::SkipEmptyParts)) {
        // Fillers are compared lowercased, so "Portrait" and "YP" are skipped as well.
        if (fillers.contains(word.toLower()))
            continue;
        // Each word has a first character because empty parts are skipped; a digit stays as it is.
        letters += word.at(0).toUpper();
        if (letters.size() == 2)
            break;
    }
    // A name made only of fillers, such as "portrait.jpg", gives "?".
    return letters.isEmpty() ? QStringLiteral("?") : letters;
}

QImage PortraitPainter::portrait(const QString& fileName) const
{
    // The seed and the keyword tests use the lowercased name, so names that differ only in case
    // get the same picture.
    const QString name = fileName.toLower();
    SeededRandom random(name);
    QImage image(side, side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QColor tone = QColor::fromHsv(random.between(0, 359), random.between(70, 150), random.between(120, 190));
    QLinearGradient ground(0, 0, 0, side);
    ground.setColorAt(0, tone.lighter(125));
    ground.setColorAt(1, tone.darker(160));
    painter.fillRect(QRectF(0, 0, side, side), ground);

    const QRectF figure(6, 6, 52, 46);
    // The first list that matches wins, so the order decides overlaps. "gunboat" contains "boat"
    // and becomes a ship, although "gun" is in the cannon list, and "cav" matches inside longer
    // words. A ship takes the junk style when the name contains "junk" or "fu", which covers
    // "fune" and "fuchuan". Branches draw different numbers of random values; the bust draws six.
    if (containsAny(name, {"ship", "junk", "galley", "galleon", "frigate", "fluyt", "caravel",
                           "privateer", "canoe", "catamaran", "fune", "fuchuan", "tekkousen", "dock",
                           "monitor", "boat"}))
        Figures::ship(painter, figure, name.contains("junk") || name.contains("fu"), false);
    else if (containsAny(name, {"wagon", "travois", "rickshaw", "cart"}))
        Figures::wagon(painter, figure, QColor::fromHsv(random.between(0, 359), 60, 230), false);
    else if (containsAny(name, {"cannon", "gun", "mortar", "bombard", "culverin", "falconet", "rocket",
                                "artillery", "organ", "howitzer", "flame", "crow", "morutaru", "siege"}))
        Figures::cannon(painter, figure);
    else if (containsAny(name, {"cav", "horse", "rider", "hussar", "dragoon", "lancer", "cuirassier",
                                "uhlan", "ruyter", "spahi", "cossack", "keshik", "sowar", "mahout",
                                "howdah", "stable", "oprichnik", "conquistador", "yabusame", "steppe"}))
        Figures::horseHead(painter, figure, QColor::fromHsv(25, random.between(80, 180), random.between(70, 180)));
    else if (containsAny(name, {"bear", "wolf", "cougar", "coyote", "jaguar", "alligator", "tiger",
                                "lion", "panda", "monkey", "macaque", "rhino", "orangutan", "leopard",
                                "panther", "lizard", "shark", "elephant", "beaver", "dog"}))
        Figures::animal(painter, figure, portraitAnimal(name, random));
    else if (containsAny(name, {"coin", "gold", "market", "bank"}))
        Figures::coins(painter, figure, random, false);
    else if (name.contains("food") || name.contains("selective") || name.contains("hunting"))
        Figures::basket(painter, figure, random);
    else if (containsAny(name, {"wood", "saw", "wheel"}))
        Figures::logs(painter, figure, random, false);
    else if (containsAny(name, {"trade", "supplies"}))
        Figures::crates(painter, figure, false);
    else if (name.contains("fame") || name.startsWith("age_"))
        Figures::star(painter, figure.center(), 22, QColor(250, 214, 90));
    else if (containsAny(name, {"treasure", "map"}))
        Figures::chart(painter, figure);
    else if (containsAny(name, {"barrack", "fort", "outpost", "tower", "build", "depot", "castle"}))
        Figures::tower(painter, QRectF(16, 6, 32, 46));
    else if (containsAny(name, {"net", "fish"}))
        Figures::ship(painter, figure, false, false);
    else
        Figures::bust(painter, QRectF(8, 4, 48, 50),
                      QColor::fromHsv(random.between(0, 359), random.between(90, 200), random.between(80, 170)),
                      QColor::fromHsv(random.between(0, 359), random.between(60, 200), random.between(40, 140)));

    // The initials go in an 18-pixel band at the bottom, drawn after the figure so they stand over
    // it; drawCentred shrinks them when they are wider than the band less the outline.
    text_.drawCentred(painter, QRectF(2, side - 20, side - 4, 18), initials(fileName), 15, Qt::white,
                      QColor(20, 20, 20), 1.6);
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(Qt::NoBrush);
    // A half-pixel offset with size side - 1 centres the 1-pixel frame on the outermost rows and
    // columns, so it stays sharp instead of spreading over two pixels.
    painter.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
    return image;
}
