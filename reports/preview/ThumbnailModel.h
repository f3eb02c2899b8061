#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <memory>

namespace reports {

class PageDocument;

// One row per page: its number and a small picture of it. A picture is drawn only when a view asks for it (a list
// view with uniform item sizes asks only for the rows in sight) and a bounded number of them is kept.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int width = 110;

    explicit ThumbnailModel(QObject* parent = nullptr);

    void setDocument(std::shared_ptr<const PageDocument> document);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QImage picture(int page) const;

    std::shared_ptr<const PageDocument> document_;
    mutable QCache<int, QImage> pictures_;
};

}
