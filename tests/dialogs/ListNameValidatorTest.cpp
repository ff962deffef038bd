// SPDX-License-Identifier: GPL-3.0-or-later
// The name box of the file dialog: what the player types or pastes keeps only what can be typed
// into a list name, and what is left out is named in a note.

#include "dialogs/ListNameValidator.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using dialogs::ListNameValidator;

const QString Rule =
    QStringLiteral(" weggelassen. Eintippen lassen sich nur Buchstaben (auch Ä, Ö, Ü, ä, ö, ü, ß) und Leerzeichen.");

TEST(ListNameValidator, KeepsWhatCanBeTypedAndNamesWhatItLeftOut)
{
    const struct {
        const char* known;   // the box's text before the player's change
        const char* input;   // its text after the change
        int position;        // the cursor after the change
        const char* kept;
        int keptPosition;
        const char* refused; // the characters left out, in the order typed
    } cases[] = {
        {"", "Liste 2.b", 9, "Liste b", 7, "2."},
        {"", "Ärger über Öl ß", 15, "Ärger über Öl ß", 15, ""},
        {"Liste", "Liste-", 6, "Liste", 5, "-"},
        {"", "a.b.c-d(1)", 10, "abcd", 4, "..-(1)"},
        // What the program put into the box keeps its digits while the player adds to it.
        {"My Nuggets 4", "My Nuggets 4x", 13, "My Nuggets 4x", 13, ""},
        {"My Nuggets 4", "My Nuggets 45", 13, "My Nuggets 4", 12, "5"},
        // Typed or pasted in the middle: the cursor stays behind what was kept.
        {"Lise", "Lis.te", 5, "Liste", 4, "."},
        {"Liste", "Li2ste", 3, "Liste", 2, "2"},
        // Replacing a selection; deleting is never refused.
        {"Alte Liste", "Alte 7", 6, "Alte ", 5, "7"},
        {"Alte Liste", "Alte", 4, "Alte", 4, ""},
        {"", "a\tb", 3, "ab", 2, "\t"},
        {"", "Café", 4, "Caf", 3, "é"},
        {"", "A😀", 3, "A", 1, "😀"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.known) + " -> " + c.input);
        QLineEdit box;
        const auto* validator = new ListNameValidator(box);
        QSignalSpy refusals(validator, &ListNameValidator::charactersLeftOut);
        box.setText(QString::fromUtf8(c.known));
        // The player's change, as the box hands it to its validator.
        box.setModified(true);
        QString text = QString::fromUtf8(c.input);
        int position = c.position;
        EXPECT_EQ(validator->validate(text, position), QValidator::Acceptable);
        EXPECT_EQ(text, QString::fromUtf8(c.kept));
        EXPECT_EQ(position, c.keptPosition);
        if (*c.refused == '\0') {
            EXPECT_EQ(refusals.count(), 0);
            continue;
        }
        ASSERT_EQ(refusals.count(), 1);
        EXPECT_EQ(refusals.front().front().toString(), QString::fromUtf8(c.refused));
    }
}

// Each character once, in the order typed, in »…«; one that cannot be seen by its code.
TEST(ListNameValidator, TheNoteNamesWhatWasLeftOutAndWhatCanBeTyped)
{
    const struct {
        const char* refused;
        const char* named;
    } cases[] = {
        {"2", "»2« wurde"},
        {"2.", "»2« und ».« wurden"},
        {"..-(1)", "».«, »-«, »(«, »1« und »)« wurden"},
        {"\t", "»U+0009« wurde"},
        {"😀é", "»😀« und »é« wurden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        EXPECT_EQ(ListNameValidator::note(QString::fromUtf8(c.refused)), QString::fromUtf8(c.named) + Rule);
    }
    EXPECT_TRUE(ListNameValidator::note({}).isEmpty());
}

// Through a real name box: typing "Liste 2.b" gives "Liste b" and says so; a name the program
// puts in keeps its digit, also when the player types on.
TEST(ListNameValidator, InTheNameBox)
{
    QLineEdit box;
    const auto* validator = new ListNameValidator(box);
    QSignalSpy refusals(validator, &ListNameValidator::charactersLeftOut);

    QTest::keyClicks(&box, QStringLiteral("Liste 2.b"));
    EXPECT_EQ(box.text(), QStringLiteral("Liste b"));
    ASSERT_EQ(refusals.count(), 2);
    EXPECT_EQ(refusals.at(0).front().toString(), QStringLiteral("2"));
    EXPECT_EQ(refusals.at(1).front().toString(), QStringLiteral("."));

    box.setText(QStringLiteral("My Nuggets 4"));
    EXPECT_EQ(box.text(), QStringLiteral("My Nuggets 4"));
    QTest::keyClicks(&box, QStringLiteral(" neu"));
    EXPECT_EQ(box.text(), QStringLiteral("My Nuggets 4 neu"));
    EXPECT_EQ(refusals.count(), 2);
}

} // namespace
