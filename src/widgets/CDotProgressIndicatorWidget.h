#pragma once

// The page dots: one dot per page, ten to a row, the current page
// highlighted. A tap (press and release on the widget) emits signalClicked;
// the owner decides what it means.

#include <QRect>
#include <QWidget>

namespace UI_Components {

class CDotProgressIndicatorWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(unsigned int NbOfPages READ NbOfPages WRITE SetNbOfPages)
    Q_PROPERTY(unsigned int CurrentPage READ CurrentPage WRITE SetCurrentPage)

public:
    explicit CDotProgressIndicatorWidget(QWidget* parent = nullptr);
    ~CDotProgressIndicatorWidget() override;

    unsigned int NbOfPages() const { return m_uNbOfPages; }
    unsigned int CurrentPage() const { return m_uCurrentPage; }
    // Each write repaints; a current page not below the page count
    // highlights no dot.
    void SetNbOfPages(unsigned int uPages);
    void SetCurrentPage(unsigned int uPage);

    // Where dot uIndex is painted at the present size.
    QRect DotRect(unsigned int uIndex) const;

signals:
    void signalClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    unsigned int m_uNbOfPages = 0;
    unsigned int m_uCurrentPage = 0;
    bool m_bPressed = false;
};

} // namespace UI_Components
