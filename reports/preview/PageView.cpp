/*
 * Shows a document as a scrollable column of sheets and keeps track of the current page. Positions
 * are computed from the zoom and the paper size, with one size for all pages, so nothing is stored
 * per page. A zoom change or a new document recomputes the scroll ranges first and scrolls
 * afterwards, since the scroll bars clamp values to their range. Scrolling in turn updates the
 * current page, which is announced by a signal.
 */
#include "PageView.h"

#include "PageDocument.h"
#include "PagePainter.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace reports {

namespace {
constexpr double gap = 12; // pixels around and between pages
constexpr double minZoom = 0.1;
constexpr double maxZoom = 8.0;
}

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PageView::setDocument(std::shared_ptr<const PageDocument> document)
{
    document_ = std::move(document);
    // Reset before refresh(), which may return to the current page when a fit mode is on.
    currentPage_ = 0;
    highlightPage_ = -1;
    refresh();
    verticalScrollBar()->setValue(0);
    // Sent even if the page number was 0 before, because the document behind it has changed.
    emit currentPageChanged(0);
}

double PageView::pixelsPerMm() const { return zoom_ * 96 / 25.4; }

QSizeF PageView::pageSize() const
{
    const QSizeF paper = document_ ? document_->setup().paper : QSizeF(210, 297);
    return paper * pixelsPerMm();
}

// Each page takes a slot of its height plus one gap, after a first gap above page 0.
double PageView::pageTop(int page) const { return gap + page * (pageSize().height() + gap); }

QRectF PageView::pageRect(int page) const
{
    const QSizeF size = pageSize();
    const double contentWidth = size.width() + 2 * gap;
    // A sheet narrower than the viewport is centred; a wider one follows the horizontal scroll
    // bar.
    const double left = contentWidth < viewport()->width() ? (viewport()->width() - size.width()) / 2
                                                           : gap - horizontalScrollBar()->value();
    return {QPointF(left, pageTop(page) - verticalScrollBar()->value()), size};
}

void PageView::setZoom(double zoom)
{
    fit_ = Fit::None;
    const double clamped = std::clamp(zoom, minZoom, maxZoom);
    // An unchanged zoom emits no zoomChanged, although the fit mode has just been switched off.
    if (clamped != zoom_)
        showAtZoom(clamped);
}

void PageView::setFit(Fit fit)
{
    fit_ = fit;
    applyFit();
}

void PageView::applyFit()
{
    if (fit_ == Fit::None)
        return;
    const QSizeF paper = document_ ? document_->setup().paper : QSizeF(210, 297);
    const double perMm = 96 / 25.4;
    // The zoom at which the paper and a gap on both sides fill the viewport: 1000 pixels and A4
    // give (1000 - 24) / 793.7, about 1.23.
    const double byWidth = (viewport()->width() - 2 * gap) / (paper.width() * perMm);
    const double byHeight = (viewport()->height() - 2 * gap) / (paper.height() * perMm);
    showAtZoom(std::clamp(fit_ == Fit::PageWidth ? byWidth : std::min(byWidth, byHeight), minZoom, maxZoom));
}

void PageView::showAtZoom(double zoom)
{
    // Remembered first, because changing the scroll range can move the bar and so change
    // currentPage_.
    const int page = currentPage_;
    zoom_ = zoom;
    updateScrollBars();
    goToPage(page);
    emit zoomChanged(zoom_);
}

void PageView::goToPage(int page)
{
    const int pages = document_ ? document_->pageCount() : 0;
    if (pages == 0)
        return;
    page = std::clamp(page, 0, pages - 1);
    verticalScrollBar()->setValue(int(std::lround(pageTop(page) - gap)));
    // Near the end of the document the bar may stop short of the page's slot, or not move at all
    // when everything fits; the requested page becomes current even so.
    if (page != currentPage_) {
        currentPage_ = page;
        emit currentPageChanged(page);
    }
    viewport()->update();
}

void PageView::highlight(int page, const QRectF& box)
{
    highlightPage_ = box.isNull() ? -1 : page;
    highlightBox_ = box;
    if (highlightPage_ >= 0) {
        goToPage(page);
        // Bring the box a third down the view, never scrolling the page's top above the view: the page stays current.
        const double y = document_->paperBox(box).top() * pixelsPerMm();
        // With a view 900 pixels high, a box 200 pixels down the page leaves the page's top in
        // place, while one 600 down scrolls 300 into the page.
        const double top = std::max(pageTop(page) - gap, pageTop(page) + y - viewport()->height() / 3.0);
        verticalScrollBar()->setValue(int(std::lround(top)));
    }
    viewport()->update();
}

void PageView::refresh()
{
    applyFit();
    // applyFit() does nothing without a fit mode, so the ranges must be set here as well.
    updateScrollBars();
    viewport()->update();
}

void PageView::updateScrollBars()
{
    const int pages = document_ ? document_->pageCount() : 0;
    const QSizeF size = pageSize();
    const double height = gap + pages * (size.height() + gap);
    const double width = size.width() + 2 * gap;
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(height)) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(width)) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PageView::updateCurrentPage()
{
    const int pages = document_ ? document_->pageCount() : 0;
    if (pages == 0)
        return;
    // The page whose slot holds the top of the viewport; goToPage puts a page's slot exactly there.
    const double top = verticalScrollBar()->value() + 1;
    // The extra pixel in `top` makes up for rounding in goToPage(): with slots of 1134.52 pixels
    // page 2 starts at 2269.04 and the bar at 2269, which alone would give page 1.
    const int page = std::clamp(int(top / (pageSize().height() + gap)), 0, pages - 1);
    if (page != currentPage_) {
        currentPage_ = page;
        emit currentPageChanged(page);
    }
}

void PageView::paintEvent(QPaintEvent* event)
{
    const int pages = document_ ? document_->pageCount() : 0;
    if (pages == 0)
        return;
    QPainter painter(viewport());
    const double step = pageSize().height() + gap;
    // Skips straight to the first slot that reaches the region; in the gap above page 0 the result
    // is held at 0.
    const int first = std::max(0, int((verticalScrollBar()->value() + event->rect().top() - gap) / step));
    for (int page = first; page < pages; ++page) {
        const QRectF rect = pageRect(page);
        if (rect.top() > event->rect().bottom())
            break;
        painter.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(rect, Qt::white);
        painter.save();
        // Keeps content that reaches past the paper out of the gaps.
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        painter.scale(pixelsPerMm(), pixelsPerMm());
        paintPage(painter, *document_, page);
        // Painted over the page while the painter still works in millimetres of the paper, so the
        // box needs no conversion to pixels.
        if (page == highlightPage_)
            painter.fillRect(document_->paperBox(highlightBox_), QColor(255, 200, 0, 90));
        painter.restore();
    }
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (fit_ != Fit::None)
        applyFit();
    updateScrollBars();
}

void PageView::scrollContentsBy(int, int)
{
    updateCurrentPage();
    viewport()->update();
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // The factors are reciprocal, so a step in and a step out lead back to the same zoom
        // unless a limit cut one short.
        setZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

}
