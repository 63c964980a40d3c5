#pragma once

#include "model/QLLab.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneView.h"
#include "platform/scene/SceneViewSettings.h"

#include <cstddef>
#include <memory>
#include <vector>

// The scene of the 3D Lab scatter plot and the settings of the view that
// shows it.
struct QLLabScatterScene {
    platform::scene::Scene scene;
    platform::scene::SceneViewSettings settings;
};

// Samples in file order; at most 2999 of them become spheres.
QLLabScatterScene makeLabScatterScene(const std::vector<QLLab>& labs);

// The rotatable 3D plot of the samples, ready to be placed in a layout.
std::unique_ptr<platform::scene::SceneView> makeLabScatterView(const std::vector<QLLab>& labs);

// Every step-th sample is drawn, starting with the first.
std::size_t labScatterStep(std::size_t sampleCount);

// One scene unit is 100 units of L*, a* or b*; L* 50 sits at the origin and
// positive b* lies away from the camera.
platform::scene::Vector3 labScatterPosition(const QLLab& lab);
