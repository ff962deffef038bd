#include "dialogs/FoSpawn.h"

namespace dialogs {

TSpawnForm::TSpawnForm(std::shared_ptr<SelectionContext> context)
    : UnitIndexForm(std::move(context), Kind::SpawnUnit, "TSpawnForm", caption(),
                    {"SpawnIndex", "SpawnUnitList", &model::EditionProfile::SpawnIndexPath, false,
                     "SpawnUnitList", TextBuilder::Spawn})
{
}

QString TSpawnForm::caption()
{
    return QStringLiteral("Einheiten erzeugen");
}

} // namespace dialogs
