/*
 * Serves page numbers and page pictures to a view, painting a picture when it is first asked for
 * and answering from a cache afterwards. The cache is keyed by page number alone, so a change of
 * document has to empty it.
 */
#include "ThumbnailModel.h"

#include "PageDocument.h"
#include "PagePainter.h"

#include <QPainter>

namespace reports {

ThumbnailModel::ThumbnailModel(QObject* parent) : QAbstractListModel(parent), pictures_(200) {}

void ThumbnailModel::setDocument(std::shared_ptr<const PageDocument> document)
{
    beginResetModel();
    document_ = std::move(document);
    pictures_.clear();
    endResetModel();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !document_ ? 0 : document_->pageCount();
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::number(index.row() + 1);
    if (role == Qt::DecorationRole)
        return picture(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    return {};
}

QImage ThumbnailModel::picture(int page) const
{
    if (const QImage* cached = pictures_.object(page))
        return *cached;
    const QSizeF paper = document_->setup().paper;
    // Fits the paper's width to the picture's: paper 210 × 297 gives 110 / 210 ≈ 0.52 and a
    // picture of 110 × 155 pixels.
    const double perMm = width / paper.width();
    auto image = std::make_unique<QImage>(QSize(width, int(paper.height() * perMm)), QImage::Format_RGB32);
    image->fill(Qt::white);
    QPainter painter(image.get());
    painter.scale(perMm, perMm);
    paintPage(painter, *document_, page);
    painter.resetTransform();
    painter.setPen(Qt::gray);
    painter.drawRect(image->rect().adjusted(0, 0, -1, -1));
    painter.end();
    // Copied before the insert, since the cache then owns the image and may delete it; the copy
    // shares the pixels.
    const QImage result = *image;
    pictures_.insert(page, image.release());
    return result;
}

}
