#pragma once

#include <QHeaderView>

// The narrow row header of a data grid: it shows nothing but a marker on the current row, whose shape tells the
// dataset's state (a triangle while browsing, an I-beam while the row is edited, a star for a new row).
class RowMarkerHeader : public QHeaderView {
public:
    enum class Marker { Browse, Edit, Insert };

    explicit RowMarkerHeader(QWidget* parent = nullptr);

    // Moves the marker; repaints only the two sections concerned.
    void setMarker(int row, Marker marker);
    int markedRow() const { return row_; }
    Marker marker() const { return marker_; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int row_ = -1;
    Marker marker_ = Marker::Browse;
};
