// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MemoryReuse.h"

#include <malloc.h>

namespace platform {

namespace {

// Above the largest game file the program reads (see XmlDocument::MaximumSize): blocks of that
// size come from the reused heap, not from a mapping of their own.
constexpr int LargestReusedBlock = 64 * 1024 * 1024;
constexpr int KeptFreeMemory = 256 * 1024 * 1024;

} // namespace

void keepFreedMemoryForReuse()
{
    ::mallopt(M_MMAP_THRESHOLD, LargestReusedBlock);
    ::mallopt(M_TRIM_THRESHOLD, KeptFreeMemory);
}

} // namespace platform
