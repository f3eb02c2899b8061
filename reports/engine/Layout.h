#pragma once

#include "ReportTemplate.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace reports {

// How a text object looks once placed: Arial at a point size, bold or not, black, with its frame and alignment.
struct TextStyle {
    int pointSize = 10;
    bool bold = false;
    int frame = FrameNone;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool operator==(const TextStyle&) const = default;
};

// A piece of a text object's content. Values are taken in order from the placed band that prints the object.
struct Segment {
    enum class Kind : unsigned char { Literal, Date, Page, Line, Value };
    Kind kind = Kind::Literal;
    QString literal;
    bool operator==(const Segment&) const = default;
};

// A text object ready to be placed: box in millimetres from its band's origin, style resolved, content parsed.
struct LaidText {
    QString name;
    QRectF box;
    TextStyle style;
    std::vector<Segment> segments;
};

// A band ready to be placed: height in millimetres and its objects; valueCount is the number of Value segments of
// all its objects, which every placement of the band carries.
struct BandLayout {
    QString name;
    double height = 0;
    int valueCount = 0;
    std::vector<LaidText> objects;
};

// Paper and margins in millimetres.
struct PageSetup {
    QSizeF paper{210, 297};
    QMarginsF margins{10, 10, 10, 10};
    bool frameAround = false;

    QSizeF printable() const
    {
        return {paper.width() - margins.left() - margins.right(), paper.height() - margins.top() - margins.bottom()};
    }
};

// Which band of a layout plays which part on the pages; -1 for a part the template lacks. The objects placed on the
// page outside every band form one band of height 0, placed once at the top of page 1.
struct BandRoles {
    int reportTitle = -1;
    int pageHeader = -1;
    int masterData = -1;
    int reportSummary = -1;
    int pageFooter = -1;
    int pageObjects = -1;
    bool operator==(const BandRoles&) const = default;
};

// What a page document needs to draw its pages, shared by every page of one run and by every layout of it onto
// other margins. The set-up is the template's own: the one its bands were designed for.
struct DocumentLayout {
    PageSetup setup;
    std::vector<BandLayout> bands;
    BandRoles roles;
};

}
