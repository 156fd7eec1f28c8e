#pragma once
// The tab control of the input rows: a tab widget whose unavailable tabs cannot be opened by any
// path (a click, the keyboard, an assistive technology's "Press", setCurrentIndex from code) and
// are reported as disabled to assistive technology, which is told when a tab's availability
// changes.

#include <QTabWidget>

namespace ornak {

class PagedTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit PagedTabWidget(QWidget* parent = nullptr);

    // Makes tab index available or not. When the tab shown becomes unavailable, the tab bar
    // shows an available neighbour, as Qt's tab bar does for a disabled tab.
    void setTabAvailable(int index, bool available);

private:
    // Qt opens a disabled tab when code or its accessible tab asks for it; such a change is
    // taken back at once, to the tab shown before.
    void keepAvailableTabShown(int index);

    int m_shown = -1;
};

}  // namespace ornak
