#pragma once

#include <QPixmap>
#include <QWidget>

// A picture drawn stretched over the widget's whole area, whatever the widget's size; it asks for no size of its own,
// so the window around it decides.
class StretchedPicture : public QWidget {
public:
    explicit StretchedPicture(const QPixmap& picture, QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};
