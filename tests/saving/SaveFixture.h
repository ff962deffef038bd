// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NuggetListDocument.h"
#include "model/StringTable.h"
#include "editing/NuggetLoader.h"
#include "editing/NuggetSaver.h"
#include "tests/saving/SaveMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace savingtest {

using editing::SaveOutcome;
using editing::SaveRequest;

// One edition's full list in a fresh machine: a treasure is loaded as the editor shows it, changed
// and saved; the files are read back afterwards.
class SaveFixture : public ::testing::Test {
protected:
    void open(model::Edition edition);

    // The request the editor would make for the treasure at that place of the list, loaded as it
    // stands, with texts and a sentence key of the test's own.
    editing::SaveRequest loadedRequest(std::size_t index) const;
    // Saves one request and commits it.
    editing::SaveOutcome save(const editing::SaveRequest& request);

    model::NuggetListDocument listDocument() const;
    model::StringTable stringTable() const;
    // The bytes of the three files a save may write.
    std::vector<std::string> fileBytes() const;

    SaveMachine machine;
    model::EditionProfile profile;
    std::filesystem::path list;
    std::vector<std::string> ids;
    QueuedRandom random;
    // The table the saves keep between them, as a session keeps it.
    model::KeptStringTable keptTable;
};

// The names of a nugget's element children, in order.
std::vector<std::string> childNames(pugi::xml_node nugget);
// The texts of a nugget's children of that name, in order.
std::vector<std::string> childTexts(pugi::xml_node nugget, const char* name);
// The last string id of a table's Language element.
long long lastStringId(const model::StringTable& table);

} // namespace savingtest
