#include "PageDocument.h"

namespace reports {

PageDocument::PageDocument() : layout_(std::make_shared<DocumentLayout>()) {}

PageDocument::PageDocument(std::shared_ptr<const DocumentLayout> layout, QString dateText)
    : layout_(layout ? std::move(layout) : std::make_shared<DocumentLayout>()), setup_(layout_->setup),
      dateText_(std::move(dateText))
{
}

Page& PageDocument::appendPage()
{
    Page& page = pages_.emplace_back();
    page.number = int(pages_.size());
    return page;
}

std::vector<TextItem> PageDocument::items(int index) const
{
    const Page& page = this->page(index);
    std::vector<TextItem> items;
    for (const PlacedBand& placed : page.bands) {
        const BandLayout& band = layout_->bands.at(size_t(placed.band));
        size_t value = size_t(placed.firstValue);
        for (const LaidText& object : band.objects) {
            QString text;
            for (const Segment& segment : object.segments) {
                switch (segment.kind) {
                case Segment::Kind::Literal: text += segment.literal; break;
                case Segment::Kind::Date: text += dateText_; break;
                case Segment::Kind::Page: text += QString::number(page.number); break;
                case Segment::Kind::Line: text += QString::number(placed.line); break;
                case Segment::Kind::Value: text += page.values.at(value++); break;
                }
            }
            items.push_back({object.name, object.box.translated(0, placed.top), std::move(text), object.style});
        }
    }
    return items;
}

}
