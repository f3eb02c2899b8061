#pragma once

#include <QAbstractListModel>
#include <memory>

namespace reports {

class PageDocument;

// The preview's outline: one entry per page, "Страница 1", "Страница 2", ..., in order. The engine knows no group
// bands, so the pages are the whole outline of every document it prepares.
class OutlineModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit OutlineModel(QObject* parent = nullptr);

    void setDocument(std::shared_ptr<const PageDocument> document);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const PageDocument> document_;
};

}
