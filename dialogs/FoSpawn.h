#pragma once

#include "dialogs/UnitIndexForm.h"

namespace dialogs {

// "Einheiten erzeugen": a unit that a SpawnUnit treasure creates, by category, appended to the
// editor's SpawnUnitList; the SpawnUnit texts are composed again. The units of a category follow
// the Units file's order.
class TSpawnForm : public UnitIndexForm {
    Q_OBJECT
public:
    explicit TSpawnForm(std::shared_ptr<SelectionContext> context);
    static QString caption();
};

} // namespace dialogs
