// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListAndTableUpdate.h"

#include "model/CommitRun.h"
#include "model/ModelError.h"
#include "model/RunningGame.h"
#include "model/StringId.h"
#include "platform/FileCommit.h"
#include "platform/FileError.h"
#include "platform/Files.h"
#include "xml/Query.h"

#include <chrono>
#include <stdexcept>

namespace model {

namespace {

Edition chosenEdition(const EditionProfile& profile)
{
    if (!profile.edition)
        throw std::invalid_argument("a list operation needs a chosen edition");
    return *profile.edition;
}

// Long enough for an install of another process to end.
constexpr std::chrono::seconds LockPatience{30};

void setChildText(pugi::xml_node parent, const char* name, const std::string& text)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        child = parent.append_child(name);
    xml::setText(child, text);
}

// What the messages call a new document: where its bytes came from, else the list file.
std::string shownName(const std::string& sourceName, const std::filesystem::path& listFile)
{
    return sourceName.empty() ? listFile.string() : sourceName;
}

} // namespace

std::optional<platform::GameLock> ListAndTableUpdate::lockGame(const EditionProfile& profile)
{
    if (profile.WorkFolder.empty())
        return std::nullopt;
    try {
        return platform::GameLock::acquireOrThrow(profile.WorkFolder, LockPatience);
    } catch (const std::exception& failure) {
        throw ModelError(failure.what());
    }
}

ListAndTableUpdate::ListAndTableUpdate(const EditionProfile& profile, std::filesystem::path listFile,
                                       KeptStringTable* kept, KeptListDocument* keptList)
    : lock_(lockGame(profile)), profile_(profile), listFile_(std::move(listFile)), kept_(kept), keptList_(keptList),
      list_(keptList ? keptList->take(listFile_, chosenEdition(profile))
                     : NuggetListDocument::load(listFile_, chosenEdition(profile))),
      tableKey_(OwnStringRecord::TableKey(profile.StringTablePath)),
      listKey_(OwnStringRecord::ListKey(profile.EditionCode, listFile_))
{
    // A list the keeper handed over is spliced into what it last read or wrote; the file must
    // still hold that when the commit writes it.
    const std::optional<std::string_view> keptBytes = keptList ? keptList->bytesOf(listFile_) : std::nullopt;
    listAsRead_ = keptBytes ? *keptBytes : std::string_view(list_.bytesRead());
}

ListAndTableUpdate::ListAndTableUpdate(const EditionProfile& profile, std::filesystem::path listFile,
                                       NewDocument replacement)
    : lock_(lockGame(profile)), profile_(profile), listFile_(std::move(listFile)), kept_(nullptr),
      keptList_(nullptr),
      list_(NuggetListDocument::parse(replacement.bytes, chosenEdition(profile),
                                      shownName(replacement.sourceName, listFile_))),
      tableKey_(OwnStringRecord::TableKey(profile.StringTablePath)),
      listKey_(OwnStringRecord::ListKey(profile.EditionCode, listFile_))
{
    if (replacement.existing == ExistingListFile::Replace && platform::pathExists(listFile_)) {
        try {
            replacedBytes_ = platform::readFile(listFile_);
        } catch (const platform::FileError& failure) {
            throw ModelError(failure.what());
        }
        listAsRead_ = *replacedBytes_;
    } else {
        listAsRead_.reset();
    }
}

OwnStringRecord& ListAndTableUpdate::record()
{
    if (!record_)
        record_ = profile_.WorkFolder.empty() ? OwnStringRecord()
                                              : OwnStringRecord::load(OwnStringRecord::PathIn(profile_.WorkFolder));
    return *record_;
}

TreasureKey ListAndTableUpdate::treasureKey(pugi::xml_node nugget) const
{
    TreasureKey key{listKey_, NuggetListDocument::EntryIdOf(nugget)};
    if (key.entryId.empty())
        throw ModelError("Ein Schatz der Liste »" + listFile_.string() +
                         "« hat keine Kennung (id); seine Texte können nicht zugeordnet werden.");
    return key;
}

std::optional<StringPair> ListAndTableUpdate::ownPair(pugi::xml_node nugget)
{
    const std::optional<long long> rollover = StringId::parse(xml::childText(nugget, "rolloverstringid"));
    const std::optional<long long> apply = StringId::parse(xml::childText(nugget, "applystringid"));
    const std::string entryId = NuggetListDocument::EntryIdOf(nugget);
    if (!rollover || !apply || entryId.empty())
        return std::nullopt;
    const StringPair pair{*rollover, *apply};
    if (!record().owns(tableKey_, {listKey_, entryId}, pair))
        return std::nullopt;
    return pair;
}

