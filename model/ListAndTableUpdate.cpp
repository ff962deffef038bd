#include "model/ListAndTableUpdate.h"

#include "model/KeptStringTable.h"
#include "model/ModelError.h"
#include "platform/Files.h"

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
                                       FileActions actions)
    : lock_(lockGame(profile)), profile_(profile), listFile_(std::move(listFile)), actions_(std::move(actions)),
      list_(NuggetListDocument::load(listFile_, chosenEdition(profile)))
{
}

StringTable& ListAndTableUpdate::table()
{
    if (!table_) {
        if (std::optional<StringTable> kept = KeptStringTable::take(profile_.StringTablePath, list_.edition()))
            table_.emplace(std::move(*kept));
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

void ListAndTableUpdate::prepare()
{
    try {
        // A file that may not be replaced (a link, read-only) stops the save before the first write.
        if (table_ && table_->changed())
            platform::ensureReplaceable(table_->file());
        if (listAction_ != ListAction::Delete || platform::pathExists(listFile_))
            platform::ensureReplaceable(listFile_);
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
    prepare();
    const bool writeTable = tableBytes_.has_value();
    if (writeTable) {
        try {
            actions_.write(table_->file(), *tableBytes_);
        } catch (const std::exception& failure) {
            throw ModelError(
                "Die Stringtabelle des Spiels kann nicht geschrieben werden; nichts wurde geändert. " +
                std::string(failure.what()));
        }
    }
    try {
        applyListAction();
    } catch (const std::exception& failure) {
        if (writeTable)
            restoreTable(failure.what());
        throw ModelError(failure.what());
    }
    if (writeTable) {
        KeptStringTable::keep(std::move(*table_), std::move(*tableBytes_));
        table_.reset();
        tableBytes_.reset();
    }
    listBytes_.reset();
}

void ListAndTableUpdate::applyListAction()
{
    switch (listAction_) {
    case ListAction::Write:
    case ListAction::WriteEmpty:
        actions_.write(listFile_, *listBytes_);
        break;
    case ListAction::Delete:
        if (!actions_.remove(listFile_))
            throw ModelError("Die Liste „" + listFile_.string() + "“ kann nicht gelöscht werden.");
        break;
    }
}

void ListAndTableUpdate::restoreTable(const std::string& failure)
{
    try {
        actions_.write(table_->file(), table_->originalBytes());
    } catch (const std::exception& restoreFailure) {
        throw ModelError(
            failure + " Die bereits geänderte Stringtabelle des Spiels konnte nicht zurückgesetzt werden. " +
            restoreFailure.what());
    }
}

} // namespace model
