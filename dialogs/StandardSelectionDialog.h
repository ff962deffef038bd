// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/SelectionDialog.h"

class QLabel;
class QListWidget;
class QVBoxLayout;

namespace pages {
class PictureBox;
}

namespace dialogs {

// The layout of the eight dialogs other than the picture dialog: the list (or a category list
// above a unit list) on the left; the edition's artwork, a preview picture and, in most dialogs,
// an explanation on the right; "Übernehmen" and "Abbrechen" across the bottom. The lists take
// whatever room the dialog has beyond the pictures; the explanation grows with its text.
class StandardSelectionDialog : public SelectionDialog {
    Q_OBJECT
public:
    // The sizes of the form, at the display font's usual size.
    static constexpr QSize MainListSize{194, 475};
    static constexpr QSize IndexListSize{194, 89};
    static constexpr QSize UnitListSize{194, 380};
    static constexpr QSize ArtworkSize{96, 195};
    static constexpr QSize PreviewSize{128, 128};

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

    // A list in the left column, below those already there; `stretch` shares out the room that
    // the lists have beyond the sizes they ask for.
    void addList(QListWidget* list, int stretch);
    // The room below the preview picture where the dialog has no explanation.
    QVBoxLayout& belowPreview() const { return *belowPreview_; }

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
    void createLayout(const Layout& layout);
    // The explanation at least as wide as its widest word and as high as its lines.
    void fitExplanation();

    QVBoxLayout* lists_ = nullptr;
    QVBoxLayout* belowPreview_ = nullptr;
    pages::PictureBox* versionsImage_ = nullptr;
    pages::PictureBox* preview_ = nullptr;
    QLabel* explanation_ = nullptr;
};

} // namespace dialogs
