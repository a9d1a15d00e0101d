#pragma once

#include <QWidget>

class QListWidget;
class QScrollArea;

// The interactive gallery: the list of pages on the left, the chosen page on
// the right, built when first chosen.
class CGalleryWindow : public QWidget {
    Q_OBJECT
public:
    explicit CGalleryWindow(QWidget* pParent = nullptr);

private:
    void ShowPage(int nRow);

    QListWidget* m_pList = nullptr;
    QScrollArea* m_pArea = nullptr;
};
