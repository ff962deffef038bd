// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Readability.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <cmath>

namespace testsupport {

namespace {

// Converts an 8-bit sRGB channel to linear light, as WCAG's relative luminance does. For example,
// 255 gives 1.0 and 0 gives 0. Values at or under 0.03928 use the linear segment.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    // The weights sum to 1, so white has luminance 1 and black has 0.
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

QString describe(const QWidget* widget)
{
    // The object name when set, otherwise the class name, so that the fault lines say which
    // control is meant.
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName();
    return name;
}

// The text a label or button shows, or nothing for other widgets and for a label that shows a
// picture.
QString shownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // A label showing a picture yields no text, so every check that needs text skips it.
        if (!label->pixmap().isNull())
            return {};
        // Rich text is laid out and read back as plain text, so markup tags are not taken as shown
        // text. For example, "<b>Save</b>" becomes "Save".
        if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
            QTextDocument document;
            document.setHtml(label->text());
            return document.toPlainText();
        }
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

bool isTextControl(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget);
}

QSize textSize(const QWidget* widget, const QString& text)
{
    // TextShowMnemonic measures the caption without the "&" marker.
    return QFontMetrics(widget->font()).size(Qt::TextShowMnemonic, text);
}

// Where the text of a label or button is drawn, in the widget's coordinates (roughly: the box
// of its lines as aligned, or the middle of a button).
QRect textBox(const QWidget* widget, const QString& text)
{
    const QSize size = textSize(widget, text);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // For a wrapping label the whole contents rectangle is taken, since its line breaks are
        // not worked out here.
        if (label->wordWrap())
            return label->contentsRect();
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, label->contentsRect())
            .intersected(label->contentsRect());
    }
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
        // A check box's or radio button's text starts after the indicator and the spacing that
        // follows it.
        const int indent = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
                           widget->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
        return QStyle::alignedRect(widget->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size,
                                   widget->rect().adjusted(indent, 0, 0, 0))
            .intersected(widget->rect());
    }
    return QStyle::alignedRect(widget->layoutDirection(), Qt::AlignCenter, size, widget->rect())
        .intersected(widget->rect());
}

// The part of `rect` (in the widget's coordinates) that its ancestors up to `window` leave
// visible, in the window's coordinates.
QRect visiblePart(const QWidget* widget, const QWidget& window, QRect rect)
{
    // Clipped first to the widget's own rectangle.
    rect = rect.intersected(widget->rect());
    const QWidget* current = widget;
    // Climbs the parents, clipping at each one. It stops at the window or at a widget without a
    // parent.
    while (current != &window && current->parentWidget()) {
        // Moves into the parent's coordinates before clipping to the parent. For example, a rect
        // (0,0,50,10) in a child at pos (90,5) becomes (90,5,50,10); clipped to a parent 100 wide,
        // it is (90,5,10,10).
        rect.translate(current->pos());
        current = current->parentWidget();
        rect = rect.intersected(current->rect());
    }
    return rect;
}

struct Sample {
    QColor background;
    QColor text;
};

// The colour most pixels of the box have, and the pixel that contrasts most with it.
std::optional<Sample> sample(const QImage& image, const QRect& box)
{
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    // With fewer than two colours, an empty box gives nullopt. A single colour gives a sample
    // whose text equals its background, which is ratio 1.
    if (counts.size() < 2)
        return counts.isEmpty() ? std::nullopt
                                : std::optional<Sample>(
                                      Sample{QColor(counts.begin().key()), QColor(counts.begin().key())});
    QRgb background = 0;
    int most = -1;
    // The most frequent colour becomes the background. Between equal counts, whichever the hash
    // visits first wins.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    QRgb text = background;
    // best starts at 1, the lowest possible ratio, so a colour replaces text only if it contrasts
    // more than the background does with itself.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor(it.key()), QColor(background));
        if (ratio > best) {
            best = ratio;
            text = it.key();
        }
    }
    return Sample{QColor(background), QColor(text)};
}

