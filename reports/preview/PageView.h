#pragma once

#include <QAbstractScrollArea>
#include <QRectF>
#include <memory>

namespace reports {

class PageDocument;

// The pages of a document one under the other, drawn lazily: a paint event draws only the pages in sight, so the
// first page shows at once however many pages follow. At 100 % a millimetre is 96/25.4 pixels, whatever the screen.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, PageWidth, WholePage };

    explicit PageView(QWidget* parent = nullptr);

    void setDocument(std::shared_ptr<const PageDocument> document);

    double zoom() const { return zoom_; }
    Fit fit() const { return fit_; }
    void setZoom(double zoom);   // a fixed zoom, 1.0 = 100 %
    void setFit(Fit fit);        // follows the window's size

    int currentPage() const { return currentPage_; }
    void goToPage(int page);
    // Marks a box (layout mm, as the document's items give it) on a page and brings it into sight; a null box clears
    // the mark.
    void highlight(int page, const QRectF& box);

signals:
    void currentPageChanged(int page);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double pixelsPerMm() const;
    QSizeF pageSize() const; // pixels at the current zoom
    double pageTop(int page) const;
    QRectF pageRect(int page) const; // in viewport coordinates
    void refresh(); // sizes and scroll range after a new document
    void applyFit();
    void showAtZoom(double zoom); // keeps the current page in view and tells the new zoom
    void updateScrollBars();
    void updateCurrentPage();

    std::shared_ptr<const PageDocument> document_;
    double zoom_ = 1.0;
    Fit fit_ = Fit::None;
    int currentPage_ = 0;
    int highlightPage_ = -1;
    QRectF highlightBox_;
};

}
