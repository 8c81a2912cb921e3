#pragma once

namespace narute {

// Holds a running download still while the stop question is open: the run
// neither fetches nor asks anything else nor ends until it is answered, so
// the question can never outlive its run.
class StopGate
{
public:
    virtual ~StopGate() = default;

    // False once the run is past its last check: there is nothing to stop.
    virtual bool holdRun() = 0;
    virtual void releaseRun() = 0;
};

} // namespace narute