QList<QWidget*> shownControls(QWidget& window)
{
    QList<QWidget*> shown;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisible())
            shown.append(widget);
    return shown;
}

QRect scaled(const QRect& rect, qreal ratio)
{
    // Maps widget coordinates to image pixels, flooring each value. For example, at ratio 1.5 the
    // rect (3,3,11,11) becomes (4,4,16,16).
    return QRect(QPoint(qFloor(rect.left() * ratio), qFloor(rect.top() * ratio)),
                 QSize(qFloor(rect.width() * ratio), qFloor(rect.height() * ratio)));
}

bool insideScrollArea(const QWidget* widget, const QWidget& window)
{
    // Starts at the parent, so a scroll area that is itself the widget does not count.
    for (const QWidget* current = widget->parentWidget(); current && current != &window;
         current = current->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(current))
            return true;
    return false;
}

} // namespace

std::string describe(const Look& look)
{
    // For example, {Dark, 12} gives "dark palette, 12 pt".
    std::string text = look.palette == Palette::Dark ? "dark palette" : "default palette";
    text += look.pointSize > 0 ? ", " + std::to_string(look.pointSize) + " pt" : ", default font";
    return text;
}

Look lookFromWords(const QStringList& words)
{
    Look look;
    for (const QString& word : words) {
        bool number = false;
        // Any word that parses as an integer sets the size, and a later number overrides an
        // earlier one. For example, {"dark", "12"} gives Dark at 12 pt. Other words are ignored.
        const int size = word.toInt(&number);
        if (number)
            look.pointSize = size;
        else if (word == QStringLiteral("dark") || word == QStringLiteral("--dark"))
            look.palette = Palette::Dark;
    }
    return look;
}

QPalette darkFusionPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(42, 42, 42);
    const QColor text(230, 230, 230);
    const QColor disabledText(127, 127, 127);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(35, 35, 35));
    dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, disabledText);
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return dark;
}

LookScope::LookScope(const Look& look)
    : palette_(QApplication::palette()), font_(QApplication::font()), style_(QApplication::style()->name())
{
    // The style is set before the palette, so that standardPalette() comes from Fusion.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(look.palette == Palette::Dark ? darkFusionPalette()
                                                           : QApplication::style()->standardPalette());
    if (look.pointSize > 0) {
        QFont font = QApplication::font();
        font.setPointSize(look.pointSize);
        QApplication::setFont(font);
    }
}

LookScope::~LookScope()
{
    QApplication::setStyle(style_);
    QApplication::setPalette(palette_);
    QApplication::setFont(font_);
}

