/*
 * Binds the dataset's fields to the columns of its table and reads the values of its rows.
 * resolveFields() runs at each opening and turns names into the column and field numbers that the
 * reading methods then use without checking, so it has to succeed first. Reads go through
 * valueAt(), which picks the source of a cell: a lookup in another dataset's table, the
 * calculation handler, the pending row or the stored row. The text forms are built on top of it,
 * except for the cells forEachText() takes straight from the table.
 */
#include "Dataset.h"

#include "Characters.h"
#include "Conversions.h"
#include "DataError.h"
#include "Schema.h"
#include "SharedTableIndex.h"

namespace {
// The kind the schema gives a column; a column the schema does not know is expected as the dataset declares it.
ColumnKind expectedKind(const QString& table, const Field& field)
{
    const SchemaTable* t = schemaTable(table);
    const SchemaColumn* c = t ? t->column(field.name()) : nullptr;
    return c ? c->kind : field.kind();
}

// A column declared as another kind than expected is refused, as a missing one is: its values would be read wrongly.
void requireKind(const QString& table, const StoreColumn& column, ColumnKind expected)
{
    // The exception runs one way: an AutoKey column serves a field expected as Integer, but a
    // plain Integer column does not serve one expected as AutoKey. A column whose kind is not
    // known is refused whatever was expected.
    const bool keyReadAsInteger = expected == ColumnKind::Integer && column.kind == ColumnKind::AutoKey;
    if (column.kindKnown && (column.kind == expected || keyReadAsInteger))
        return;
    const QString found = column.kindKnown
                              ? QStringLiteral("%1 (declared %2)").arg(QString::fromLatin1(kindName(column.kind)),
                                                                       column.declaredType)
                              : QStringLiteral("declared %1").arg(column.declaredType.isEmpty()
                                                                      ? QStringLiteral("without a type")
                                                                      : column.declaredType);
    QString wanted = declaredType(expected);
    if (expected == ColumnKind::AutoKey)
        wanted += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    // One arg() call with all five texts replaces the markers in a single pass, so a percent sign
    // within a name or declared type is not taken for a marker.
    throw DataError(QStringLiteral("Column '%1' of table '%2' is %3, expected %4 (%5)")
                        .arg(column.name, table, found, QString::fromLatin1(kindName(expected)), wanted));
}
}

// --- columns

void Dataset::resolveFields()
{
    const SharedTable& t = table();
    // Closing keeps fields_, so fields generated at the first opening are used again at the next
    // one, and pointers to them stay valid.
    if (declared_.empty() && fields_.empty()) {
        for (const StoreColumn& c : t.columns()) {
            FieldDef def = FieldDef::column(c.name, c.kind, c.width);
            fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), def));
        }
    }
    // Column numbers are looked up again at each opening, since the table object is fetched anew
    // then.
    for (auto& f : fields_) {
        if (f->isStored()) {
            f->storeColumn_ = t.columnIndex(f->name());
            if (f->storeColumn_ < 0)
                throw DataError(QStringLiteral("Field '%1' not found").arg(f->name()));
            const StoreColumn& column = t.columns()[size_t(f->storeColumn_)];
            requireKind(tableName_, column, expectedKind(tableName_, *f));
            // The row's key is the store's: writing it would part the memory from the file.
            if (column.kind == ColumnKind::AutoKey)
                f->def_.readOnly = true;
            // A width of 0 means none was declared; the column's own is taken. A declared width
            // stands.
            if (f->def_.kind == ColumnKind::Text && f->def_.width == 0)
                f->def_.width = column.width;
        } else if (f->isLookup()) {
            // The key field is found by name among all fields, so it may be declared after the
            // lookup that uses it.
            Field* key = findField(f->def().keyField);
            if (!key)
                throw DataError(QStringLiteral("Field '%1' not found").arg(f->def().keyField));
            f->keyField_ = key->index();
        }
    }
    // The two numbers of a pair count different things: (0, 2) ties field 0 of the master to
    // column 2 of this dataset's table, not to field 2 of this dataset.
    linkFields_.clear();
    if (master_) {
        for (const auto& [masterColumn, detailColumn] : links_) {
            Field* m = master_->findField(masterColumn);
            const int d = t.columnIndex(detailColumn);
            if (!m)
                throw DataError(QStringLiteral("Field '%1' not found").arg(masterColumn));
            if (d < 0)
                throw DataError(QStringLiteral("Field '%1' not found").arg(detailColumn));
            linkFields_.emplace_back(m->index(), d);
        }
    }
    // Ordering works on table columns, so a lookup or calculated field is refused here just like
    // an unknown name.
    orderColumns_.clear();
    for (const QString& n : orderNames_) {
        Field* f = findField(n);
        if (!f || !f->isStored())
            throw DataError(QStringLiteral("Field '%1' not found").arg(n));
        orderColumns_.push_back(f->storeColumn_);
    }
    // A new list state can change the looked-up text in any row. The unique connection keeps a
    // reopened dataset from passing the signal on twice.
    for (auto& f : fields_)
        if (f->isLookup() && f->def().listDataset)
            connect(f->def().listDataset, &Dataset::activeChanged, this, &Dataset::valuesChanged,
                    Qt::UniqueConnection);
}

