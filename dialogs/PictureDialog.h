// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/SelectionDialog.h"

class QLabel;

namespace pages {
class PictureBox;
}

namespace dialogs {

// "Picture": the model that stands on the map for a treasure. Each picture is previewed as the
// editor shows it, centred on the land background, or, for the five water models, as a whole
// scene with a warning. Accepting puts the name and the picture into the editor page. The dialog
// opens where it was last, not over the main window.
class PictureDialog : public SelectionDialog {
    Q_OBJECT
public:
    // The sizes of the form, at the display font's usual size.
    static constexpr QSize ArtworkSize{160, 325};
    static constexpr QSize ListSize{312, 364};
    static constexpr QSize BackgroundSize{364, 364};
    // The height of an entry of the list, or more where the font needs it.
    static constexpr int ItemHeight = 17;

    explicit PictureDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();
    static QString waterWarning();
    // The five water scenes, compared exactly.
    static bool isWaterModel(const QString& pictureName);

protected:
    void FormShow() override;
    bool writeChoice(EditorAccess& editor) override;
    // Keeps the model centred on the background wherever the layout puts it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QLayout* pictureColumn();
    void centreModel();
    void setWarning(const QString& text);
    // PictureListClick.
    void PictureListClick();
    // The picture as the editor would show it; throws, changing nothing, when a picture is missing.
    void preview(const QString& pictureName);

    QListWidget* list_ = nullptr;
    pages::PictureBox* versionsImage_ = nullptr;
    pages::PictureBox* backImage_ = nullptr;
    pages::PictureBox* nuggetPicture_ = nullptr;
    QLabel* typeInfo_ = nullptr;
};

} // namespace dialogs
