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
    static constexpr QSize ClientSize{875, 418};
    static constexpr int ItemHeight = 17;

    explicit PictureDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();
    static QString waterWarning();
    // The five water scenes, compared exactly.
    static bool isWaterModel(const QString& pictureName);

protected:
    void FormShow() override;
    bool writeChoice(EditorAccess& editor) override;

private:
    void createControls();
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