void ListAndTableUpdate::freePair(const TreasureKey& treasure, StringPair pair)
{
    table().RemoveOwnPair(pair, installedStrings());
    record().forget(tableKey_, treasure);
}

void ListAndTableUpdate::freeNuggetStrings(pugi::xml_node nugget)
{
    if (const std::optional<StringPair> pair = ownPair(nugget))
        freePair(treasureKey(nugget), *pair);
}

void ListAndTableUpdate::freeListStrings()
{
    for (const auto& [treasure, pair] : record().pairsOfList(tableKey_, listKey_))
        freePair(treasure, pair);
}

StringTable& ListAndTableUpdate::table()
{
    if (!table_) {
        std::optional<StringTable> taken;
        if (kept_)
            taken = kept_->take(profile_.StringTablePath, list_.edition());
        if (taken)
            table_.emplace(std::move(*taken));
        else
            table_.emplace(StringTable::load(profile_.StringTablePath, list_.edition()));
    }
    return *table_;
}

const InstalledStrings& ListAndTableUpdate::installedStrings()
{
    if (!installed_)
        installed_ = InstalledStrings::read(profile_.InstalledListPath);
    return *installed_;
}

StringPair ListAndTableUpdate::allocateNuggetStrings(pugi::xml_node nugget, std::string_view rolloverText,
                                                     std::string_view applyText)
{
    const TreasureKey treasure = treasureKey(nugget);
    if (const std::optional<StringPair> earlier = record().pairOf(tableKey_, treasure))
        freePair(treasure, *earlier);
    table().handOutIdsAbove(record().highestId(tableKey_));
    const StringPair pair = table().AllocateNuggetStrings(rolloverText, applyText);
    setChildText(nugget, "rolloverstringid", StringId::format(pair.rolloverId));
    setChildText(nugget, "applystringid", StringId::format(pair.applyId));
    record().add(tableKey_, treasure, pair);
    return pair;
}

void ListAndTableUpdate::prepare()
{
    try {
        if (!tableBytes_ && table_ && table_->changed())
            tableBytes_ = table_->serialize();
        if (!listBytes_ && listAction_ == ListAction::Write)
            listBytes_ = list_.serialize();
        if (!listBytes_ && listAction_ == ListAction::WriteEmpty)
            listBytes_ = NuggetListDocument::EmptyDocumentText(list_.edition());
    } catch (const std::exception& failure) {
        throw ModelError("Die Änderungen können nicht gespeichert werden; nichts wurde geändert. " +
                         std::string(failure.what()));
    }
}

void ListAndTableUpdate::commit()
{
    platform::FileCommit commit(profile_.CommitJournalPath);
    addTo(commit);
    runCommit(commit, listFile_);
    committed(commit);
}

// The table goes first: should the step be broken off and completed at the next start, the
// strings are there before any list names them. The record goes with them: a table whose pair is
// not recorded would keep that pair for good, a record without the table would claim strings
// that are not there. The commit checks every file before it writes.
void ListAndTableUpdate::addTo(platform::FileCommit& commit)
{
    prepare();
    if (tableBytes_) {
        refuseWhileGameRuns(profile_.isProcessRunning);
        commit.replace(table_->file(), std::move(*tableBytes_), table_->originalBytes(),
                       "Die Stringtabelle des Spiels kann nicht geschrieben werden.");
        tableBytes_.reset();
        tableInCommit_ = true;
    }
    recordInCommit_ = record_ && record_->addTo(commit);
    switch (listAction_) {
    case ListAction::Write:
    case ListAction::WriteEmpty:
        if (listAsRead_)
            commit.replace(listFile_, std::move(*listBytes_), *listAsRead_);
        else
            commit.create(listFile_, std::move(*listBytes_));
        listBytes_.reset();
        break;
    case ListAction::Delete:
        if (!platform::isRegularFile(listFile_))
            throw ModelError("Die Liste »" + listFile_.string() + "« kann nicht gelöscht werden.");
        commit.remove(listFile_, listAsRead_);
        break;
    }
}

// The table and the list written are kept with the bytes the commit wrote, taken back instead of
// copied.
void ListAndTableUpdate::committed(platform::FileCommit& commit)
{
    if (keptList_ && listAction_ == ListAction::Write)
        keptList_->keep(listFile_, std::move(list_), commit.takeWritten(listFile_));
    if (tableInCommit_ && kept_) {
        std::string written = commit.takeWritten(table_->file());
        kept_->keep(std::move(*table_), std::move(written));
        table_.reset();
    }
    tableInCommit_ = false;
    if (recordInCommit_)
        record_->wasWritten();
    recordInCommit_ = false;
}

} // namespace model
