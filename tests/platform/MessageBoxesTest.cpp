// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/QtMessageBoxes.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include "tests/platform/GuiApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

using platform::Button;
using platform::Buttons;
using platform::Icon;
using platform::MessageBoxRequest;

TEST(MessageBoxRequest, ErrorAndQuestionAsTheProgramShowsThem)
{
    EXPECT_EQ(MessageBoxRequest::error("kaputt"),
              (MessageBoxRequest{"kaputt", "Fehler", Icon::Error, Buttons::Ok, Button::Ok}));
    EXPECT_EQ(MessageBoxRequest::question("Wirklich?"),
              (MessageBoxRequest{"Wirklich?", "Frage", Icon::Question, Buttons::YesNo, Button::No}));
}

TEST(ScriptedMessageBoxes, RecordsBoxesAndAnswersFromQueue)
{
    platform::ScriptedMessageBoxes boxes;
    boxes.enqueue({Button::Yes, Button::Ok});
    const MessageBoxRequest question = MessageBoxRequest::question("Löschen?");
    const MessageBoxRequest hint{"Fertig", "Hinweis", Icon::Information, Buttons::Ok, Button::Ok};

    EXPECT_EQ(boxes.show(nullptr, question), Button::Yes);
    EXPECT_EQ(boxes.show(nullptr, hint), Button::Ok);

    EXPECT_EQ(boxes.shown(), (std::vector<MessageBoxRequest>{question, hint}));
    EXPECT_TRUE(boxes.unexpected().empty());
    EXPECT_EQ(boxes.pendingAnswers(), 0u);
}

TEST(ScriptedMessageBoxes, BoxWithoutFittingAnswerIsUnexpectedAndGetsDefault)
{
    platform::ScriptedMessageBoxes boxes;
    const MessageBoxRequest question = MessageBoxRequest::question("Löschen?");
    const MessageBoxRequest error = MessageBoxRequest::error("Fehlt");
    boxes.enqueue(Button::Yes); // meant for a question, but an error box comes

    EXPECT_EQ(boxes.show(nullptr, error), Button::Ok);
    EXPECT_EQ(boxes.show(nullptr, question), Button::No);

    EXPECT_EQ(boxes.unexpected(), (std::vector<MessageBoxRequest>{error, question}));
    EXPECT_EQ(boxes.shown(), (std::vector<MessageBoxRequest>{error, question}));
}

TEST(ScriptedMessageBoxes, UnusedAnswersArePending)
{
    platform::ScriptedMessageBoxes boxes;
    boxes.enqueue({Button::No, Button::Yes});
    EXPECT_EQ(boxes.show(nullptr, MessageBoxRequest::question("a")), Button::No);
    EXPECT_EQ(boxes.pendingAnswers(), 1u);
}

namespace {

// What the test saw of the shown box.
struct SeenBox {
    bool found = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    QString defaultButton;
    bool hasParent = false;
};

enum class UserAction { ClickOk, ClickJa, ClickNein, Escape, Enter, LetterJ };

QMessageBox* shownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

void pressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Looks at the box once its event loop runs, then acts as the user would.
void answerWhenShown(SeenBox& seen, UserAction action, int attempts = 200)
{
    QTimer::singleShot(10, [&seen, action, attempts] {
        QMessageBox* box = shownBox();
        if (box == nullptr) {
            if (attempts > 0)
                answerWhenShown(seen, action, attempts - 1);
            return;
        }
        seen.found = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        seen.buttons.sort();
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Clicked by the caption the player reads, without the marker of its Alt letter.
        seen.hasParent = box->parentWidget() != nullptr;
        const auto click = [box](const QString& text) {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().remove('&') == text)
                    button->click();
            }
        };
        switch (action) {
        case UserAction::ClickOk:
            click("OK");
            break;
        case UserAction::ClickJa:
            click("Ja");
            break;
        case UserAction::ClickNein:
            click("Nein");
            break;
        case UserAction::Escape:
            pressKey(box, Qt::Key_Escape);
            break;
        case UserAction::Enter:
            pressKey(box, Qt::Key_Return);
            break;
        case UserAction::LetterJ:
            pressKey(box, Qt::Key_J);
            break;
        }
    });
}

struct QtBoxCase {
    const char* name;
    MessageBoxRequest request;
    UserAction action;
    QMessageBox::Icon icon;
    QStringList buttons; // sorted
    QString defaultButton;
    Button expected;
};

void PrintTo(const QtBoxCase& c, std::ostream* out)
{
    *out << c.name;
}

class QtMessageBoxesTest : public testing::TestWithParam<QtBoxCase> {};

} // namespace

