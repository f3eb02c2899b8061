#include "TextSearch.h"

#include "PageDocument.h"

#include <algorithm>

namespace reports {

std::optional<TextMatch> findText(const PageDocument& document, const QString& needle, const TextPosition& after)
{
    const int pages = document.pageCount();
    if (needle.isEmpty() || pages == 0)
        return std::nullopt;
    const int start = std::clamp(after.page, 0, pages - 1);
    // One pass over every page, starting on the page of the last match and ending on it again for its earlier items.
    for (int step = 0; step <= pages; ++step) {
        const int page = (start + step) % pages;
        const auto items = document.items(page);
        const int from = step == 0 ? after.item + 1 : 0;
        const int to = step == pages ? std::min(after.item + 1, int(items.size())) : int(items.size());
        for (int i = from; i < to; ++i)
            if (items[size_t(i)].text.contains(needle, Qt::CaseInsensitive))
                return TextMatch{{page, i}, items[size_t(i)].box};
    }
    return std::nullopt;
}

}
