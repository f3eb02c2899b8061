#pragma once

#include <QString>
#include <Qt>

// One column of a data grid as a screen declares it, for example
//   GridColumn("Summa_postavki").titled("Сумма поставки").wide(104).boldTitle().centredTitle()
class GridColumn {
public:
    explicit GridColumn(QString field) : field_(std::move(field)) {}

    GridColumn& titled(QString title)
    {
        title_ = std::move(title);
        return *this;
    }
    GridColumn& wide(int pixels)
    {
        width_ = pixels;
        return *this;
    }
    GridColumn& hidden()
    {
        visible_ = false;
        return *this;
    }
    GridColumn& aligned(Qt::Alignment alignment)
    {
        alignment_ = alignment;
        return *this;
    }
    GridColumn& boldTitle()
    {
        titleBold_ = true;
        return *this;
    }
    GridColumn& centredTitle()
    {
        titleAlignment_ = Qt::AlignHCenter;
        return *this;
    }

    const QString& field() const { return field_; }
    // The title shown: the declared one, or the field name.
    const QString& title() const { return title_.isEmpty() ? field_ : title_; }
    int width() const { return width_; } // 0: a width from the column's kind and size
    bool isVisible() const { return visible_; }
    Qt::Alignment alignment() const { return alignment_; } // empty: right for numbers and money, left otherwise
    bool titleBold() const { return titleBold_; }
    Qt::Alignment titleAlignment() const { return titleAlignment_; }

private:
    QString field_;
    QString title_;
    int width_ = 0;
    bool visible_ = true;
    Qt::Alignment alignment_;
    bool titleBold_ = false;
    Qt::Alignment titleAlignment_ = Qt::AlignLeft;
};
