// SPDX-License-Identifier: GPL-3.0-or-later
#include "CarriedPictures.h"

#include "CatalogueScan.h"
#include "EditionPainter.h"
#include "MapPainter.h"
#include "ModelPainter.h"
#include "PictureFiles.h"
#include "PortraitPainter.h"
#include "WaterScenePainter.h"

#include <QHash>
#include <QSize>

#include <array>

namespace {

using Edition = EditionPainter::Edition;
// The three editions, in the order their bitmaps are written.
constexpr std::array editions = {Edition::Classic, Edition::WarChiefs, Edition::AsianDynasties};

// Looks the name up in lower case; a hit gives the stored spelling, otherwise the name comes back
// as given. Example: "NUGGETABANDONEDCABIN" gives "NuggetAbandonedcabin".
QString renamed(const QString& name, const QHash<QString, QString>& spellings)
{
    const auto found = spellings.constFind(name.toLower());
    return found == spellings.constEnd() ? name : found.value();
}

} // namespace

CarriedPictures::CarriedPictures(const TextPainter& text, const CatalogueScan& catalogues)
    : text_(text)
    , catalogues_(catalogues)
{
}

QString CarriedPictures::bitmapFileName(const QString& model)
{
    // Keys must be all lower case, since renamed looks them up lowercased.
    static const QHash<QString, QString> spellings = {
        {"nuggetwolftreebent", "NuggetWolfTreebent"},
        {"nuggetabandonedcabin", "NuggetAbandonedcabin"},
        {"ypnuggetdroppedwoodasian", "ypNuggetDroppedwoodAsian"},
        {"ypnuggettreasureshipwreck", "ypNuggetTreasureShipWreck"},
    };
    return renamed(model, spellings) + ".bmp";
}

QString CarriedPictures::portraitFileName(const QString& referenced)
{
    static const QHash<QString, QString> spellings = {{"cointech.jpg", "CoinTech.jpg"}};
    return renamed(referenced, spellings);
}

const QStringList& CarriedPictures::fixedPortraits()
{
    static const QStringList names = {
        "generate_food_portrait.jpg", "generate_wood_portrait.jpg", "generate_coin_portrait.jpg",
        "generate_fame_portrait.jpg", "generate_trade_portrait.jpg", "stables_portrait.jpg",
        "barracks_portraits.jpg", "artillery_depot_portrait.jpg", "villager_portrait.jpg",
        "explorer_portrait.jpg",
    };
    return names;
}

// Each save's result is folded in with &=, which does not short-circuit: after a failure the
// remaining files are still attempted, and the call returns -1.
int CarriedPictures::writeBitmaps(const QString& folder) const
{
    PictureFiles files(folder);
    bool written = true;
    const EditionPainter editionPainter(text_);
    // Four files per edition: the artwork at three sizes and the logo.
    for (const Edition edition : editions) {
        const QString code = EditionPainter::code(edition);
        written &= files.save(editionPainter.artwork(edition, QSize(160, 325)), "Back_" + code + ".bmp");
        written &= files.save(editionPainter.artwork(edition, QSize(96, 195)), "Back_" + code + "_96.bmp");
        written &= files.save(editionPainter.artwork(edition, QSize(128, 260)), "Back_" + code + "_128.bmp");
        written &= files.save(editionPainter.logo(edition), "AOE3" + code + ".bmp");
    }

    const ModelPainter models(text_);
    const WaterScenePainter water(text_);
    written &= files.save(models.background(), "Back.bmp");
    written &= files.save(models.model("Nugget"), "Nugget.bmp");
    written &= files.save(models.emptyPreview(), "NoNugget.bmp");
    // A model whose bitmap name the files already hold is skipped, so it is not painted twice.
    for (const QString& model : catalogues_.treasureModels()) {
        const QString fileName = bitmapFileName(model);
        if (files.has(fileName))
            continue;
        // Water models get a scene; every other model is painted as a model.
        written &= files.save(WaterScenePainter::isWaterModel(model) ? water.scene(model)
                                                                    : models.model(model),
                              fileName);
    }

    const MapPainter maps(text_);
    for (const MapPainter::Map& map : MapPainter::maps())
        written &= files.save(maps.thumbnail(map), MapPainter::fileName(map));
    return written ? files.count() : -1;
}

int CarriedPictures::writePortraits(const QString& folder) const
{
    PictureFiles files(folder);
    const PortraitPainter painter(text_);
    bool written = true;
    // Fixed portraits come first, then the catalogue's; a name in both is written once, under the
    // spelling portraitFileName gives it.
    for (const QString& name : fixedPortraits() + catalogues_.portraits()) {
        const QString fileName = portraitFileName(name);
        if (!files.has(fileName))
            written &= files.save(painter.portrait(fileName), fileName);
    }
    return written ? files.count() : -1;
}

int CarriedPictures::writeAppPictures(const QString& folder) const
{
    PictureFiles files(folder);
    const EditionPainter painter(text_);
    bool written = files.save(painter.splash(), "splash.png");
    // The start view's three artworks differ slightly in height, as their places there do.
    written &= files.save(painter.artwork(Edition::Classic, QSize(160, 325)), "artwork_CL.png");
    written &= files.save(painter.artwork(Edition::WarChiefs, QSize(160, 323)), "artwork_WC.png");
    written &= files.save(painter.artwork(Edition::AsianDynasties, QSize(160, 324)), "artwork_AD.png");
    written &= files.save(painter.windowIcon(), "icon.png");
    return written ? files.count() : -1;
}

// One icon per requested size.
int CarriedPictures::writeIcons(const QString& folder, const QList<int>& sizes) const
{
    PictureFiles files(folder);
    const EditionPainter painter(text_);
    bool written = true;
    for (int size : sizes)
        written &= files.save(painter.windowIcon(size), QStringLiteral("icon-%1.png").arg(size));
    // The file count on success, or -1 if any save failed.
    return written ? files.count() : -1;
}
