#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace reports {

// A template's font: Arial, black, its character height in pixels at 96 dpi, bold or not.
struct TemplateFont {
    int heightPx = 13;
    bool bold = false;

    // The point size: height × 72 / 96, rounded to the nearest whole point (13 px → 10 pt, 21 px → 16 pt).
    int pointSize() const { return (heightPx * 72 + 48) / 96; }
    bool operator==(const TemplateFont&) const = default;
};

// The font a band and an object take when they set none: Arial 10 pt.
inline constexpr TemplateFont defaultFont{13, false};

// The sides of a text object's frame, combined as bits.
enum FrameSide : int { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

enum class HAlign : unsigned char { Left, Center, Right, Justify };
enum class VAlign : unsigned char { Top, Center };

// A text object. Geometry in millimetres from the top-left corner of its band, or of the printable area for an object
// placed on the page outside every band. The text holds fixed lines ("\n" between them) that may contain bracketed
// expressions: [DATE], [Page#], [LINE#], column bindings written [dataset."column"] and, in a summary band only, the
// totals over the master data band's rows [SUM(dataset."column")] and [COUNT()].
struct TemplateText {
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString text;
    std::optional<TemplateFont> font; // none: the band's font
    int frame = FrameNone;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

enum class BandKind : unsigned char { ReportTitle, PageHeader, MasterData, ReportSummary, PageFooter };

// A band spans the printable width and has a fixed height in millimetres; it never stretches. A report summary is
// printed once, under the last master row (on a new page, under its page header, when it no longer fits above the
// page footer).
struct TemplateBand {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 0;
    QString dataset; // master data only: the report dataset it runs through; empty for none
    std::optional<TemplateFont> font; // none: the default font
    std::vector<TemplateText> objects;
};

// One page set-up: paper and margins in millimetres, at most one band of each kind, and the objects printed once on
// the first page at fixed positions.
struct TemplatePage {
    QString name = QStringLiteral("Page1");
    double paperWidth = 210;
    double paperHeight = 297;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;
    bool frameAround = false; // a frame around the printable area of every page
    std::vector<TemplateBand> bands;
    std::vector<TemplateText> pageObjects;
};

// A report template: its name, the report datasets it lists, and its page (none for an empty template).
struct ReportTemplate {
    QString name;
    QStringList datasets;
    std::optional<TemplatePage> page;
};

}
