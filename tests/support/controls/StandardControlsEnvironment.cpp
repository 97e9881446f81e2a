// Linked into every test program that builds skins with the framework's controls: they are
// registered once before the first test, as the launcher registers them at start.
#include "controls/StandardControls.h"

#include <gtest/gtest.h>

namespace {

class StandardControlsEnvironment : public testing::Environment {
public:
    void SetUp() override { Tarvo::RegisterStandardControls(); }
};

testing::Environment* const g_pStandardControls = testing::AddGlobalTestEnvironment(new StandardControlsEnvironment);

} // namespace
