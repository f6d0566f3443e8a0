// A component that writes every lifecycle hook it receives into a shared list, for order tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace testing_support {

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::string label = "r";

    // Copies write into the original's list, so a test reads one list for a template and its copies.
    void CopyRuntimeFrom(const Recorder& original) {
        log = original.log;
        label = original.label;
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { log->push_back(label + ":" + hook); }
};

}  // namespace testing_support
