#pragma once

namespace narute::sim {

// Page layouts. A: the layout mode C reads (result pages and group pages
// alike). B: the layout modes A and B read; their group pages are layout C.
enum class Layout { A, B };

// How a request gets its layout: fixed, or chosen from the request's shape.
enum class LayoutMode { A, B, Auto };

} // namespace narute::sim
