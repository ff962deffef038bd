// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace model {

// What the file operations dialog does with a list name: show a list, write a new empty one,
// bring a file in as a list, or delete a list.
enum class ListFileAction { Open, New, Import, Delete };

} // namespace model
