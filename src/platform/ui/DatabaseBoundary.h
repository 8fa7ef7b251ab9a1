#pragma once

#include "Prompt.h"
#include "db/Error.h"

#include <exception>
#include <utility>

// The one place where a handler that reaches the database meets a failure: the user is told
// in a "Critical Error" box with the database's message, and the window stays usable. Every
// slot that sends a statement runs through it, so no db::Error escapes the event loop.
namespace DatabaseBoundary {

void tell(Prompt& prompt, const std::exception& failure);

// Runs the handler; true when it finished, false when a failure was told.
template <typename Handler> bool run(Prompt& prompt, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& failure) {
        tell(prompt, failure);
    }
    return false;
}

// A slot for connect(): the handler (taking no arguments) wrapped in the boundary; the signal's
// arguments are ignored.
template <typename Handler> auto guarded(Prompt& prompt, Handler handler)
{
    return [&prompt, handler = std::move(handler)](auto&&...) { run(prompt, handler); };
}

} // namespace DatabaseBoundary
