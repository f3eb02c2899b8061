#pragma once

#include <chrono>
#include <functional>
#include <future>

// Runs `work` on a thread of its own and waits for it here, calling `meanwhile` (when given) every 50 ms so that the
// windows stay painted while a server is slow to answer; returns what the work returned, or throws what it threw.
// Nothing else may use what the work uses until it is done.
template <typename Work> auto runAside(Work&& work, const std::function<void()>& meanwhile)
{
    auto done = std::async(std::launch::async, std::forward<Work>(work));
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (meanwhile)
            meanwhile();
    return done.get();
}
