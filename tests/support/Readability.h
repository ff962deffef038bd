// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For window tests (Qt Widgets): whether what a window shows can be read and used, whatever the
// palette, the font size or the scale. Each check takes a shown widget tree and returns one line
// per fault (empty when all is well), naming the control, so that a test prints what is wrong.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

namespace testsupport {

// What a desktop theme can change: the palette (Fusion with a dark palette, as qt6ct's "darker"
// scheme gives) and the size of the application font.
enum class Palette { Default, Dark };
struct Look {
    Palette palette = Palette::Default;
    // 0 leaves the application font as it is.
    int pointSize = 0;
};
std::string describe(const Look& look);
// The looks every window is checked under: the default and a dark palette, each at the default
// font and at 12 pt.
inline constexpr Look PlayersLooks[] = {
    {Palette::Default, 0},
    {Palette::Dark, 0},
    {Palette::Default, 12},
    {Palette::Dark, 12},
};
// A look named by words after a test program's --shot folder: "dark" and a point size ("12").
Look lookFromWords(const QStringList& words);

// A dark palette for the Fusion style: light text on dark windows and fields.
QPalette darkFusionPalette();

// Puts a look on the application (the Fusion style, the palette, the font) while it lives, and
// the application's own back when it goes. Windows made while it lives are made with the look.
class LookScope {
public:
    explicit LookScope(const Look& look);
    ~LookScope();
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;

private:
    QPalette palette_;
    QFont font_;
    QString style_;
};

// A button's or label's caption as the player reads it: without the "&" that marks its Alt
// shortcut ("&&" stays as one "&").
QString shownCaption(const QString& text);

// The WCAG contrast ratio of two colours: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);

// Every visible, enabled label, button and check box with a text, in `window` and below it: the
// contrast of its text against what is drawn behind it, taken from the rendered window (the
// colour most pixels of the text's box have, against the glyph pixel farthest from it), so that
// style sheets and pictures behind a label count as they are drawn. Below `minimum`, a fault.
QStringList lowContrastTexts(QWidget& window, double minimum = 4.5);

// Every visible label, button and check box whose text does not fit its box at its own font:
// a label without wrapping is cut when its lines are wider or taller than its contents, a
// wrapping one when its text needs more height than it has; a button when its text and frame
// are wider or taller than the button.
QStringList cutTexts(QWidget& window);

// The Alt shortcuts (mnemonics, "&") of `controls` (buttons, and labels with a buddy) that more
// than one of them has, as "Alt+X: NameA, NameB".
QStringList mnemonicClashes(const QList<QWidget*>& controls);
// The same for every visible button and buddied label of `window`.
QStringList mnemonicClashes(QWidget& window);
// The visible buttons of `window` with a letter in their text but no mnemonic.
QStringList buttonsWithoutMnemonic(QWidget& window);

// Whether the control looks different with the focus than without it: rendered both ways (its
// window active), the pictures differ.
bool showsFocus(QWidget& control);

// Controls of `window`'s visible tree that lie (partly) outside the window's own rectangle, so
// that at its current size they cannot be seen or reached.
QStringList controlsOutside(QWidget& window);

} // namespace testsupport
