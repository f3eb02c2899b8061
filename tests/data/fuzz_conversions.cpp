// libFuzzer target for long runs of the conversions against their oracle:
//   CXX=clang++ cmake -S . -B build-fuzz -DTROVEL_FUZZ=ON && cmake --build build-fuzz --target fuzz_conversions
//   build-fuzz/tests/data/fuzz_conversions -max_total_time=3600
#include "ConversionOracle.h"

#include <QLocale>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::string d = oracle::disagreement(text); !d.empty()) {
        std::fprintf(stderr, "%s\n", d.c_str());
        std::abort();
    }
    return 0;
}
