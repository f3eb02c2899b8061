#pragma once

#include "GrowingBytes.h"
#include "NarrowIntegers.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <vector>

// The texts of one column as UTF-8 in one buffer, each row holding the number of its text. A column that repeats a
// few texts many times (the kind of a payment document) stores each of them once, so that a million rows cost about
// a byte each; a column of mostly different texts (names, addresses) soon stops looking for repeats.
//
// A text reads back exactly as QString::fromUtf8 reads the bytes given; they are kept in the form that decodes to
// it, so that comparing the bytes orders the rows as comparing the decoded texts would.
class PooledTexts {
public:
    size_t size() const { return ids_.size(); }
    void reserve(size_t rows) { ids_.reserve(rows); }
    void shrinkToFit();

    void push_back(QByteArrayView utf8) { ids_.push_back(textNumber(utf8)); }
    void set(size_t row, QByteArrayView utf8) { ids_.set(row, textNumber(utf8)); }

    QByteArrayView utf8(size_t row) const { return utf8OfNumber(ids_[row]); }
    QString text(size_t row) const { return textOfNumber(ids_[row]); }
    // The number of the row's text: rows of one number hold one text, though a text may have several numbers.
    qint64 number(size_t row) const { return ids_[row]; }
    QByteArrayView utf8OfNumber(qint64 number) const;
    QString textOfNumber(qint64 number) const;
    // As QString::compare orders the two rows' texts, without decoding them.
    int compare(size_t a, size_t b) const;

    // As QString::compare orders the texts these valid UTF-8 bytes decode to (a byte order mark kept as a character).
    static int compareAsUtf16(QByteArrayView a, QByteArrayView b);

private:
    // The number of the text the bytes read as: a text seen before in a repetitive column, else a new one.
    qint64 textNumber(QByteArrayView utf8);
    qint64 numberOfStored(QByteArrayView stored);
    qint64 append(QByteArrayView stored);

    GrowingBytes bytes_;
    NarrowIntegers ends_; // where each text ends in bytes_; the next one starts there
    NarrowIntegers ids_;  // each row's text
    QHash<QByteArray, qint64> pool_;
    qsizetype hits_ = 0;
    bool pooling_ = true;
};
