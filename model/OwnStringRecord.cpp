// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/OwnStringRecord.h"

#include "model/ListFiles.h"
#include "model/ModelError.h"
#include "model/StringId.h"
#include "model/WorkFolderPaths.h"
#include "platform/FileCommit.h"
#include "platform/FileError.h"
#include "platform/Files.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <system_error>

namespace model {

namespace {

// Holds, for each string table key, a map from treasure key to string pair, and keeps it in an XML
// file. load parses that file strictly and turns every malformed piece into the same error. The
// mutators set `changed_`, and addTo then hands the serialized text to a FileCommit: as a
// replacement checked against the bytes read, or as a new file when none existed. Once that commit
// has run, wasWritten makes the current text the new baseline. The expected order is load, change,
// addTo, run the commit, then wasWritten.
constexpr const char* RootName = "ownstrings";
// load refuses a file with any other version attribute.
constexpr const char* Version = "1";

// The message names the file and the reason, and asks the player to delete the file so the texts
// are gathered again.
ModelError broken(const std::filesystem::path& file, const std::string& why)
{
    return ModelError("Die Liste der eigenen Texte »" + file.string() + "« ist beschädigt (" + why +
                      "). Trovalis ändert darum keinen Text des Spiels. Löschen Sie die Datei; beim "
                      "nächsten Start erfasst Trovalis die Texte Ihrer Listen neu.");
}

// A missing attribute reads as an empty value. That value, an unparsable one, zero or a negative
// id all throw.
long long idOf(pugi::xml_node pair, const char* name, const std::filesystem::path& file)
{
    const std::optional<long long> id = StringId::parse(pair.attribute(name).value());
    if (!id || *id <= 0)
        throw broken(file, std::string("Kennung »") + pair.attribute(name).value() + "«");
    return *id;
}

} // namespace

std::filesystem::path OwnStringRecord::PathIn(const std::filesystem::path& workFolder)
{
    return WorkFolderPaths(workFolder).programFolder() / FileName;
}

std::string OwnStringRecord::TableKey(const std::filesystem::path& stringTable)
{
    std::error_code error;
    // Resolves `.` and `..` and links of the existing part of the path. If that fails, the key is
    // the absolute, lexically normalised path. For example, `data/../data/strings.xml` and
    // `data/strings.xml` give one key.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(stringTable, error);
    if (error)
        canonical = std::filesystem::absolute(stringTable, error).lexically_normal();
    return canonical.string();
}

std::string OwnStringRecord::ListKey(const std::string& editionCode, const std::filesystem::path& listFile)
{
    return editionCode + "/" + ListFiles::NameOf(listFile);
}

OwnStringRecord OwnStringRecord::load(const std::filesystem::path& file)
{
    OwnStringRecord record;
    record.file_ = file;
    // No file: the record keeps the path but no bytes, so addTo creates the file.
    if (!platform::pathExists(file))
        return record;
    std::string bytes;
    try {
        bytes = platform::readFile(file);
    } catch (const platform::FileError& failure) {
        throw ModelError("Die Liste der eigenen Texte kann nicht gelesen werden. " + std::string(failure.what()));
    }
    pugi::xml_document document;
    // Decoded as UTF-8 whatever the file declares.
    if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
        throw broken(file, "kein XML");
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != RootName || std::string_view(root.attribute("version").value()) != Version)
        throw broken(file, "unbekannte Form");
    for (pugi::xml_node table : root.children("table")) {
        // `operator[]` names the table even when it holds no pair, which keeps the "looked at"
        // mark of an empty table.
        Pairs& pairs = record.tables_[table.attribute("file").value()];
        for (pugi::xml_node pair : table.children("pair")) {
            const TreasureKey treasure{pair.attribute("list").value(), pair.attribute("entry").value()};
            if (treasure.list.empty() || treasure.entryId.empty())
                throw broken(file, "ein Eintrag ohne Liste oder Schatz");
            // A treasure listed twice in one table keeps the later pair.
            pairs[treasure] = {idOf(pair, "rollover", file), idOf(pair, "apply", file)};
        }
    }
    // Only a fully valid file becomes the baseline for addTo.
    record.bytesAsRead_ = std::move(bytes);
    return record;
}

