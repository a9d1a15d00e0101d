#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The pages of quarna-gallery. Each widget family adds its page from its own
// source file in tools/gallery/pages with one line at namespace scope:
//
//   static const bool s_buttonsPageRegistered =
//       CGalleryRegistry::Add(QStringLiteral("buttons"), QStringLiteral("Buttons"), &MakeButtonsPage);
//
// (a name of the page's own: the pages are compiled in batches, several to a
// translation unit).
// The factory builds the page as one parentless widget showing the family in
// its typical states (the gallery lays it out and owns it afterwards). Pages
// are listed in the order of their ids. The application sheet of the
// standard look is installed before any factory runs; a page that needs the
// settings look sets the settings sheet on its own top widget.
class CGalleryRegistry {
public:
    struct Page {
        QString qsId;    // file name of the page's shot: [a-z0-9_-]+
        QString qsTitle; // shown in the page list
        std::function<QWidget*()> fnMake;
    };

    // Answers true so it can initialise a static; an id given twice keeps
    // the first page and is reported on standard error.
    static bool Add(const QString& qsId, const QString& qsTitle, std::function<QWidget*()> fnMake);

    // Sorted by id.
    static std::vector<Page> Pages();
};
