#pragma once

#include "model/QLLab.h"
#include "model/QLMeasurementFile.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneView.h"
#include "platform/scene/SceneViewSettings.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The scene of the 3D Lab scatter plot and the settings of the view that
// shows it.
struct QLLabScatterScene {
    platform::scene::Scene scene;
    platform::scene::SceneViewSettings settings;
    // The parent of the sample spheres, which are its first children in
    // sample order.
    platform::scene::NodeId samples = 0;
    // Framed to the samples: where they lie (each held inside the L*a*b*
    // box), for the view to fill itself with them at its size.
    std::vector<platform::scene::Vector3> framedPoints {};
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
    // The fields of its device values, shared by every sample of the file.
    std::shared_ptr<const std::vector<std::string>> deviceFields {};
    bool operator==(const QLScatterSample&) const = default;
};

// The plot, knowing which sample each of its spheres shows.
class QLLabScatterView : public platform::scene::SceneView {
public:
    // `samples` pair with the sample spheres in order.
    QLLabScatterView(QLLabScatterScene made, std::vector<QLScatterSample> samples);

    // The sample drawn in front at `point`, in the view's drawing space.
    std::optional<QLScatterSample> sampleAt(platform::Point point) const;

    // Framed to its samples, the camera is framed again to the view's size
    // whenever that changes, until the user moves it, and on a reset.
    void resetCamera() override;

protected:
    void layoutChildren() override;

private:
    void frameToSamples();


    platform::scene::NodeId m_samplesNode;
    std::vector<QLScatterSample> m_samples;
    std::vector<platform::scene::Vector3> m_framedPoints;
    std::optional<platform::scene::CameraState> m_framedCamera;
    platform::Size m_framedSize;
};

// The samples that makeLabScatterScene draws, in order.
std::vector<QLScatterSample> drawnScatterSamples(const std::vector<QLLab>& labs);

// Where the plot's camera looks: from the same side at the whole L*a*b*
// space (profiles and curve files), or at the samples themselves (measured
// charts, which fill only a part of the space): the scene's camera sees
// their bounding sphere fill the view's shorter side, and the view moves it
// closer until the samples span nine tenths of its width or height.
enum class ScatterFraming { labSpace, samples };

// Samples in file order; at most 2999 of them become spheres.
QLLabScatterScene makeLabScatterScene(
    const std::vector<QLLab>& labs, ScatterFraming framing = ScatterFraming::labSpace);

// The rotatable 3D plot of the samples, ready to be placed in a layout.
std::unique_ptr<QLLabScatterView> makeLabScatterView(const std::vector<QLLab>& labs);

// Every step-th sample is drawn, starting with the first.
std::size_t labScatterStep(std::size_t sampleCount);

// One scene unit is 100 units of L*, a* or b*; L* 50 sits at the origin and
// positive b* lies away from the camera.
platform::scene::Vector3 labScatterPosition(const QLLab& lab);

// Where the drawn samples lie, each held inside the L*a*b* box so that one
// wild value cannot shrink the others to a dot when a view is framed to them.
std::vector<platform::scene::Vector3> labScatterFramedPositions(const std::vector<QLLab>& labs);
