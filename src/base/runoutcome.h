#pragma once

namespace narute {

// How a download ended. A run that was stopped and also failed counts as
// stopped.
enum class RunOutcome { Normal, Stopped, Failed };

} // namespace narute
