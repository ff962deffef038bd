#pragma once

#include "dialogs/SelectionDialog.h"

class QLabel;

namespace pages {
class PictureBox;
}

namespace dialogs {

// The layout of the eight dialogs other than the picture dialog: the list (or a category list
// above a unit list) on the left; the edition's artwork, a preview picture and, in most dialogs,
// an explanation on the right; "Übernehmen" and "Abbrechen" across the bottom.
class StandardSelectionDialog : public SelectionDialog {
    Q_OBJECT
public:
    static constexpr QSize ClientSize{345, 571};
    static constexpr QRect MainListPlace{8, 8, 194, 475};
    static constexpr QRect IndexListPlace{8, 8, 194, 89};
    static constexpr QRect UnitListPlace{8, 103, 194, 380};

protected:
    struct Layout {
        // "UnitImage", or "MapImage" in the map dialog.
        const char* previewName = "UnitImage";
        // Portraits are stretched over the box; map thumbnails are drawn at their own size.
        bool previewStretched = true;
        // The explanation label UnitText (not in the map and resource dialogs).
        bool explanation = true;
    };

    StandardSelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind, const char* className,
                            const QString& caption, const Layout& layout);

    // "Back_" + edition code + "_96.bmp" in VersionsImage.
    void showEditionArtwork();
    // The preview of the chosen entry: its picture and, where the dialog has the label, its
    // explanation.
    void showPreview(const QImage& picture, const QString& explanation = {});
    // No entry chosen: no picture, no explanation.
    void clearPreview();
    // The unit preview: the unit's portrait and its description from the game's string table;
    // within the category where one is given.
    void previewUnit(const std::optional<std::string>& category, const QString& germanName);

private:
    pages::PictureBox* versionsImage_ = nullptr;
    pages::PictureBox* preview_ = nullptr;
    QLabel* explanation_ = nullptr;
};

} // namespace dialogs
