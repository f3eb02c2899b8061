#pragma once

#include "Dataset.h"

#include <QObject>

// Ties data-aware controls to one dataset (`dsTovar` to `AdoTovat`). Auto-edit is always on: a control whose text the
// user changes while the dataset is in browse state puts the dataset into edit state (insert state when it holds
// no row).
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(QString name, Dataset* dataset, QObject* parent = nullptr) : QObject(parent), dataset_(dataset)
    {
        setObjectName(std::move(name));
    }

    Dataset* dataset() const { return dataset_; }

    // Called by a bound control before it takes the user's change; throws DataError when the dataset cannot edit
    // (a closed dataset among others).
    void editForUserChange()
    {
        if (!dataset_->isEditing())
            dataset_->edit();
    }

private:
    Dataset* dataset_;
};
