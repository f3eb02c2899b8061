/*
 * Assembles the preview dialog and connects its commands to the page view, the file commands, the
 * search and the relayout. The document is shared and constant: opening a file or changing margins
 * builds a new one, and setDocument() hands it to the view and both side lists. The view owns the
 * current page and the zoom; its signals bring the page box, the lists and the zoom box up to date
 * through updateNavigation() and showZoom(). The search keeps its last match here, so that
 * findNext() can continue from it.
 */
#include "PreviewWindow.h"

#include "OutlineModel.h"
#include "PageView.h"
#include "PageSettingsDialog.h"
#include "ThumbnailModel.h"
#include "Ui.h"
#include "PageDocument.h"
#include "Relayout.h"
#include "Sheet.h"
#include "SheetExport.h"
#include "TextSearch.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace reports {

namespace {

constexpr double zoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0};
// Negative marks stored beside the real zooms in the combo box, where they can't be mistaken for
// one.
constexpr double pageWidthChoice = -1;
constexpr double wholePageChoice = -2;

QString percent(double zoom) { return QStringLiteral("%1 %").arg(std::lround(zoom * 100)); }

}

// The document must not be null: setDocument() at the end of the constructor reads its page count.
PreviewWindow::PreviewWindow(std::shared_ptr<const PageDocument> document, const QString& title, QWidget* parent)
    : QDialog(parent), files_(this, title), title_(title)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setModal(true);
    setWindowState(Qt::WindowMaximized);
    resize(1024, 768);

    view_ = new PageView(this);
    view_->setObjectName(QStringLiteral("pageView"));
    outline_ = new OutlineModel(this);
    outlineTree_ = new QTreeView(this);
    outlineTree_->setObjectName(QStringLiteral("outline"));
    outlineTree_->setModel(outline_);
    outlineTree_->setHeaderHidden(true);
    outlineTree_->setRootIsDecorated(false);
    outlineTree_->setUniformRowHeights(true);
    outlineTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    outlineTree_->setFixedWidth(160);
    outlineTree_->hide();
    thumbnails_ = new ThumbnailModel(this);
    thumbnailList_ = new QListView(this);
    thumbnailList_->setObjectName(QStringLiteral("thumbnails"));
    thumbnailList_->setModel(thumbnails_);
    thumbnailList_->setViewMode(QListView::IconMode);
    thumbnailList_->setFlow(QListView::TopToBottom);
    thumbnailList_->setWrapping(false);
    thumbnailList_->setMovement(QListView::Static);
    thumbnailList_->setUniformItemSizes(true);
    // A4 proportions. Multiplying first matters, as 297 / 210 alone is 1 in integers.
    thumbnailList_->setIconSize(QSize(ThumbnailModel::width, ThumbnailModel::width * 297 / 210));
    thumbnailList_->setSpacing(6);
    thumbnailList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves room for the vertical scroll bar beside the icons, since the horizontal one is
    // switched off.
    thumbnailList_->setFixedWidth(ThumbnailModel::width + 12 + 2 * thumbnailList_->frameWidth()
                                  + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    thumbnailList_->hide();

    auto* toolBar = new QToolBar(this);
    auto* navigation = new QToolBar(this);
    // Creates zoomBox_, pageBox_ and exportSheet_, so it has to run before the connections to
    // pageBox_ and before setDocument() below.
    buildToolBars(toolBar, navigation);

    findBar_ = new QWidget(this);
    findEdit_ = new QLineEdit(findBar_);
    findEdit_->setObjectName(QStringLiteral("findEdit"));
    findEdit_->setPlaceholderText(QStringLiteral("Текст для поиска"));
    auto* findButton = new QPushButton(QStringLiteral("Найти далее"), findBar_);
    findButton->setObjectName(QStringLiteral("findNext"));
    findButton->setAutoDefault(false); // Return in the field searches once, not twice
    auto* findLayout = new QHBoxLayout(findBar_);
    findLayout->setContentsMargins(6, 0, 6, 0);
    findLayout->addWidget(new QLabel(QStringLiteral("Найти:"), findBar_));
    findLayout->addWidget(findEdit_, 1);
    findLayout->addWidget(findButton);
    findBar_->hide();
    connect(findEdit_, &QLineEdit::returnPressed, this, &PreviewWindow::findNext);
    connect(findButton, &QPushButton::clicked, this, &PreviewWindow::findNext);
    // New text starts a new search at the top of the page in view: item -1 makes findText() begin
    // with that page's item 0.
    connect(findEdit_, &QLineEdit::textChanged, this, [this] { matchItem_ = -1; matchPage_ = view_->currentPage(); });

    auto* pages = new QHBoxLayout;
    pages->setSpacing(0);
    pages->addWidget(outlineTree_);
    pages->addWidget(thumbnailList_);
    pages->addWidget(view_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(findBar_);
    layout->addLayout(pages, 1);
    layout->addWidget(navigation);

    // The page number is dropped here; updateNavigation() asks the view for it.
    connect(view_, &PageView::currentPageChanged, this, &PreviewWindow::updateNavigation);
    connect(view_, &PageView::zoomChanged, this, &PreviewWindow::showZoom);
    // A row of either list is a 0-based page number, so it goes to the view as it is.
    connect(thumbnailList_, &QListView::clicked, this, [this](const QModelIndex& index) { view_->goToPage(index.row()); });
    connect(outlineTree_, &QTreeView::clicked, this, [this](const QModelIndex& index) { view_->goToPage(index.row()); });
    // The box counts pages from 1, the view from 0.
    connect(pageBox_, &QSpinBox::editingFinished, this, [this] { view_->goToPage(pageBox_->value() - 1); });

    // Comes last, because it fills the widgets and relies on the connections made above.
    setDocument(std::move(document));
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::currentPage() const { return view_->currentPage(); }

QAction* PreviewWindow::addCommand(QToolBar* toolBar, const QString& name, const QString& text,
                                   const QKeySequence& key)
{
    QAction* action = toolBar->addAction(text);
    action->setObjectName(name);
    // Commands without a shortcut keep the tool tip Qt derives from their text.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    }
    return action;
}

void PreviewWindow::buildToolBars(QToolBar* bar, QToolBar* navigation)
{
    // The handlers read document_ when they run, so they work on the document shown at that moment
    // and need no reconnecting when it is replaced.
    connect(addCommand(bar, "actionPrint", "Печать", QKeySequence::Print), &QAction::triggered, this,
            [this] { files_.print(*document_, currentPage()); });
    connect(addCommand(bar, "actionOpen", "Открыть", QKeySequence::Open), &QAction::triggered, this,
            &PreviewWindow::openReport);
    connect(addCommand(bar, "actionSave", "Сохранить", QKeySequence::Save), &QAction::triggered, this,
            [this] { files_.save(*document_); });
    connect(addCommand(bar, "actionExportPdf", "Экспорт в PDF"), &QAction::triggered, this,
            [this] { files_.exportPdf(*document_); });
    exportSheet_ = addCommand(bar, "actionExportSheet", "Экспорт в Excel");
    // Stays off until setDocumentRows() supplies a source of rows.
    exportSheet_->setEnabled(false);
    connect(exportSheet_, &QAction::triggered, this, [this] {
        if (documentRows_)
            exportToSpreadsheet(this, title_, documentRows_);
    });
    bar->addSeparator();
    connect(addCommand(bar, "actionFind", "Найти", QKeySequence::Find), &QAction::triggered, this, [this] {
        findBar_->show();
        findEdit_->setFocus();
        findEdit_->selectAll();
    });
    bar->addSeparator();
    QAction* fullScreen = addCommand(bar, "actionFullScreen", "Во весь экран", QKeySequence::FullScreen);
    fullScreen->setCheckable(true);
    connect(fullScreen, &QAction::triggered, this, &PreviewWindow::toggleFullScreen);
    QAction* outline = addCommand(bar, "actionOutline", "Структура");
    outline->setCheckable(true);
    // Bound to toggled, so the panel follows the check mark however it is changed.
    connect(outline, &QAction::toggled, outlineTree_, &QWidget::setVisible);
    QAction* thumbnails = addCommand(bar, "actionThumbnails", "Миниатюры");
    thumbnails->setCheckable(true);
    connect(thumbnails, &QAction::toggled, thumbnailList_, &QWidget::setVisible);
    connect(addCommand(bar, "actionPageSettings", "Параметры страницы"), &QAction::triggered, this,
            &PreviewWindow::showPageSettings);
    QAction* edit = addCommand(bar, "actionEditPage", "Редактировать страницу");
    edit->setEnabled(false);
    edit->setToolTip(QStringLiteral("Редактирование страниц недоступно"));
    bar->addSeparator();
    connect(addCommand(bar, "actionClose", "Закрыть"), &QAction::triggered, this, &QDialog::reject);

    connect(addCommand(navigation, "actionZoomOut", "Уменьшить", QKeySequence::ZoomOut), &QAction::triggered, this,
            [this] { stepZoom(-1); });
    zoomBox_ = new QComboBox(navigation);
    zoomBox_->setObjectName(QStringLiteral("zoomBox"));
    // The caption is what the user sees; the zoom stored with it is what chooseZoom() reads.
    for (double zoom : zoomSteps)
        zoomBox_->addItem(percent(zoom), zoom);
    zoomBox_->addItem(QStringLiteral("По ширине страницы"), pageWidthChoice);
    zoomBox_->addItem(QStringLiteral("Страница целиком"), wholePageChoice);
    zoomBox_->setEditable(true);
    // A typed percentage is applied but not added to the list, which would otherwise grow with
    // each new value.
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->setMinimumContentsLength(16);
    navigation->addWidget(zoomBox_);
    // Two ways in: activated reports a choice from the list, editingFinished a text typed into the
    // field.
    connect(zoomBox_, &QComboBox::activated, this, &PreviewWindow::chooseZoom);
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, &PreviewWindow::typeZoom);
    connect(addCommand(navigation, "actionZoomIn", "Увеличить", QKeySequence::ZoomIn), &QAction::triggered, this,
            [this] { stepZoom(+1); });
    navigation->addSeparator();
    connect(addCommand(navigation, "actionFirstPage", "Первая", Qt::CTRL | Qt::Key_Home), &QAction::triggered, this,
            [this] { view_->goToPage(0); });
    // No check at the first page is needed: goToPage() clamps -1 to 0.
    connect(addCommand(navigation, "actionPriorPage", "Предыдущая", Qt::Key_PageUp), &QAction::triggered, this,
            [this] { view_->goToPage(view_->currentPage() - 1); });
    pageBox_ = new QSpinBox(navigation);
    pageBox_->setObjectName(QStringLiteral("pageBox"));
    // The value changes only when typing is finished, not with each digit of a longer page number.
    pageBox_->setKeyboardTracking(false);
    pageBox_->setMinimumWidth(70);
    navigation->addWidget(pageBox_);
    pageCount_ = new QLabel(navigation);
    pageCount_->setObjectName(QStringLiteral("pageCount"));
    navigation->addWidget(pageCount_);
    connect(addCommand(navigation, "actionNextPage", "Следующая", Qt::Key_PageDown), &QAction::triggered, this,
            [this] { view_->goToPage(view_->currentPage() + 1); });
    // With no pages this asks for page -1, which goToPage() ignores.
    connect(addCommand(navigation, "actionLastPage", "Последняя", Qt::CTRL | Qt::Key_End), &QAction::triggered,
            this, [this] { view_->goToPage(document_->pageCount() - 1); });
}

void PreviewWindow::setDocument(std::shared_ptr<const PageDocument> document)
{
    // Set before the view is told, because the view's signals lead to updateNavigation(), which
    // reads document_.
    document_ = std::move(document);
    // Positions in the old document mean nothing in the new one, so the next search starts from
    // its beginning.
    matchPage_ = 0;
    matchItem_ = -1;
    view_->setDocument(document_);
    outline_->setDocument(document_);
    thumbnails_->setDocument(document_);
    // The view's signal already ran this, but before the two lists had the new document. It runs
    // again so that the current page gets marked in them after their models were reset.
    updateNavigation();
    // Without a fit mode the view sends no zoomChanged for a new document, so the box is filled
    // here.
    showZoom(view_->zoom());
}

void PreviewWindow::updateNavigation()
{
    const int pages = document_->pageCount();
    // Changing the range or the value must not send the box's own change signals while it merely
    // follows the view.
    const QSignalBlocker blocker(pageBox_);
    // An empty document shows 0 in a disabled box; otherwise the range is 1 to the page count.
    pageBox_->setRange(pages > 0 ? 1 : 0, pages);
    pageBox_->setValue(pages > 0 ? view_->currentPage() + 1 : 0);
    pageBox_->setEnabled(pages > 0);
    pageCount_->setText(QStringLiteral(" из %1 ").arg(pages));
    if (pages > 0) {
        // Only the current row is set. The lists scroll the view on clicked, so this doesn't call
        // back into it.
        thumbnailList_->setCurrentIndex(thumbnails_->index(view_->currentPage()));
        outlineTree_->setCurrentIndex(outline_->index(view_->currentPage()));
    }
}

void PreviewWindow::showZoom(double zoom)
{
    // A fit mode is shown by its name, even as the zoom behind it changes with the window's size.
    switch (view_->fit()) {
    case PageView::Fit::PageWidth: zoomBox_->setCurrentIndex(zoomBox_->findData(pageWidthChoice)); break;
    case PageView::Fit::WholePage: zoomBox_->setCurrentIndex(zoomBox_->findData(wholePageChoice)); break;
    case PageView::Fit::None: {
        // The list marks the step the zoom stands on; between steps it marks none and the box shows the percentage.
        const int step = zoomBox_->findText(percent(zoom));
        // At 1.25 the text "125 %" isn't in the list and the index becomes -1. That empties the
        // field, so the percentage has to be written afterwards.
        zoomBox_->setCurrentIndex(step);
        if (step < 0)
            zoomBox_->setEditText(percent(zoom));
        break;
    }
    }
}

void PreviewWindow::chooseZoom(int index)
{
    const double choice = zoomBox_->itemData(index).toDouble();
    // The marks are stored and read back unchanged, so comparing the doubles exactly works.
    if (choice == pageWidthChoice)
        view_->setFit(PageView::Fit::PageWidth);
    else if (choice == wholePageChoice)
        view_->setFit(PageView::Fit::WholePage);
    else
        view_->setZoom(choice);
    // Needed because the view emits nothing when the zoom stays the same, for example when a fit
    // mode gives way to an equal fixed zoom.
    showZoom(view_->zoom());
}

void PreviewWindow::typeZoom()
{
    // Accepts one to four digits, with or without a percent sign and spaces: "125" and " 80 % "
    // both match, "1.5" doesn't.
    static const QRegularExpression typed(QStringLiteral(R"(^\s*(\d{1,4})\s*%?\s*$)"));
    const QString text = zoomBox_->currentText();
    // "125" becomes 1.25. Larger numbers are limited by the view, so 9999 ends at its maximum of
    // 800 %, while 0 is refused here.
    if (const auto match = typed.match(text); match.hasMatch() && match.captured(1).toInt() > 0)
        view_->setZoom(match.captured(1).toInt() / 100.0);
    else if (zoomBox_->findText(text) >= 0)
        return; // a choice of the list, which activation has applied
    // Replaces text that couldn't be read with the zoom in force, and a number beyond the limits
    // with the one applied.
    showZoom(view_->zoom());
}

void PreviewWindow::stepZoom(int direction)
{
    const double zoom = view_->zoom();
    // The result when no list step lies further in that direction: 2.0 goes up to 2.5, and 0.25
    // goes down to 0.2.
    double next = direction > 0 ? zoom * 1.25 : zoom * 0.8;
    // Through the steps of the zoom list where they apply, by a quarter beyond them.
    for (double step : zoomSteps)
        if (direction > 0 && step > zoom + 1e-9) {
            // The list ascends, so the first larger step is the nearest: 1.1 goes to 1.5. The
            // small tolerance keeps a zoom that stands on a step from finding that same step
            // again.
            next = step;
            break;
        }
    // Walks the list backwards for the same reason: the first smaller step met is the nearest, so
    // 1.1 goes to 1.0.
    for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it)
        if (direction < 0 && *it < zoom - 1e-9) {
            next = *it;
            break;
        }
    view_->setZoom(next);
    // At a limit the zoom may not change and no signal comes, yet the fit mode is off and its name
    // must leave the box.
    showZoom(view_->zoom());
}