Field* Dataset::findField(const QString& name) const
{
    // The comparison is case-sensitive, and the first field of that name wins.
    for (const auto& f : fields_)
        if (f->name() == name)
            return f.get();
    return nullptr;
}

Field& Dataset::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        fail(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

// --- reading values

Value Dataset::storedValue(Slot slot, int field) const
{
    // Needs a slot that exists in the table and a stored field; the pending new row has neither a
    // slot nor stored values.
    const Field& f = *fields_[size_t(field)];
    return table().value(slot, f.storeColumn_);
}

Value Dataset::valueAt(int row, int field) const
{
    // The order of the tests matters. Lookup and calculated fields are worked out even in the
    // pending row, so pending_ is read for stored fields alone, and the pending test keeps the new
    // row's placeholder slot from reaching the table.
    const Field& f = *fields_[size_t(field)];
    if (f.isLookup())
        return lookupValue(row, f);
    if (f.isCalculated())
        return calculatedValue(row, field);
    if (row == current_ && isEditing())
        return pending_[size_t(field)];
    return storedValue(rows_[size_t(row)], field);
}

Value Dataset::lookupValue(int row, const Field& f) const
{
    // Reading the key through valueAt() makes the lookup of a row being edited follow the key just
    // set, before it is posted.
    const Value key = valueAt(row, f.keyField_);
    Dataset* list = f.def().listDataset;
    if (key.isNull() || !list || !list->active())
        return {};
    SharedTable& listTable = *list->table_;
    const int keyColumn = listTable.columnIndex(f.def().listKey);
    const int resultColumn = listTable.columnIndex(f.def().listResult);
    if (keyColumn < 0 || resultColumn < 0)
        return {};
    // The search covers the list's whole table, not the rows the list dataset currently shows, so
    // a link on the list does not hide a match.
    const qint64 slot = listTable.index({keyColumn}).findFirst({key});
    if (slot < 0 || listTable.isNull(Slot(slot), resultColumn))
        return {};
    const Value result = listTable.value(Slot(slot), resultColumn);
    // A result that is not text yields an empty text rather than a number. A width of 0 leaves the
    // text uncut; a width of 10 keeps its first 10 characters.
    const QString text = result.isText() ? result.asText() : QString();
    return Value::text(f.width() > 0 ? characters::left(text, f.width()) : text);
}

Value Dataset::calculatedValue(int row, int field) const
{
    if (!calcFields_)
        return {};
    // The handler fills the results of a whole row, but only one is returned, so each calculated
    // cell read costs a full run. Reading a calculated column from within the handler enters here
    // again and starts another run.
    std::vector<Value> results(fields_.size());
    calcFields_(CalcRow{*this, row, &results});
    return results[size_t(field)];
}

QString Dataset::textAt(int row, int field) const
{
    // Null and empty text both come out as an empty string; a caller that must tell them apart
    // needs valueAt().
    const Value v = valueAt(row, field);
    if (v.isNull())
        return {};
    if (v.isInteger())
        return integerText(v.asInteger());
    if (v.isMoney())
        return moneyText(v.asMoney());
    if (v.isDateTime())
        return dateTimeText(v.asDateTime());
    return v.asText();
}

QString Dataset::displayTextAt(int row, int field) const
{
    const Value v = valueAt(row, field);
    // Only calculated money gets the currency form; stored money reads the same as in textAt().
    if (v.isMoney() && fields_[size_t(field)]->isCalculated())
        return currencyText(v.asMoney());
    return textAt(row, field);
}

void Dataset::forEachText(int field, const std::function<void(int row, QByteArrayView utf8)>& visit) const
{
    const Field& f = *fields_[size_t(field)];
    const bool compact = f.isStored() && f.kind() == ColumnKind::Text;
    for (int row = 0; row < recordCount(); ++row) {
        // The pending row is left out of the short way because the table still holds its old cell,
        // or none for a new row. In the other branch the bytes live only until visit returns, so a
        // visitor must copy what it keeps.
        if (compact && !(row == current_ && isEditing()))
            visit(row, table().utf8(rows_[size_t(row)], f.storeColumn_));
        else
            visit(row, textAt(row, field).toUtf8());
    }
}

qint64 Dataset::keyAt(int row) const
{
    const Slot slot = rows_[size_t(row)];
    return slot == newRow ? -1 : table().key(slot);
}

// Gives one entry per field, with an empty Value for fields that are not stored, so the result is
// indexed by field number like pending_. It reads the table, not the pending values.
std::vector<Value> Dataset::storedRow(Slot slot) const
{
    std::vector<Value> values;
    for (const auto& f : fields_)
        values.push_back(f->isStored() ? storedValue(slot, f->index()) : Value());
    return values;
}
