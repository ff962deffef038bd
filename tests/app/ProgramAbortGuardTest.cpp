// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramAbortGuard.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

// Whatever escapes every step ends the program with a German message, never silently.
TEST(ProgramAbortGuard, AnEscapedErrorIsShownUnderProgrammabbruch)
{
    // `run` calls the callable and returns its code. Anything it throws becomes code 1 and one
    // error box. Both a standard exception and a throw of a plain int are tried.
    platform::ScriptedMessageBoxes boxes;
    const int code = ProgramAbortGuard::run(boxes, []() -> int {
        throw std::filesystem::filesystem_error(
            "Schleife", std::make_error_code(std::errc::too_many_symbolic_link_levels));
    });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const auto& box = boxes.shown().front();
    EXPECT_EQ(box.caption, "Programmabbruch");
    EXPECT_EQ(box.icon, platform::Icon::Error);
    EXPECT_TRUE(box.text.startsWith("Das Programm wird wegen eines unerwarteten Fehlers beendet."));
    // The text names the exception type, here `filesystem_error`.
    EXPECT_TRUE(box.text.contains("filesystem_error")) << box.text.toStdString();

    EXPECT_EQ(ProgramAbortGuard::run(boxes, []() -> int { throw 42; }), 1);
    // The shown list grows across runs on the same boxes, so the int throw's box is the second.
    // Its text falls back to "Unbekannter Fehler."
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown().back().text.contains("Unbekannter Fehler."));
}

TEST(ProgramAbortGuard, ANormalEndPassesItsCodeAndShowsNothing)
{
    platform::ScriptedMessageBoxes boxes;
    // A normal return passes its code through unchanged, including a nonzero one, and shows
    // nothing.
    EXPECT_EQ(ProgramAbortGuard::run(boxes, [] { return 0; }), 0);
    EXPECT_EQ(ProgramAbortGuard::run(boxes, [] { return 3; }), 3);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
