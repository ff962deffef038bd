// SPDX-License-Identifier: GPL-3.0-or-later
// The installation choice from the keyboard: Tab in reading order, the arrow keys pick, Enter
// takes the pick, Esc cancels.

#include "app/InstallationChoiceDialog.h"
#include "tests/support/TabWalk.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

using model::Edition;
using model::GameInstallation;

// Each entry has its own edition and launcher. The indexes that `chooseWithKeys` returns are read
// as positions in this vector.
std::vector<GameInstallation> threeInstallations()
{
    return {
        {"/home/p/.wine/drive_c/Spiele/AoE3/", {Edition::CL}, platform::Launcher::Wine, "/home/p/.wine"},
        {"/mnt/Steam/steamapps/common/AoE3/", {Edition::WC}, platform::Launcher::Steam, "/mnt/Steam"},
        {"/home/p/Games/aoe3/drive_c/AoE3/", {Edition::AD}, platform::Launcher::Lutris,
         "/home/p/Games/aoe3"},
    };
}

// Runs the dialog modally and types `keys` into its list once it shows.
std::optional<std::size_t> chooseWithKeys(const std::vector<Qt::Key>& keys)
{
    // A zero-delay single shot runs only once the event loop turns, which happens inside the modal
    // loop of `choose` below. `keys` is captured by reference, which holds because `choose` blocks
    // until the keys have been typed.
    QTimer::singleShot(0, [&keys] {
        auto* dialog = qobject_cast<InstallationChoiceDialog*>(QApplication::activeModalWidget());
        // Without the dialog, every top-level `QDialog` is rejected so that `choose` returns
        // instead of waiting forever.
        if (dialog == nullptr) {
            ADD_FAILURE() << "the dialog is not the modal window";
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* other = qobject_cast<QDialog*>(window))
                    other->reject();
            return;
        }
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("InstallationList"));
        list->setFocus(Qt::OtherFocusReason);
        for (Qt::Key key : keys)
            QTest::keyClick(list, key);
    });
    // Its result is the index taken, or nullopt on cancel.
    return InstallationChoiceDialog::choose(threeInstallations(), nullptr);
}

TEST(InstallationChoiceKeyboard, TabsFromTheListToTakeAndCancel)
{
    // Built directly and never shown modally, only for walking the Tab order.
    InstallationChoiceDialog dialog(threeInstallations(), nullptr);
    auto& list = *dialog.findChild<QListWidget*>(QStringLiteral("InstallationList"));
    const QStringList order = {"InstallationList", "TakeInstallation", "CancelInstallation"};
    // Walks forward from the list, then backward (third argument true). Going backward from the
    // list, the expected order is the list, then Cancel, then Take.
    EXPECT_EQ(testsupport::joined(testsupport::tabWalk(dialog, list)), testsupport::joined(order));
    EXPECT_EQ(testsupport::joined(testsupport::tabWalk(dialog, list, true)),
              testsupport::joined(testsupport::reversedAfterFirst(order)));
}

TEST(InstallationChoiceKeyboard, ArrowsPickEnterTakesEscCancels)
{
    // Two Downs from the first entry reach index 2, and Return takes it. Down then Up comes back
    // to 0, and Enter takes it as Return does. Escape gives nullopt whatever was picked.
    EXPECT_EQ(chooseWithKeys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}), std::optional<std::size_t>(2));
    EXPECT_EQ(chooseWithKeys({Qt::Key_Down, Qt::Key_Up, Qt::Key_Enter}), std::optional<std::size_t>(0));
    EXPECT_EQ(chooseWithKeys({Qt::Key_Down, Qt::Key_Escape}), std::nullopt);
}

} // namespace
