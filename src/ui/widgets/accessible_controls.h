#pragma once
// What assistive technology sees of the editor's own controls, where Qt's own view falls short:
// - a tab bar is a page tab list whose tabs are named by their captions and report whether they
//   can be opened (an unavailable tab is disabled and offers no action); "Press" opens an
//   available tab only. Qt's view reports every tab as enabled and opens any tab on "Press".
// - a DropDownList is a combo box named by its accessible name ("INPUT 5 Input Delay",
//   "Ringback time") whose value is the text it shows. Qt's view of a combo box on Linux gives
//   the shown text as its name, so every delay list would be read out as "0".

namespace ornak {

// Installs these views for every such control made from now on; further calls do nothing.
void installAccessibleControls();

}  // namespace ornak