TEST_P(QtMessageBoxesTest, ShowsGermanBoxAndReturnsTheAnswer)
{
    platformtest::guiApplication();
    const QtBoxCase& c = GetParam();
    QWidget parent;
    SeenBox seen;
    answerWhenShown(seen, c.action);

    const Button answer = platform::QtMessageBoxes().show(&parent, c.request);

    ASSERT_TRUE(seen.found);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(seen.caption, c.request.caption);
    EXPECT_EQ(seen.text, QString(c.request.text).replace("\r\n", "\n"));
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.defaultButton, c.defaultButton);
    EXPECT_TRUE(seen.hasParent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtMessageBoxesTest,
    testing::Values(
        QtBoxCase{"ErrorOk",
                  MessageBoxRequest::error(
                      "Es konnte keine Installation des Spiels <Age of Empires 3> gefunden werden!"),
                  UserAction::ClickOk,
                  QMessageBox::Critical,
                  {"&OK"},
                  "&OK",
                  Button::Ok},
        QtBoxCase{"ErrorEscape",
                  MessageBoxRequest::error("x"),
                  UserAction::Escape,
                  QMessageBox::Critical,
                  {"&OK"},
                  "&OK",
                  Button::Ok},
        QtBoxCase{"QuestionJa",
                  MessageBoxRequest::question("Entfernen?\r\n\r\n"),
                  UserAction::ClickJa,
                  QMessageBox::Question,
                  {"&Ja", "&Nein"},
                  "&Nein",
                  Button::Yes},
        QtBoxCase{"QuestionNein",
                  MessageBoxRequest::question("Entfernen?"),
                  UserAction::ClickNein,
                  QMessageBox::Question,
                  {"&Ja", "&Nein"},
                  "&Nein",
                  Button::No},
        QtBoxCase{"QuestionEnterTakesNo",
                  MessageBoxRequest::question("Entfernen?"),
                  UserAction::Enter,
                  QMessageBox::Question,
                  {"&Ja", "&Nein"},
                  "&Nein",
                  Button::No},
        QtBoxCase{"QuestionEscapeIsNo",
                  MessageBoxRequest{"Überschreiben?", "Sicherheitsabfrage", Icon::Question, Buttons::YesNo,
                                    Button::Yes},
                  UserAction::Escape,
                  QMessageBox::Question,
                  {"&Ja", "&Nein"},
                  "&Ja",
                  Button::No},
        QtBoxCase{"DefaultYesEnter",
                  MessageBoxRequest{"Überschreiben?", "Sicherheitsabfrage", Icon::Question, Buttons::YesNo,
                                    Button::Yes},
                  UserAction::Enter,
                  QMessageBox::Question,
                  {"&Ja", "&Nein"},
                  "&Ja",
                  Button::Yes},
        // The underlined letter answers, as Alt with it does.
        QtBoxCase{"QuestionLetterJ",
                  MessageBoxRequest::question("Entfernen?"),
                  UserAction::LetterJ,
                  QMessageBox::Question,
                  {"&Ja", "&Nein"},
                  "&Nein",
                  Button::Yes},
        QtBoxCase{"Warning",
                  MessageBoxRequest{"Achtung", "Warnung", Icon::Warning, Buttons::Ok, Button::Ok},
                  UserAction::Enter,
                  QMessageBox::Warning,
                  {"&OK"},
                  "&OK",
                  Button::Ok},
        QtBoxCase{"Information",
                  MessageBoxRequest{"Erledigt", "Hinweis", Icon::Information, Buttons::Ok, Button::Ok},
                  UserAction::ClickOk,
                  QMessageBox::Information,
                  {"&OK"},
                  "&OK",
                  Button::Ok}),
    [](const testing::TestParamInfo<QtBoxCase>& info) { return std::string(info.param.name); });

// A window disabled while the box is open (as the program's handlers disable the main window)
// loses its focused control; when the box closes the focus is back on the control that had it.
TEST(QtMessageBoxesFocus, TheFocusGoesBackToTheControlThatHadIt)
{
    platformtest::guiApplication();
    QWidget window;
    QPushButton first(QStringLiteral("Erster"), &window);
    QPushButton opener(QStringLiteral("Zweiter"), &window);
    opener.move(0, 40);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    opener.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &opener);
    QTimer::singleShot(0, [&window] {
        window.setEnabled(false);
        window.setEnabled(true);
    });
    SeenBox seen;
    answerWhenShown(seen, UserAction::ClickOk);

    platform::QtMessageBoxes().show(&window, MessageBoxRequest::error("x"));

    ASSERT_TRUE(seen.found);
    EXPECT_EQ(window.focusWidget(), &opener);
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(QApplication::focusWidget(), &opener);
}

TEST(QtMessageBoxesLineBreaks, ACarriageReturnAloneBreaksTheLineToo)
{
    platformtest::guiApplication();
    QWidget parent;
    SeenBox seen;
    answerWhenShown(seen, UserAction::ClickOk);

    platform::QtMessageBoxes().show(&parent, {"Die Nuggetdatei\r\r    >Liste<\r\r kopiert!", "Hinweis",
                                              Icon::Warning, Buttons::Ok, Button::Ok});

    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, "Die Nuggetdatei\n\n    >Liste<\n\n kopiert!");
}

TEST(QtMessageBoxesLineBreaks, AnOptionKeepsItsHyphensOnOneLine)
{
    const QString nb(QChar(0x2011));
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"Nach --game-folder fehlt", "Nach " + nb + nb + "game" + nb + "folder fehlt"},
        {"(--game-folder=DIR)", "(" + nb + nb + "game" + nb + "folder=DIR)"},
        {"--import", nb + nb + "import"},
        // Hyphens of words and paths may still break.
        {"age-of-empires-iii und Spiel-Ordner", "age-of-empires-iii und Spiel-Ordner"},
        {"a--b", "a--b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::QtMessageBoxes::displayText(c.text), c.shown) << c.text.toStdString();
}
