// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PreparedStringTable.h"

#include "platform/Files.h"
#include "xml/Query.h"
#include "xml/SplicedDocument.h"

#include <string_view>
#include <utility>

namespace {

const char* const kNoInformation = "Keine Information verfügbar!";

} // namespace

// A read failure is stored in failure rather than thrown, so the caller always gets a table with
// file and backup set, and prepare() later leaves such a table untouched.
PreparedStringTable PreparedStringTable::read(std::filesystem::path file, std::filesystem::path backup)
{
    PreparedStringTable table;
    table.file = std::move(file);
    table.backup = std::move(backup);
    try {
        table.bytes = platform::readFile(table.file);
    } catch (const std::exception&) {
        table.failure = std::current_exception();
    }
    return table;
}

void PreparedStringTable::prepare()
{
    // A table whose read already failed keeps its stored exception for the writer; there are no
    // bytes worth parsing.
    if (failure)
        return;
    try {
        xml::SplicedDocument document = xml::SplicedDocument::parse(bytes, file.string());
        pugi::xml_node noInfo = xml::selectFirst(document.root(), "//String[@_locID=$id]", {{"id", "38180"}});
        hasNoInformationString = bool(noInfo);
        // changed is set only when the string exists with different text; when it is absent or
        // already matches, changed stays empty and nothing needs writing.
        if (noInfo && std::string_view(noInfo.text().get()) != kNoInformation) {
            document.setText(noInfo, kNoInformation);
            changed = document.serialize();
        }
    } catch (const std::exception&) {
        // Parse and query errors are stored the same way as read errors.
        failure = std::current_exception();
    }
}
