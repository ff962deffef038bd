// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CommitRun.h"

#include "model/ListChangedOnDisk.h"
#include "platform/FileCommit.h"

namespace model {

void runCommit(platform::FileCommit& commit, const std::filesystem::path& listFile)
{
    try {
        commit.run();
    } catch (const platform::CommitError& error) {
        // Only a refusal of this very list file for that reason becomes ListChangedOnDisk; other
        // refusals and failures become ModelError.
        if (error.refusedFor(listFile, platform::FileRefusal::Reason::ChangedByOtherProgram))
            throw ListChangedOnDisk(error.what(), listFile);
        throw ModelError(error.what());
    } catch (const std::logic_error&) {
        throw;
    } catch (const std::exception& error) {
        throw ModelError(error.what());
    }
}

} // namespace model