void PreviewWindow::findNext()
{
    const QString needle = findEdit_->text();
    if (needle.isEmpty())
        return;
    // The search goes on after the last match and wraps round to include it again, so a text that
    // occurs once is found anew each time.
    const auto match = findText(*document_, needle, {matchPage_, matchItem_});
    if (!match) {
        // The null box removes the old mark without scrolling; the page number has no effect then.
        view_->highlight(0, {});
        Ui::current().message(QStringLiteral("Поиск"), QStringLiteral("Текст «%1» не найден.").arg(needle),
                              Ui::Icon::Information, Ui::Buttons::Ok);
        return;
    }
    // Stored for the next call, which resumes behind this item.
    matchPage_ = match->position.page;
    matchItem_ = match->position.item;
    view_->highlight(matchPage_, match->box);
}

void PreviewWindow::showPageSettings()
{
    PageSettingsDialog dialog(document_->setup().margins, this);
    if (Ui::current().showModal(&dialog) != QDialog::Accepted)
        return;
    // Read before setDocument(), which returns the view to page 0.
    const int page = view_->currentPage();
    // The new layout may have fewer pages; goToPage() then settles on the last one. The rows for
    // the spreadsheet stay, since the data is still that of the same run.
    setDocument(std::make_shared<PageDocument>(relayout(*document_, dialog.margins())));
    view_->goToPage(page);
}

void PreviewWindow::setDocumentRows(std::function<std::unique_ptr<SheetRows>()> rows)
{
    documentRows_ = std::move(rows);
    // An empty function switches the export off again, which openReport() uses.
    exportSheet_->setEnabled(bool(documentRows_));
}

void PreviewWindow::openReport()
{
    // When the user cancels or loading fails, the present document and its rows stay; PreviewFiles
    // has already shown the error.
    if (auto opened = files_.open()) {
        setDocument(std::make_shared<PageDocument>(std::move(*opened)));
        // The rows were this run's; a document opened from a file has none.
        setDocumentRows({});
    }
}

void PreviewWindow::toggleFullScreen()
{
    // Leaving full screen leads to the maximised state the window opens in, whatever state it had
    // before.
    setWindowState(windowState() & Qt::WindowFullScreen ? Qt::WindowMaximized : Qt::WindowFullScreen);
}

}
