// The selection dialogs with a larger desktop font (12 pt instead of the usual 9 pt): the dialogs
// grow with their font, and no caption or text is cut. Long names in the lists are shortened
// with "…" and shown whole as tooltips (UnitDialogsTest).

#include "dialogs/SelectionDialog.h"
#include "tests/dialogs/SelectionDesk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace dialogstest;

namespace {

// The desktop's font at 12 pt while the test's windows exist.
class LargerDesktopFont {
public:
    LargerDesktopFont() : usual_(QApplication::font())
    {
        QFont larger = usual_;
        larger.setPointSize(12);
        QApplication::setFont(larger);
    }
    ~LargerDesktopFont() { QApplication::setFont(usual_); }

private:
    QFont usual_;
};

int widestWord(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// What of a label's text does not fit its box; empty when all of it does.
std::string cutOf(const QLabel& label)
{
    const QString text = QString(label.text()).remove(QLatin1Char('&'));
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics = label.fontMetrics();
    const QRect room = label.contentsRect();
    const bool fits = label.wordWrap() ? widestWord(metrics, text) <= room.width() &&
                                             label.height() >= label.heightForWidth(label.width())
                                       : metrics.horizontalAdvance(text) <= room.width() &&
                                             metrics.height() <= room.height();
    return fits ? std::string() : label.objectName().toStdString() + " cuts \"" + text.toStdString() + "\"";
}

// A button smaller than it asks to be cuts its caption.
std::string cutOf(const QAbstractButton& button)
{
    const QSize wanted = button.sizeHint();
    if (button.width() >= wanted.width() && button.height() >= wanted.height())
        return {};
    return button.objectName().toStdString() + " is " + std::to_string(button.width()) + "x" +
           std::to_string(button.height()) + ", its caption needs " + std::to_string(wanted.width()) + "x" +
           std::to_string(wanted.height());
}

struct Showing {
    Kind kind;
    const char* list;
    // The entry with the longest explanation the dialog offers in the stand-in game.
    const char* entry;
};

const Showing Showings[] = {
    {Kind::Picture, "PictureList", "ypNuggetKelp"},
    {Kind::MapTypes, "MapList", "Northw. Territory"},
    {Kind::ConvertUnit, "ConvertList", "Wundarzt"},
    {Kind::Resource, "ResourceList", "Erfahrungspunkte"},
    {Kind::SpawnUnit, "SpawnUnitList", nullptr},
    {Kind::Guardian, "GuardianUnitList", nullptr},
    {Kind::AnimatedGuardian, "AnimGuardianList", "Tiger"},
    {Kind::Technology, "TechsUnitList", "Münzkosten senken"},
    {Kind::TargetGroup, "TargetList", "leichte Kavallerie"},
};

class LargeFontTest : public ::testing::Test {
protected:
    LargerDesktopFont larger;
    SelectionMachine machine;
    SelectionDesk desk{machine};
};

TEST_F(LargeFontTest, EveryTextOfEveryDialogIsWhole)
{
    for (const Showing& showing : Showings) {
        desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(showing.kind)));
        dialogs::SelectionDialog& dialog = desk.open(showing.kind);
        SCOPED_TRACE(dialog.objectName().toStdString());
        EXPECT_GE(dialog.font().pointSizeF(), 12) << "the dialog's font grows with the desktop's";
        QListWidget& list = desk.list(showing.kind, showing.list);
        const QStringList entries =
            showing.entry ? QStringList{QString::fromUtf8(showing.entry)} : SelectionDesk::entries(list);
        for (const QString& entry : entries) {
            SelectionDesk::clickEntry(list, entry);
            dialog.layout()->activate();
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->isVisible()) {
                    EXPECT_EQ(cutOf(*label), "") << "at " << entry.toStdString();
                }
            }
            for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
                EXPECT_EQ(cutOf(*button), "");
        }
        // Everything inside the window.
        for (const QWidget* control : dialog.findChildren<QWidget*>()) {
            if (control->isVisible() && control->parentWidget() == &dialog) {
                EXPECT_TRUE(dialog.rect().contains(control->geometry()))
                    << control->objectName().toStdString();
            }
        }
        desk.cancel(showing.kind);
    }
    EXPECT_TRUE(desk.boxes.shown().empty());
}

} // namespace
