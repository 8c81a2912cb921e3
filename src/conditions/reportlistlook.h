#pragma once

class QTreeView;

namespace narute {

// The look every report list of the window shares: flat rows selected whole
// and one at a time, fixed columns with no sort arrow in the header, and a
// light yellow background while the list has the focus. headerClickable
// says whether a click on a header reaches the list (to sort it).
void setUpReportListLook(QTreeView *view, bool headerClickable);

// A column's width in pixels from the twips the list's column table gives.
int reportColumnPixels(int twips);

} // namespace narute
