#include "model/ListAndTableUpdate.h"

#include "model/KeptStringTable.h"
#include "model/ModelError.h"

#include <stdexcept>

namespace model {

namespace {

Edition chosenEdition(const EditionProfile& profile)
{
    if (!profile.edition)
        throw std::invalid_argument("a list operation needs a chosen edition");
    return *profile.edition;
}

} // namespace

ListAndTableUpdate::ListAndTableUpdate(const EditionProfile& profile, std::filesystem::path listFile,
                                       FileActions actions)
    : profile_(profile), listFile_(std::move(listFile)), actions_(std::move(actions)),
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

void ListAndTableUpdate::commit()
{
    const bool writeTable = table_ && table_->changed();
    std::string tableBytes;
    if (writeTable) {
        try {
            tableBytes = table_->serialize();
            actions_.write(table_->file(), tableBytes);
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
        KeptStringTable::keep(std::move(*table_), std::move(tableBytes));
        table_.reset();
    }
}

void ListAndTableUpdate::applyListAction()
{
    switch (listAction_) {
    case ListAction::Write:
        actions_.write(listFile_, list_.serialize());
        break;
    case ListAction::WriteEmpty:
        actions_.write(listFile_, NuggetListDocument::EmptyDocumentText(list_.edition()));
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
