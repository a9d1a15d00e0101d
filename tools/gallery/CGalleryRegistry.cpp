#include "CGalleryRegistry.h"

#include <algorithm>
#include <cstdio>

namespace {

std::vector<CGalleryRegistry::Page>& Registry()
{
    // Function-local so that pages registering from other translation units'
    // static initialisers find it constructed.
    static std::vector<CGalleryRegistry::Page> s_pages;
    return s_pages;
}

} // namespace

bool CGalleryRegistry::Add(const QString& qsId, const QString& qsTitle, std::function<QWidget*()> fnMake)
{
    auto& pages = Registry();
    const bool bTaken = std::any_of(pages.begin(), pages.end(), [&](const Page& page) { return page.qsId == qsId; });
    if (bTaken) {
        std::fprintf(stderr, "quarna-gallery: page id \"%s\" registered twice; the first one stays\n",
                     qPrintable(qsId));
        return true;
    }
    pages.push_back(Page{qsId, qsTitle, std::move(fnMake)});
    return true;
}

std::vector<CGalleryRegistry::Page> CGalleryRegistry::Pages()
{
    auto pages = Registry();
    std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.qsId < b.qsId; });
    return pages;
}
