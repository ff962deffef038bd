// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/QtMessageBoxes.h"

#include "platform/gui/FocusReturn.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

QPushButton* addButton(QMessageBox& box, QMessageBox::StandardButton which, const QString& text)
{
    QPushButton* button = box.addButton(which);
    button->setText(text);
    return button;
}

} // namespace

QString QtMessageBoxes::displayText(const QString& message)
{
    QString text = message;
    // The messages break their lines with CR LF or with a carriage return alone, as Windows message
    // boxes take them; a label wants '\n'.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A label may break a line after any hyphen, which tears an option such as --game-folder
    // apart; inside a word that begins with "--" the hyphens do not break.
    const QChar nonBreakingHyphen(0x2011);
    for (qsizetype at = text.indexOf(QStringLiteral("--")); at >= 0;
         at = text.indexOf(QStringLiteral("--"), at)) {
        if (at > 0 && !text[at - 1].isSpace() && text[at - 1] != QLatin1Char('(')) {
            at += 2;
            continue;
        }
        for (; at < text.size() && (text[at] == QLatin1Char('-') || text[at].isLetterOrNumber()); ++at) {
            if (text[at] == QLatin1Char('-'))
                text[at] = nonBreakingHyphen;
        }
    }
    return text;
}

namespace {

// The three answers to a file that another program changed.
Button askReloadOrKeep(QMessageBox& box, Button defaultButton)
{
    QPushButton* reload = box.addButton(QStringLiteral("Neu &laden"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("Unter neuem Namen &behalten"), QMessageBox::ApplyRole);
    QPushButton* cancel = addButton(box, QMessageBox::Cancel, QStringLiteral("&Abbrechen"));
    reload->setObjectName(QStringLiteral("Reload"));
    keep->setObjectName(QStringLiteral("KeepUnderNewName"));
    box.setDefaultButton(defaultButton == Button::Reload ? reload
                         : defaultButton == Button::Keep ? keep
                                                         : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == reload)
        return Button::Reload;
    return box.clickedButton() == keep ? Button::Keep : Button::Cancel;
}

} // namespace

Button QtMessageBoxes::show(QWidget* parent, const MessageBoxRequest& request)
{
    // Declared before the box: the focus goes back once the box is gone.
    const FocusReturn focusBack(parent);
    const QString text = displayText(request.text);
    QMessageBox box(qtIcon(request.icon), request.caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);

    if (request.buttons == Buttons::Ok) {
        QPushButton* ok = addButton(box, QMessageBox::Ok, QStringLiteral("&OK"));
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return Button::Ok;
    }
    if (request.buttons == Buttons::ReloadKeepCancel)
        return askReloadOrKeep(box, request.defaultButton);
    QPushButton* yes = addButton(box, QMessageBox::Yes, QStringLiteral("&Ja"));
    QPushButton* no = addButton(box, QMessageBox::No, QStringLiteral("&Nein"));
    box.setDefaultButton(request.defaultButton == Button::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Button::Yes : Button::No;
}

} // namespace platform
