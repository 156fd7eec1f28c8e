// The input rows' tab control: unavailable tabs stay closed whoever asks, and assistive
// technology hears when a tab becomes available or unavailable.

#include "ui/widgets/paged_tab_widget.h"

#include <QAccessible>
#include <QTabBar>

#include "ui/widgets/accessible_controls.h"

namespace ornak {

PagedTabWidget::PagedTabWidget(QWidget* parent) : QTabWidget(parent) {
    installAccessibleControls();
    // Connected after QTabWidget's own reaction to its tab bar, so the page has changed with
    // the tab when the guard runs, and a page taken back is taken back with its tab.
    connect(this, &QTabWidget::currentChanged, this, &PagedTabWidget::keepAvailableTabShown);
}

void PagedTabWidget::setTabAvailable(int index, bool available) {
    if (isTabEnabled(index) == available) {
        return;
    }
    setTabEnabled(index, available);
    if (!QAccessible::isActive()) {
        return;
    }
    if (QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabBar())) {
        if (QAccessibleInterface* tab = bar->child(index)) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(tab, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void PagedTabWidget::keepAvailableTabShown(int index) {
    if (index < 0 || isTabEnabled(index)) {
        m_shown = index;
        return;
    }
    int back = m_shown;
    if (back < 0 || back >= count() || !isTabEnabled(back)) {
        back = -1;
        for (int t = 0; t < count() && back < 0; ++t) {
            back = isTabEnabled(t) ? t : -1;
        }
    }
    if (back >= 0) {
        setCurrentIndex(back);  // runs this guard again, for an available tab
    }
}

}  // namespace ornak
