#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace tf::test {

// A fresh engine per test, class-wide state reset, and fixed-length frames.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // Runs n frames of dt seconds (default: two fixed steps each).
    void frames(int n = 1, float dt = 0.04f);
    // Runs frames until seconds of game time have passed.
    void run(float seconds, float dt = 0.02f);

    // Callback log of Recorders; declared before the engine so it outlives their teardown.
    std::vector<std::string> log;
    std::unique_ptr<Engine> engine;
};

// The first object named name in every loaded scene, inactive ones too; null when none.
GameObject* findAnyObject(const std::string& name);

// Appends "<name>.<callback>" to a shared log for each lifecycle callback it receives.
class Recorder : public Component {
public:
    explicit Recorder(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log)
    {
    }

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void note(const std::string& what) { log_.push_back(name_ + "." + what); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

} // namespace tf::test
