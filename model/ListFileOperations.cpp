// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ListFileOperations.h"

#include "model/ListComposition.h"
#include "model/ListFiles.h"
#include "model/BroughtInList.h"
#include "model/NameCheck.h"
#include "model/NuggetListDocument.h"

#include <exception>

namespace model {

namespace {

using Kind = ListFileOutcome::Kind;

bool needsExistingList(ListFileAction action)
{
    return action == ListFileAction::Open || action == ListFileAction::Delete;
}

// Every failure becomes an outcome: the dialog's handlers let nothing escape.
template <class Operation> ListFileOutcome guarded(Operation&& operation)
{
    try {
        operation();
        return {};
    } catch (const std::exception& failure) {
        return ListFileOutcome::failed(failure.what());
    } catch (...) {
        return ListFileOutcome::failed("Unbekannter Fehler.");
    }
}

} // namespace

ListFileOperations::ListFileOperations(const EditionProfile& profile, EntryIdSource& ids)
    : profile_(profile), ids_(ids)
{
}

ListFileOutcome ListFileOperations::check(ListFileAction action, const std::string& listName) const
{
    if (listName.empty())
        return {Kind::NameMissing, {}};
    if (!IsAllowedName(listName))
        return {Kind::NameNotAllowed, {}};
    const bool exists = ListFiles::IsList(profile_.ListFile(listName));
    if (needsExistingList(action) && !exists)
        return {Kind::NoSuchList, {}};
    if (!needsExistingList(action) && exists)
        return {Kind::ListExists, "Die Liste »" + listName + "« gibt es schon."};
    return {};
}

ListFileOutcome ListFileOperations::open(const std::string& listName) const
{
    return check(ListFileAction::Open, listName);
}

ListFileOutcome ListFileOperations::create(const std::string& listName, ExistingListFile existing) const
{
    return writeNew(ListFileAction::New, listName, existing, [&](ExistingListFile replace) {
        NuggetListDocument::CreateEmptyListFile(profile_, listName, replace);
    });
}

ListFileOutcome ListFileOperations::import(const std::filesystem::path& file, const std::string& listName,
                                           ExistingListFile existing) const
{
    return writeNew(ListFileAction::Import, listName, existing, [&](ExistingListFile replace) {
        BroughtInList::Import(file, profile_, listName, ids_, replace);
    });
}

ListFileOutcome ListFileOperations::remove(const std::string& listName) const
{
    const ListFileOutcome checked = check(ListFileAction::Delete, listName);
    if (!checked.done())
        return checked;
    return guarded([&] { ListComposition::DeleteListFile(profile_, listName); });
}

template <class Write>
ListFileOutcome ListFileOperations::writeNew(ListFileAction action, const std::string& listName,
                                             ExistingListFile existing, Write&& write) const
{
    const ListFileOutcome checked = check(action, listName);
    const bool replaces = checked.kind == Kind::ListExists && existing == ExistingListFile::Replace;
    if (!checked.done() && !replaces)
        return checked;
    return guarded([&] { write(replaces ? ExistingListFile::Replace : ExistingListFile::Keep); });
}

} // namespace model
