// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KeptListDocument.h"

#include "model/NuggetListDocument.h"
#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/TempDir.h"
#include "xml/Query.h"

#include <gtest/gtest.h>

namespace {

using model::Edition;
using model::KeptListDocument;
using model::NuggetListDocument;

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::invalid_argument("not found: " + from);
    return text.replace(at, from.size(), to);
}

const std::vector<modelcore::FixtureNugget> kNuggets = {{"17480", "Erster", "29435", "29436", "11"},
                                                        {"17481", "Zweiter", "29437", "29438", "12"},
                                                        {"17482", "Dritter", "29439", "29440", "13"}};

// A list kept by a session: read once while its file stays as read or written, taken for a save
// and kept with the bytes written; each save of the same document splices its change into what
// the saves before wrote.
TEST(KeptListDocument, SavesOfTheKeptListAddUpAndAChangedFileIsReadAnew)
{
    testsupport::TempDir temp;
    const auto file = temp / "Liste.xml";
    const std::string original = modelcore::listXml(Edition::AD, kNuggets);
    modelcore::writeBytes(file, original);
    KeptListDocument keeper;

    const NuggetListDocument* first = &keeper.read(file, Edition::AD);
    EXPECT_EQ(&keeper.read(file, Edition::AD), first) << "the file is as read: not parsed again";

    std::string expected = original;
    for (const auto& [id, name] : {std::pair{"12", "Zweiter"}, std::pair{"11", "Erster"}}) {
        SCOPED_TRACE(id);
        NuggetListDocument list = keeper.take(file, Edition::AD);
        xml::setText(list.findByEntryId(id).child("name"), std::string(name) + " neu");
        std::string bytes = list.serialize();
        expected = replaced(expected, std::string(">") + name + "<", std::string(">") + name + " neu<");
        EXPECT_EQ(bytes, expected);
        modelcore::writeBytes(file, bytes);
        keeper.keep(file, std::move(list), std::move(bytes));
        EXPECT_EQ(xml::childText(keeper.read(file, Edition::AD).findByEntryId(id), "name"),
                  std::string(name) + " neu");
    }

    NuggetListDocument list = keeper.take(file, Edition::AD);
    list.remove(list.findByEntryId("13"));
    const std::string bytes = list.serialize();
    keeper.keep(file, std::move(list), bytes);
    modelcore::writeBytes(file, bytes);
    EXPECT_EQ(keeper.read(file, Edition::AD).listRows().size(), 2u);
    EXPECT_EQ(bytes.find("Dritter"), std::string::npos);
    EXPECT_NE(bytes.find(">Zweiter neu<"), std::string::npos);

    // Another program writes the file: it is read anew.
    modelcore::writeBytes(file, replaced(bytes, ">Erster neu<", ">Von Hand<"));
    EXPECT_EQ(xml::childText(keeper.read(file, Edition::AD).findByEntryId("11"), "name"), "Von Hand");
    // So is a list of another file.
    const auto other = temp / "Andere.xml";
    modelcore::writeBytes(other, original);
    EXPECT_EQ(xml::childText(keeper.read(other, Edition::AD).findByEntryId("11"), "name"), "Erster");
}

} // namespace
