// SPDX-License-Identifier: GPL-3.0-or-later
// The window checks themselves, on small windows made to have each fault: a check that never
// finds anything would let every window pass.

#include "tests/support/Readability.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

// A 300 x 100 test window drawn black on white. Each label is named after its own text, so a
// reported fault, which starts with the control's name, can be matched to the label that caused
// it.
struct Window {
    QWidget widget;
    Window()
    {
        widget.resize(300, 100);
        // Without auto-fill, the palette's white Window colour would not be painted behind the
        // labels, and the colour checks would see some other background.
        widget.setAutoFillBackground(true);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        widget.setPalette(palette);
    }
    QLabel* label(const QString& text, QRect place)
    {
        auto* result = new QLabel(text, &widget);
        result->setObjectName(text);
        result->setGeometry(place);
        return result;
    }
    void show()
    {
        widget.show();
        // Waits until the window is exposed, so the checks run on a window that has actually been
        // painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
};

// The contrast ratio is (lighter luminance + 0.05) / (darker luminance + 0.05). Black on white
// gives 21, a colour against itself gives 1, and mid grey gives about 3.95. Swapping the two
// colours gives the same value.
TEST(ReadabilityCheckTest, ContrastRatioFollowsTheWcagFormula)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(128, 128, 128), Qt::white), 3.95, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0, 100, 0), Qt::white), contrastRatio(Qt::white, QColor(0, 100, 0)),
                1e-9);
}

// Pale text is set through a style sheet and white text through the palette, so both ways of
// colouring text are caught. The black label must pass. The order of the two faults is not fixed,
// so each name is looked for at both positions.
TEST(ReadabilityCheckTest, FindsTextDrawnInAlmostTheColourBehindIt)
{
    Window window;
    window.label(QStringLiteral("lesbar"), {10, 10, 120, 20});
    QLabel* pale = window.label(QStringLiteral("blass"), {10, 40, 120, 20});
    pale->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    QLabel* white = window.label(QStringLiteral("weiss"), {150, 10, 120, 20});
    QPalette whiteText = white->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    white->setPalette(whiteText);
    window.show();

    const QStringList faults = lowContrastTexts(window.widget);
    ASSERT_EQ(faults.size(), 2) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("blass")) ||
                faults[1].startsWith(QStringLiteral("blass")));
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("weiss")) ||
                faults[1].startsWith(QStringLiteral("weiss")));
}

// The long text in a 40 px wide box is too wide, the 4 px high label is too short, and the button
// caption does not fit into 30 px. Sorting puts the three faults in the order button, flach, viel.
TEST(ReadabilityCheckTest, FindsTextWiderOrTallerThanItsBox)
{
    Window window;
    window.label(QStringLiteral("passt"), {10, 10, 200, 30});
    window.label(QStringLiteral("viel zu lang für diese Box"), {10, 40, 40, 30});
    window.label(QStringLiteral("flach"), {10, 70, 200, 4});
    auto* button = new QPushButton(QStringLiteral("Schaltfläche"), &window.widget);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(220, 10, 30, 30);
    window.show();

    QStringList faults = cutTexts(window.widget);
    faults.sort();
    ASSERT_EQ(faults.size(), 3) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("button")));
    EXPECT_TRUE(faults[1].startsWith(QStringLiteral("flach")));
    EXPECT_TRUE(faults[2].startsWith(QStringLiteral("viel zu lang")));
}

// Only &Neu and &Nein share Alt+N. &Öffnen uses Ö and the buddied label Ö&ffnen uses f, so these
// two do not clash. Ende has no & and is reported as a button without a shortcut. The layout
// becomes the parent of the controls created without one.
TEST(ReadabilityCheckTest, FindsAltShortcutsThatTwoControlsShare)
{
    Window window;
    auto* layout = new QHBoxLayout(&window.widget);
    for (const char* caption : {"&Neu", "&Nein", "&Öffnen", "Ende"}) {
        auto* button = new QPushButton(QString::fromUtf8(caption));
        button->setObjectName(QString::fromUtf8(caption).remove('&'));
        layout->addWidget(button);
    }
    auto* field = new QLineEdit;
    auto* buddied = new QLabel(QStringLiteral("Ö&ffnen"));
    buddied->setObjectName(QStringLiteral("buddied"));
    buddied->setBuddy(field);
    layout->addWidget(buddied);
    layout->addWidget(field);
    window.show();

    EXPECT_EQ(mnemonicClashes(window.widget), QStringList{QStringLiteral("ALT+N: Neu, Nein")});
    EXPECT_EQ(buttonsWithoutMnemonic(window.widget), QStringList{QStringLiteral("Ende »Ende«")});
}

TEST(ReadabilityCheckTest, TellsAFocusThatShowsFromOneThatDoesNot)
{
    Window window;
    auto* layout = new QHBoxLayout(&window.widget);
    auto* shown = new QLineEdit;
    auto* hidden = new QListWidget;
    // A frame that never changes and no item to mark: the list shows nothing when it has the focus.
    hidden->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid black; }"));
    auto* other = new QPushButton(QStringLiteral("&Weiter"));
    layout->addWidget(shown);
    layout->addWidget(hidden);
    layout->addWidget(other);
    window.show();

    EXPECT_TRUE(showsFocus(*shown));
    EXPECT_FALSE(showsFocus(*hidden));
}

// The button reaches to x 350 and y 110, past the 300 x 100 window. The label lies wholly inside,
// so the button is the only control reported.
TEST(ReadabilityCheckTest, FindsControlsOutsideTheWindow)
{
    Window window;
    auto* button = new QPushButton(QStringLiteral("&Weg"), &window.widget);
    button->setObjectName(QStringLiteral("weg"));
    button->setGeometry(250, 80, 100, 30);
    window.label(QStringLiteral("da"), {10, 10, 50, 20});
    window.show();

    const QStringList outside = controlsOutside(window.widget);
    ASSERT_EQ(outside.size(), 1) << outside.join('\n').toStdString();
    EXPECT_TRUE(outside[0].startsWith(QStringLiteral("weg")));
}

} // namespace