void OwnStringRecord::noteTable(const std::string& table)
{
    // Only a new table counts as a change; an existing table keeps its pairs.
    if (tables_.try_emplace(table).second)
        changed_ = true;
}

std::optional<StringPair> OwnStringRecord::pairOf(const std::string& table, const TreasureKey& treasure) const
{
    const auto pairs = tables_.find(table);
    if (pairs == tables_.end())
        return std::nullopt;
    const auto found = pairs->second.find(treasure);
    if (found == pairs->second.end())
        return std::nullopt;
    return found->second;
}

bool OwnStringRecord::owns(const std::string& table, const TreasureKey& treasure, StringPair pair) const
{
    // A treasure without a pair gives nullopt, which never equals a pair; both ids must match.
    return pairOf(table, treasure) == pair;
}

std::vector<std::pair<TreasureKey, StringPair>> OwnStringRecord::pairsOfList(const std::string& table,
                                                                             const std::string& list) const
{
    std::vector<std::pair<TreasureKey, StringPair>> result;
    // Any of the list's keys sorts at or after `{list, ""}`, so the loop starts at the list's
    // first treasure and stops at the first key of another list.
    const auto pairs = tables_.find(table);
    if (pairs == tables_.end())
        return result;
    // Sorted by list first: the list's treasures stand together.
    for (auto it = pairs->second.lower_bound({list, {}}); it != pairs->second.end() && it->first.list == list; ++it)
        result.emplace_back(it->first, it->second);
    return result;
}

long long OwnStringRecord::highestId(const std::string& table) const
{
    long long highest = 0;
    const auto pairs = tables_.find(table);
    if (pairs == tables_.end())
        return highest;
    // For the pairs 1500/1501 and 1600/1601 the result is 1601.
    for (const auto& [treasure, pair] : pairs->second)
        highest = std::max({highest, pair.rolloverId, pair.applyId});
    return highest;
}

void OwnStringRecord::add(const std::string& table, const TreasureKey& treasure, StringPair pair)
{
    // Also names the table when it was new.
    tables_[table][treasure] = pair;
    changed_ = true;
}

void OwnStringRecord::forget(const std::string& table, const TreasureKey& treasure)
{
    const auto pairs = tables_.find(table);
    // The table stays named even when its last pair goes.
    if (pairs != tables_.end() && pairs->second.erase(treasure) != 0)
        changed_ = true;
}

std::string OwnStringRecord::serialize() const
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    pugi::xml_node root = document.append_child(RootName);
    root.append_attribute("version").set_value(Version);
    // `std::map` iterates in key order, so equal records give equal bytes; wasWritten's baseline
    // depends on this.
    for (const auto& [file, pairs] : tables_) {
        pugi::xml_node table = root.append_child("table");
        table.append_attribute("file").set_value(file.c_str());
        for (const auto& [treasure, ids] : pairs) {
            pugi::xml_node pair = table.append_child("pair");
            pair.append_attribute("list").set_value(treasure.list.c_str());
            pair.append_attribute("entry").set_value(treasure.entryId.c_str());
            pair.append_attribute("rollover").set_value(StringId::format(ids.rolloverId).c_str());
            pair.append_attribute("apply").set_value(StringId::format(ids.applyId).c_str());
        }
    }
    std::ostringstream out;
    document.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

bool OwnStringRecord::addTo(platform::FileCommit& commit) const
{
    // A default-constructed record has no file and is never written.
    if (!changed_ || file_.empty())
        return false;
    if (bytesAsRead_)
        commit.replace(file_, serialize(), std::string_view(*bytesAsRead_),
                       "Die Liste der eigenen Texte kann nicht geschrieben werden.");
    else
        commit.create(file_, serialize());
    return true;
}

void OwnStringRecord::wasWritten()
{
    // The next addTo then checks the file against what this commit wrote. Calling this before the
    // commit has run would make that check compare against bytes the file does not hold.
    bytesAsRead_ = serialize();
    changed_ = false;
}

} // namespace model
