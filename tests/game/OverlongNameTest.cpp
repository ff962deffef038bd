// SPDX-License-Identifier: GPL-3.0-or-later
// A treasure's name longer than the name field holds is refused with a message when the treasure
// is loaded, instead of being cut without a word (and written back cut at the next save).

#include "model/NuggetListDocument.h"
#include "pages/NameEdit.h"
#include "platform/Files.h"
#include "pages/ListSession.h"
#include "tests/game/ProgramMachine.h"
#include "xml/Query.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;

TEST(OverlongName, ANameLongerThanTheFieldIsRefusedNotCut)
{
    struct Case {
        int length;
        bool loaded;
    };
    for (const Case& c : {Case{pages::NameEdit::Capacity, true}, Case{40000, false}}) {
        SCOPED_TRACE(c.length);
        ProgramMachine program;
        const fs::path list = program.writeList(Edition::CL, "Lang", 10);
        const std::string name(static_cast<std::size_t>(c.length), 'a');
        {
            model::NuggetListDocument document = model::NuggetListDocument::load(list, Edition::CL);
            xml::setText(document.nuggets().at(0).child("name"), name);
            platform::writeFileAtomic(list, document.serialize());
        }
        const std::string listBefore = platform::readFile(list);

        program.openList(QStringLiteral("Lang"));

        const QString shown = program.control<QLineEdit>("NewNuggetName")->text();
        if (c.loaded) {
            EXPECT_EQ(shown.toStdString(), name);
            EXPECT_TRUE(program.boxes().empty());
            continue;
        }
        ASSERT_FALSE(program.boxes().empty());
        EXPECT_EQ(program.boxes().back().text,
                  QStringLiteral("Der Name dieses Schatzes ist 40000 Zeichen lang; das Namensfeld fasst höchstens "
                                 "32767 Zeichen. Der Schatz wird nicht geladen, damit sein Name nicht unbemerkt "
                                 "gekürzt wird. Kürzen Sie den Namen in der Listendatei."));
        EXPECT_NE(shown.size(), pages::NameEdit::Capacity);
        // No treasure is in the editor, so no save can write a cut name back.
        EXPECT_TRUE(program.session().currentNugget().empty());
        EXPECT_EQ(platform::readFile(list), listBefore);
    }
}

} // namespace
