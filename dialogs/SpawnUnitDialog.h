// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/UnitIndexDialog.h"

namespace dialogs {

// "Einheiten erzeugen": a unit that a SpawnUnit treasure creates, by category, appended to the
// editor's SpawnUnitList; the SpawnUnit texts are composed again. The units of a category follow
// the Units file's order.
class SpawnUnitDialog : public UnitIndexDialog {
    Q_OBJECT
public:
    explicit SpawnUnitDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();
};

} // namespace dialogs
