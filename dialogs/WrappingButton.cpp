// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/WrappingButton.h"

#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace dialogs {

namespace {

// Between the caption and the button's edge on every side.
constexpr int CaptionMargin = 4;

} // namespace

WrappingButton::WrappingButton(const QString& text, QWidget* parent) : DialogButton(text, parent) {}

void WrappingButton::setFormHeight(int height)
{
    formHeight_ = height;
    updateGeometry();
}

int WrappingButton::textFlags() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool underlined = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) != 0;
    return Qt::AlignCenter | Qt::TextWordWrap | (underlined ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
}

int WrappingButton::lineWidth() const
{
    const QFontMetrics metrics(captionFont());
    QString caption = text();
    caption.remove(QLatin1Char('&'));
    int widestWord = 0;
    for (const QString& word : caption.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
    return std::max(minimumWidth() - 2 * CaptionMargin, widestWord);
}

QSize WrappingButton::sizeHint() const
{
    const int width = lineWidth();
    const QRect caption =
        QFontMetrics(captionFont()).boundingRect(QRect(0, 0, width, 1 << 16), textFlags(), text());
    const QSize needed(width + 2 * CaptionMargin,
                       std::max(formHeight_, caption.height() + 2 * CaptionMargin));
    return needed.expandedTo(minimumSize());
}

QSize WrappingButton::minimumSizeHint() const
{
    return sizeHint();
}

void WrappingButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option = paintOption();
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setFont(captionFont());
    const QRect captionPlace = rect().adjusted(CaptionMargin, CaptionMargin, -CaptionMargin, -CaptionMargin);
    painter.drawItemText(captionPlace, textFlags(), palette(), isEnabled(), text(), QPalette::ButtonText);
}

} // namespace dialogs
