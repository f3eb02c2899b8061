#pragma once

// What every benchmark here prints: the best of a few timed runs, and one line per comparison,
// "<name>: ratio <R> (<ours> s vs <baseline> s)".

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

inline double bestSeconds(const std::function<void()>& work, int runs = 3)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

inline void printComparison(const QString& name, double ours, double baseline)
{
    std::printf("%s: ratio %.3f (%.4f s vs %.4f s)\n", name.toUtf8().constData(), ours / baseline, ours, baseline);
    std::fflush(stdout);
}
