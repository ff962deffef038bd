#include "model/ListAndTableUpdate.h"

#include "model/ModelError.h"
#include "model/StringId.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "xml/Query.h"

#include <stdexcept>

namespace model {

namespace {

Edition chosenEdition(const EditionProfile& profile)
{
    if (!profile.edition)
        throw std::invalid_argument("a list operation needs a chosen edition");
    return *profile.edition;
}

void setChildText(pugi::xml_node parent, const char* name, const std::string& text)
{
    pugi::xml_node child = parent.child(name);
    if (!child)
        child = parent.append_child(name);
    xml::setText(child, text);
}

} // namespace

ListAndTableUpdate::ListAndTableUpdate(const EditionProfile& profile, std::filesystem::path listFile,
                                       KeptStringTable* kept)
    : profile_(profile), listFile_(std::move(listFile)), kept_(kept),
      list_(NuggetListDocument::load(listFile_, chosenEdition(profile)))
{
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
    const StringPair pair = table().AllocateNuggetStrings(rolloverText, applyText);
    setChildText(nugget, "rolloverstringid", StringId::format(pair.rolloverId));
    setChildText(nugget, "applystringid", StringId::format(pair.applyId));
    return pair;
}

void ListAndTableUpdate::commit()
{
    platform::FileCommit commit(profile_.CommitJournalPath);
    addTo(commit);
    try {
        commit.run();
    } catch (const std::exception& failure) {
        throw ModelError(failure.what());
    }
    committed();
}

// The table goes first: should the step be broken off and completed at the next start, the
// strings are there before any list names them.
void ListAndTableUpdate::addTo(platform::FileCommit& commit)
{
    writtenTable_.reset();
    if (table_ && table_->changed()) {
        writtenTable_ = table_->serialize();
        commit.replace(table_->file(), *writtenTable_, table_->originalBytes(),
                       "Die Stringtabelle des Spiels kann nicht geschrieben werden.");
    }
    switch (listAction_) {
    case ListAction::Write:
        commit.replace(listFile_, list_.serialize());
        break;
    case ListAction::WriteEmpty:
        commit.replace(listFile_, NuggetListDocument::EmptyDocumentText(list_.edition()));
        break;
    case ListAction::Delete:
        if (!platform::isRegularFile(listFile_))
            throw ModelError("Die Liste „" + listFile_.string() + "“ kann nicht gelöscht werden.");
        commit.remove(listFile_);
        break;
    }
}

void ListAndTableUpdate::committed()
{
    if (writtenTable_ && kept_) {
        kept_->keep(std::move(*table_), std::move(*writtenTable_));
        table_.reset();
    }
    writtenTable_.reset();
}

} // namespace model
