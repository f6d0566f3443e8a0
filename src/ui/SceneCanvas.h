// Building a scene canvas from its template, as both scene UI managers do.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Instantiates the template under its own name into `instance` and initialises its canvas component.
template <class CanvasT>
engine::Ref<CanvasT> BuildSceneCanvas(const engine::Ref<engine::GameObject>& templateObj,
                                      engine::Ref<engine::GameObject>& instance, const std::string& owner) {
    if (!templateObj) {
        engine::Log::Error(owner + ": the canvas template is not set");
        return nullptr;
    }
    engine::GameObject& canvas = engine::Instantiate(*templateObj);
    canvas.SetName(templateObj->Name());
    instance = &canvas;
    engine::Ref<CanvasT> component = canvas.GetComponent<CanvasT>();
    if (component) component->init();
    else engine::Log::Error(owner + ": the canvas template has no " + CanvasT::kTypeName + " component");
    return component;
}
