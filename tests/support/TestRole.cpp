/*
 * Lets a test program run one named case picked by an argument. Each TestRole adds itself to a
 * shared list when constructed; takeFrom looks for the first argument that matches a role,
 * registers its case with GoogleTest and narrows the filter to it. It must therefore run after the
 * roles exist and before the tests start.
 */
#include "TestRole.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

struct Role {
    std::string switchName;
    TestRole::Cases cases;
};

std::vector<Role>& roles()
{
    // Made on first use, so roles declared as globals in other files can register in whatever
    // order they are initialised.
    static std::vector<Role> declared;
    return declared;
}

class RoleCase : public testing::Test {
public:
    explicit RoleCase(std::function<void()> run) : run_(std::move(run)) {}
    void TestBody() override { run_(); }

private:
    std::function<void()> run_;
};

} // namespace

TestRole::TestRole(std::string switchName, Cases cases) { roles().push_back({std::move(switchName), std::move(cases)}); }

void TestRole::takeFrom(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        for (const Role& role : roles()) {
            const std::string_view argument = argv[i];
            const std::string prefix = "--" + role.switchName + '=';
            if (!argument.starts_with(prefix))
                continue;
            const std::string name(argument.substr(prefix.size()));
            const auto found = role.cases.find(name);
            // An unknown name becomes a failing test; otherwise the filter would match nothing.
            std::function<void()> run = [name] { FAIL() << "no case " << name; };
            if (found != role.cases.end())
                run = found->second;
            testing::RegisterTest("TestRole", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [run] { return new RoleCase(run); });
            GTEST_FLAG_SET(filter, "TestRole." + name);
            return;
        }
}