QString shownCaption(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" is skipped and the next character is kept whatever it is. For example, "&File"
        // becomes "File" and "&&" becomes "&". An "&" at the very end is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // For example, black against white is (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QStringList lowContrastTexts(QWidget& window, double minimum)
{
    // Renders the window as drawn. The pixmap's device pixel ratio maps widget coordinates to
    // image pixels.
    const QPixmap pixmap = window.grab();
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = pixmap.devicePixelRatio();
    QStringList faults;
    for (QWidget* widget : shownControls(window)) {
        const QString text = shownText(widget).trimmed();
        // Disabled controls and blank texts are not checked.
        if (!isTextControl(widget) || !widget->isEnabled() || text.isEmpty())
            continue;
        const QRect box =
            scaled(visiblePart(widget, window, textBox(widget, text)), ratio).intersected(image.rect());
        // A box thinner than 2 pixels either way is too small to sample.
        if (box.width() < 2 || box.height() < 2)
            continue;
        const std::optional<Sample> found = sample(image, box);
        if (!found)
            continue;
        const double contrast = contrastRatio(found->text, found->background);
        if (contrast < minimum)
            faults << QStringLiteral("%1 »%2«: %3:1 (%4 on %5)")
                          .arg(describe(widget), text)
                          .arg(contrast, 0, 'f', 2)
                          .arg(found->text.name(), found->background.name());
    }
    return faults;
}

QStringList cutTexts(QWidget& window)
{
    QStringList faults;
    for (QWidget* widget : shownControls(window)) {
        const QString text = shownText(widget);
        if (!isTextControl(widget) || text.trimmed().isEmpty())
            continue;
        QSize needed;
        QSize room;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            room = label->contentsRect().size();
            // A wrapping label is checked on height only. heightForWidth gives the whole label's
            // height, so the frame and margins are subtracted to compare with the contents height.
            needed = label->wordWrap()
                         ? QSize(0, label->heightForWidth(label->width()) - (label->height() - room.height()))
                         : textSize(label, text);
        } else if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
            room = widget->size();
            needed = widget->sizeHint();
        } else {
            // A button's frame takes its share of each side.
            const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
            room = widget->size();
            needed = textSize(widget, text) + QSize(2 * frame, 2 * frame);
            // A button that asks for less width than its caption's one line wraps the caption:
            // it needs what it asks for.
            if (widget->sizeHint().width() < needed.width())
                needed = widget->sizeHint();
        }
        // Too small in either direction counts as cut.
        if (needed.width() > room.width() || needed.height() > room.height())
            faults << QStringLiteral("%1 »%2«: needs %3×%4, has %5×%6")
                          .arg(describe(widget), text)
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(room.width())
                          .arg(room.height());
    }
    return faults;
}

QStringList mnemonicClashes(const QList<QWidget*>& controls)
{
    QMap<QString, QStringList> owners;
    for (const QWidget* widget : controls) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        // A label without a buddy is skipped, since its mnemonic does not reach a control.
        if (label && !label->buddy())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(shownText(widget));
        if (!key.isEmpty())
            owners[key.toString(QKeySequence::PortableText).toUpper()] << describe(widget);
    }
    QStringList clashes;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        if (it.value().size() > 1)
            clashes << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return clashes;
}

QStringList mnemonicClashes(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : shownControls(window))
        if (isTextControl(widget))
            controls.append(widget);
    return mnemonicClashes(controls);
}

QStringList buttonsWithoutMnemonic(QWidget& window)
{
    QStringList missing;
    for (QWidget* widget : shownControls(window)) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if (!button)
            continue;
        const QString text = button->text();
        // A caption with no letter at all, such as "...", is not expected to have a mnemonic.
        const bool hasLetter = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
        if (hasLetter && QKeySequence::mnemonic(text).isEmpty())
            missing << describe(widget) + QStringLiteral(" »") + text + QStringLiteral("«");
    }
    return missing;
}

bool showsFocus(QWidget& control)
{
    QWidget* window = control.window();
    // The window is shown and made active, so that the control can actually take the focus.
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Clears the focus first, so the first picture really shows the control without it.
    if (control.hasFocus())
        control.clearFocus();
    QApplication::processEvents();
    const QImage without = control.grab().toImage();
    control.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage with = control.grab().toImage();
    // The focus has to have arrived and the two pictures have to differ. Either alone is not
    // enough.
    return control.hasFocus() && with != without;
}

QStringList controlsOutside(QWidget& window)
{
    QStringList outside;
    for (QWidget* widget : shownControls(window)) {
        // A control here is anything that takes focus, or any label or button.
        const bool control = widget->focusPolicy() != Qt::NoFocus || isTextControl(widget);
        // Controls inside a scroll area are skipped, since they can be scrolled into view.
        if (!control || insideScrollArea(widget, window))
            continue;
        const QRect whole = widget->rect();
        const QRect shown = visiblePart(widget, window, whole);
        // Only sizes are compared, because visiblePart returns window coordinates, not the
        // widget's own.
        if (shown.size() != whole.size())
            outside << QStringLiteral("%1: %2×%3 of %4×%5 shown")
                           .arg(describe(widget))
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(whole.width())
                           .arg(whole.height());
    }
    return outside;
}

} // namespace testsupport
