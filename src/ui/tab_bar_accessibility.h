#pragma once
// What assistive technology sees of a tab bar: a page tab list whose tabs are named by their
// captions and report whether they can be opened (an unavailable tab is disabled and offers no
// action); "Press" opens an available tab only. Qt's own view reports every tab as enabled and
// opens any tab on "Press".

namespace ornak {

// Installs this view for every QTabBar made from now on; further calls do nothing.
void installTabBarAccessibility();

}  // namespace ornak
