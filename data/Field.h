#pragma once

#include "ColumnKind.h"
#include "Value.h"

#include <QString>
#include <functional>

class Dataset;

// How a dataset declares one of its columns.
struct FieldDef {
    enum class Role { Data, Lookup, Calculated };

    QString name;
    ColumnKind kind = ColumnKind::Text;
    Role role = Role::Data;
    int width = 0; // text and lookup: the most characters shown and held; 0 = the store's width
    bool hidden = false;
    bool readOnly = false;
    // Lookup: the key column of this dataset, and the list dataset's key and result columns.
    QString keyField;
    Dataset* listDataset = nullptr;
    QString listKey;
    QString listResult;

    static FieldDef column(QString name, ColumnKind kind, int width = 0)
    {
        FieldDef d;
        d.name = std::move(name);
        d.kind = kind;
        d.width = width;
        d.readOnly = kind == ColumnKind::AutoKey;
        return d;
    }
    static FieldDef lookup(QString name, int width, QString keyField, Dataset* list, QString listKey, QString listResult)
    {
        FieldDef d = column(std::move(name), ColumnKind::Text, width);
        d.role = Role::Lookup;
        d.readOnly = true;
        d.keyField = std::move(keyField);
        d.listDataset = list;
        d.listKey = std::move(listKey);
        d.listResult = std::move(listResult);
        return d;
    }
    static FieldDef calculated(QString name, ColumnKind kind)
    {
        FieldDef d = column(std::move(name), kind);
        d.role = Role::Calculated;
        d.readOnly = true;
        return d;
    }
    FieldDef& hide()
    {
        hidden = true;
        return *this;
    }
};

// One column of a dataset, reached by name (`FieldByName`). Reading and writing act on the dataset's current row,
// the pending row while one is being entered or edited.
class Field {
public:
    Field(Dataset& dataset, int index, FieldDef def) : dataset_(dataset), index_(index), def_(std::move(def)) {}

    Dataset& dataset() const { return dataset_; }
    int index() const { return index_; }
    const FieldDef& def() const { return def_; }
    const QString& name() const { return def_.name; }
    ColumnKind kind() const { return def_.kind; }
    FieldDef::Role role() const { return def_.role; }
    bool isLookup() const { return def_.role == FieldDef::Role::Lookup; }
    bool isCalculated() const { return def_.role == FieldDef::Role::Calculated; }
    bool isStored() const { return def_.role == FieldDef::Role::Data; }
    bool hidden() const { return def_.hidden; }
    bool readOnly() const { return def_.readOnly; }
    // The most characters the column holds (text) or shows (lookup); 0 when not fixed.
    int width() const { return def_.width; }

    Value value() const;
    bool isNull() const { return value().isNull(); }
    QString asString() const;       // empty text when empty
    QString displayText() const;    // as grids and bound edits show it
    DateTime asDateTime() const;    // the zero day when empty
    qint64 asInteger() const;       // 0 when empty
    Money asMoney() const;          // 0 when empty

    void setValue(const Value& value);
    void setAsString(const QString& text); // through the column's own text conversion
    void setAsInteger(qint64 value) { setValue(Value::integer(value)); }
    void setAsMoney(Money value) { setValue(Value::money(value)); }
    void setAsDateTime(DateTime value) { setValue(Value::dateTime(value)); }
    void setKeyValue(const Value& key) { setValue(key); }

private:
    friend class Dataset;
    Dataset& dataset_;
    int index_;
    FieldDef def_;
    int storeColumn_ = -1; // stored columns: the column of the shared table
    int keyField_ = -1;    // lookups: the index of the key column in this dataset
};
