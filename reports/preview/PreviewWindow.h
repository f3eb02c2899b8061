#pragma once

#include "PreviewFiles.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class SheetRows;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QSpinBox;
class QToolBar;
class QTreeView;
class QWidget;

namespace reports {

class OutlineModel;
class PageDocument;
class PageView;
class ThumbnailModel;

// The preview of a prepared report: modal, maximized, pages at 100 %. Its commands: print (through the print
// dialog), open and save a prepared report, export to PDF, find text, zoom in and out with a zoom list that also
// takes a typed percentage, export of the document's rows to a spreadsheet ("Экспорт в Excel", enabled once the rows
// are given and only for the run shown, not for a document opened from a file), full screen, outline and page thumbnails, page settings (margins, after which the pages
// are laid out again onto the new printable area), page navigation and close. Page editing is shown but disabled:
// there is no template designer. It knows nothing about templates: it shows, prints and saves a page document.
// Every dialog and message it raises goes through Ui::current(), so tests can answer them.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(std::shared_ptr<const PageDocument> document, const QString& title, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const PageDocument& document() const { return *document_; }
    int currentPage() const;
    // Where "Экспорт в Excel" takes the document's rows from (DocumentRows); none disables it.
    void setDocumentRows(std::function<std::unique_ptr<SheetRows>()> rows);

private:
    void buildToolBars(QToolBar* commands, QToolBar* navigation);
    QAction* addCommand(QToolBar* toolBar, const QString& name, const QString& text, const QKeySequence& key = {});
    void setDocument(std::shared_ptr<const PageDocument> document);
    void updateNavigation();
    void showZoom(double zoom);
    void chooseZoom(int index);
    void typeZoom();
    void stepZoom(int direction);
    void findNext();
    void showPageSettings();
    void toggleFullScreen();

    void openReport();

    std::shared_ptr<const PageDocument> document_;
    PreviewFiles files_;
    QString title_;
    std::function<std::unique_ptr<SheetRows>()> documentRows_;
    QAction* exportSheet_ = nullptr;
    PageView* view_ = nullptr;
    OutlineModel* outline_ = nullptr;
    QTreeView* outlineTree_ = nullptr;
    ThumbnailModel* thumbnails_ = nullptr;
    QListView* thumbnailList_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QWidget* findBar_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    int matchPage_ = 0;
    int matchItem_ = -1;
};

}
