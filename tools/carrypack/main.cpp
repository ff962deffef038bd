// SPDX-License-Identifier: GPL-3.0-or-later
// trovalis_carrypack <archive.zip> <folder>: packs the folder's files into the archive, the same
// bytes for the same files on every build.

#include "ArchivePacker.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: trovalis_carrypack <archive.zip> <folder>\n";
        return 2;
    }
    ArchivePacker packer(argv[2]);
    if (!packer.write(argv[1])) {
        std::cerr << "trovalis_carrypack: " << packer.error() << "\n";
        return 1;
    }
    return 0;
}
