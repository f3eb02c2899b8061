#pragma once

#include <functional>
#include <map>
#include <string>

// A test program that starts itself again in another role (the other terminal of a test, say) names the role and the
// case by a switch on its command line, "--<switch>=<case>": that run has the case as its one test, and no other run
// lists it. A test file declares its role once, at namespace scope.
class TestRole {
public:
    using Cases = std::map<std::string, std::function<void()>>;
    TestRole(std::string switchName, Cases cases);

    // Makes the case the command line names, if any, the run's only test; main calls it once gtest has taken its own
    // flags.
    static void takeFrom(int argc, char** argv);
};
