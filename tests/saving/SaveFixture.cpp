// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/saving/SaveFixture.h"

#include "xml/Query.h"

namespace savingtest {

// Must run before loadedRequest, save or the file readers, which all use the profile and list it
// sets. Each call builds a fresh full list under the same name and reads its entry ids in list
// order.
void SaveFixture::open(model::Edition edition)
{
    profile = machine.profile(edition);
    list = machine.createFullList(edition, "Meine Schaetze");
    ids = SaveMachine::entryIds(profile, list);
}

// Reads the list's rows fresh from disk; rows.at throws std::out_of_range past the end, and a
// treasure the loader cannot read throws runtime_error. The loaded values are kept except the two
// texts, which are built from the row's name: a row named "Blueberries" gives the rollover "Ein
// Schatz für Blueberries".
editing::SaveRequest SaveFixture::loadedRequest(std::size_t index) const
{
    const std::vector<model::NuggetRow> rows = listDocument().listRows();
    const model::NuggetRow& row = rows.at(index);
    const model::NuggetRow& gridRow = row;
    const std::optional<editing::LoadedNugget> loaded =
        editing::NuggetLoader(profile).readNugget(list, gridRow, {});
    if (!loaded)
        throw std::runtime_error("treasure " + row.key + " not loaded");
    editing::SaveRequest request{row.key, row.type, loaded->values, "B"};
    request.values.rolloverText = "Ein Schatz für " + row.name;
    request.values.applyText = "[Spieler] hat " + row.name + " gefunden";
    return request;
}

// A new saver per call, but random and keptTable are the fixture's, so queued draws and kept
// strings carry from one save to the next. The saver is committed whatever the outcome says.
editing::SaveOutcome SaveFixture::save(const editing::SaveRequest& request)
{
    editing::NuggetSaver saver(profile, list, random, &keptTable);
    const editing::SaveOutcome outcome = saver.SaveEditedNugget(request);
    saver.commit();
    return outcome;
}

model::NuggetListDocument SaveFixture::listDocument() const
{
    return model::NuggetListDocument::load(list, *profile.edition);
}

model::StringTable SaveFixture::stringTable() const
{
    return model::StringTable::load(profile.StringTablePath, *profile.edition);
}

// Two entries always (list, string table), a third only when the profile names a tech tree.
std::vector<std::string> SaveFixture::fileBytes() const
{
    std::vector<std::string> bytes{readBytes(list), readBytes(profile.StringTablePath)};
    if (!profile.TechTreePath.empty())
        bytes.push_back(readBytes(profile.TechTreePath));
    return bytes;
}

// Text, comment and other non-element children are skipped.
std::vector<std::string> childNames(pugi::xml_node nugget)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : nugget.children())
        if (child.type() == pugi::node_element)
            names.push_back(child.name());
    return names;
}

std::vector<std::string> childTexts(pugi::xml_node nugget, const char* name)
{
    std::vector<std::string> texts;
    for (pugi::xml_node child : nugget.children(name))
        texts.push_back(child.child_value());
    return texts;
}

long long lastStringId(const model::StringTable& table)
{
    // The tables come in several encodings: read through the XML layer.
    const xml::XmlDocument document = xml::XmlDocument::load(table.file(), xml::Layout::Compact);
    // Reads the table's file from disk, not the in-memory table, so unsaved changes are not seen.
    // The first attribute of the Language element's last child is parsed with std::stoll, which
    // throws if it is not a number.
    return std::stoll(xml::attributeText(document.root().child("Language").last_child(), 0));
}

} // namespace savingtest
