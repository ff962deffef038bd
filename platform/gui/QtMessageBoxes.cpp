#include "platform/gui/QtMessageBoxes.h"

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

Button QtMessageBoxes::show(QWidget* parent, const MessageBoxRequest& request)
{
    QString text = request.text;
    // The messages break their lines with CR LF or with a carriage return alone, as Windows message
    // boxes take them; a label wants '\n'.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(qtIcon(request.icon), request.caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);

    if (request.buttons == Buttons::Ok) {
        QPushButton* ok = addButton(box, QMessageBox::Ok, QStringLiteral("OK"));
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return Button::Ok;
    }
    QPushButton* yes = addButton(box, QMessageBox::Yes, QStringLiteral("Ja"));
    QPushButton* no = addButton(box, QMessageBox::No, QStringLiteral("Nein"));
    box.setDefaultButton(request.defaultButton == Button::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Button::Yes : Button::No;
}

} // namespace platform
