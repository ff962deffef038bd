// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NuggetListDocument.h"
#include "pages/PictureFolder.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace pages {

class NuggetGrid;
class PictureBox;
class ShapeFrame;

// Page 0 of the main window's page control, "Nuggetliste erstellen": the edition's original list
// on the left, the user's list on the right, the four buttons that copy and remove treasures,
// the picture previews and the counts. The page only shows; the buttons ask, through signals,
// for the file operations, whose handler refills the grids.
class CompositionPage : public QWidget {
    Q_OBJECT
public:
    enum class ListMode { One, All };
    Q_ENUM(ListMode)

    explicit CompositionPage(QWidget* parent = nullptr);

    static QString caption();
    // "Keine Schätze ausgewählt", "Ein Schatz ausgewählt", "n Schätze ausgewählt".
    static QString countText(int count);
    // Dark green from the minimum list size on, maroon below it.
    static QColor countColour(int count);

    void setPictureFolder(const PictureFolder& pictures) { pictures_ = pictures; }

    // The edition's catalogue caption on the left, "aktiv: " + the list's name on the right.
    void setTitles(const QString& catalogueCaption, const QString& activeListName);
    // "Back_" + edition code + ".bmp" beside the grids.
    void showEditionPicture(const QString& editionCode);

    // FillCatalogueGrid: the selected row stays.
    void fillCatalogueGrid(const std::vector<model::NuggetRow>& rows);
    // FillListGrid: selects the first row of a list that is not empty, then updateCounts.
    void fillListGrid(const std::vector<model::NuggetRow>& rows);
    // UpdateCounts: count texts and colours, the list preview, and countInfoChanged.
    void updateCounts();
    int selectedNuggetCount() const { return selectedNuggetCount_; }

    void showCataloguePreview();
    void showListPreview();

    // The row-selection handlers, also run by the page control's change handler.
    void orgNuggetListClick();
    void newNuggetListClick();

    NuggetGrid* catalogueGrid() const { return catalogue_; }
    NuggetGrid* listGrid() const { return list_; }
    // The whole content of the page, hidden while an edit on the editor page is pending.
    QWidget* createPanel() const { return createPanel_; }

signals:
    // Copy the catalogue treasure with this mainid (One) or every catalogue treasure (All).
    void addNuggetsRequested(pages::CompositionPage::ListMode mode, const QString& mainId);
    // Remove the list treasure with this entry id (One) or every list treasure (All).
    void removeNuggetsRequested(pages::CompositionPage::ListMode mode, const QString& entryId);
    // The list's count text and colour, for the copy on the editor page.
    void countInfoChanged(const QString& text, const QColor& colour);
    // "Liste weitergeben …": the open list is to be written, with its own texts, into one file
    // for friends.
    void shareListRequested();

private:
    struct Side {
        NuggetGrid* grid;
        PictureBox* background;
        PictureBox* picture;
        QLabel* pictureInfo;
    };

    void createControls();
    void createSide(Side& side, const char* gridName, const char* backName, const char* pictureName,
                    const char* infoName);
    void layOut();
    void createButtons();
    void connectControls();
    void showPreview(const Side& side, std::optional<model::TreasureType> type, const QString& pictureName);
    void describe(const model::NuggetRow& row);
    void showListSide(bool listSide);

    void addSingleNuggetClick();
    void addAllNuggetsClick();
    void addNuggets(ListMode mode);
    void removeSingleNuggetClick();
    void removeAllNuggetsClick();
    void removeNuggets(ListMode mode);
    void ShareListClick();

    PictureFolder pictures_;
    int selectedNuggetCount_ = 0;

    QWidget* createPanel_ = nullptr;
    QLabel* orgTitle_ = nullptr;
    QLabel* newTitle_ = nullptr;
    QLabel* description_ = nullptr;
    ShapeFrame* orgShape_ = nullptr;
    ShapeFrame* newShape_ = nullptr;
    Side org_{};
    Side new_{};
    NuggetGrid* catalogue_ = nullptr;
    NuggetGrid* list_ = nullptr;
    QPushButton* addSingle_ = nullptr;
    QPushButton* addAll_ = nullptr;
    QPushButton* removeSingle_ = nullptr;
    QPushButton* removeAll_ = nullptr;
    QPushButton* shareList_ = nullptr;
    QLabel* orgCount_ = nullptr;
    QLabel* newCount_ = nullptr;
    PictureBox* panelPicture_ = nullptr;
};

} // namespace pages
