#pragma once

#include "DateTime.h"
#include "Money.h"

#include <QString>
#include <variant>

// One column value as the data layer passes it around: empty (NULL), a whole number, money, a date-time or text.
// Empty is distinct from empty text and from zero.
class Value {
public:
    Value() = default;
    static Value integer(qint64 v) { return Value(Data(std::in_place_index<1>, v)); }
    static Value money(Money v) { return Value(Data(std::in_place_index<2>, v)); }
    static Value dateTime(DateTime v) { return Value(Data(std::in_place_index<3>, v)); }
    static Value text(QString v) { return Value(Data(std::in_place_index<4>, std::move(v))); }

    bool isNull() const { return data_.index() == 0; }
    bool isInteger() const { return data_.index() == 1; }
    bool isMoney() const { return data_.index() == 2; }
    bool isDateTime() const { return data_.index() == 3; }
    bool isText() const { return data_.index() == 4; }

    // Each accessor expects the matching alternative; callers check first.
    qint64 asInteger() const { return std::get<1>(data_); }
    Money asMoney() const { return std::get<2>(data_); }
    DateTime asDateTime() const { return std::get<3>(data_); }
    const QString& asText() const { return std::get<4>(data_); }

    bool operator==(const Value& other) const = default;

private:
    using Data = std::variant<std::monostate, qint64, Money, DateTime, QString>;
    explicit Value(Data d) : data_(std::move(d)) {}
    Data data_;
};
