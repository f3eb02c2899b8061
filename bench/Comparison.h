#pragma once

// What every benchmark here shares: the database its one argument names; what it prints: the best of a few timed
// runs, and one line per comparison, "<name>: ratio <R> (<ours> s vs <baseline> s)".

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

// The database file the one argument names; an empty text, after printing "Usage: <usage>", when there is not
// exactly one argument or it names no file.
inline QString databaseArgument(int argc, char* argv[], const char* usage)
{
    if (argc == 2 && QFileInfo::exists(QString::fromLocal8Bit(argv[1])))
        return QString::fromLocal8Bit(argv[1]);
    std::fprintf(stderr, "Usage: %s\n", usage);
    return {};
}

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
