// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Memory the program frees is kept for its next use instead of going back to the system at once.
// Saving a treasure reads, copies and writes tables of megabytes; handing such blocks back and
// taking them anew makes the system clear and map every page again, which on some machines costs
// more than the copy itself. The memory kept is what the largest step needed, a few tens of
// megabytes. Called once at the start, before anything is allocated in bulk.
void keepFreedMemoryForReuse();

} // namespace platform
