#pragma once

#include "model/QLLab.h"
#include "model/QLMeasurementFile.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneView.h"
#include "platform/scene/SceneViewSettings.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// The scene of the 3D Lab scatter plot and the settings of the view that
// shows it.
struct QLLabScatterScene {
    platform::scene::Scene scene;
    platform::scene::SceneViewSettings settings;
    // The parent of the sample spheres, which are its first children in
    // sample order.
    platform::scene::NodeId samples = 0;
};

// A drawn sample, for the read-out of the sphere under the pointer.
struct QLScatterSample {
    // In the file (or the comparison's pairs).
    std::size_t index = 0;
    QLLab lab {};
    // In a comparison: the ΔE00 of the pair.
    std::optional<double> deltaE {};
    // Of a measurement file: the patch, with its id and device values.
    std::optional<QLMeasurementPatch> patch {};
    bool operator==(const QLScatterSample&) const = default;
};

// The plot, knowing which sample each of its spheres shows.
class QLLabScatterView : public platform::scene::SceneView {
public:
    // `samples` pair with the sample spheres in order.
    QLLabScatterView(QLLabScatterScene made, std::vector<QLScatterSample> samples);

    // The sample drawn in front at `point`, in the view's drawing space.
    std::optional<QLScatterSample> sampleAt(platform::Point point) const;

private:
    platform::scene::NodeId m_samplesNode;
    std::vector<QLScatterSample> m_samples;
};

// The samples that makeLabScatterScene draws, in order.
std::vector<QLScatterSample> drawnScatterSamples(const std::vector<QLLab>& labs);

// Samples in file order; at most 2999 of them become spheres.
QLLabScatterScene makeLabScatterScene(const std::vector<QLLab>& labs);

// The rotatable 3D plot of the samples, ready to be placed in a layout.
std::unique_ptr<QLLabScatterView> makeLabScatterView(const std::vector<QLLab>& labs);

// Every step-th sample is drawn, starting with the first.
std::size_t labScatterStep(std::size_t sampleCount);

// One scene unit is 100 units of L*, a* or b*; L* 50 sits at the origin and
// positive b* lies away from the camera.
platform::scene::Vector3 labScatterPosition(const QLLab& lab);
