#pragma once

#include "platform/view/View.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace viewer_test {

inline std::string example(const std::string& name) { return std::string(INKPEEK_SOURCE_DIR) + "/examples/" + name; }

// A KVR version 3 profile with `count` samples spread over the gamut: the
// most the plot draws one by one is 2,999.
inline std::string gamutProfileJson(int count, const std::string& name = "Gamut")
{
    std::string json = "{\"version\":3,\"profileName\":\"" + name + "\",\"inkComponents\":[{\"name\":\"K\"}],\"samples\":[";
    for (int i = 0; i < count; ++i) {
        const double u = std::fmod(i * 0.6180339887498949, 1.0);
        const double v = std::fmod(i * 0.7548776662466927 + 0.3, 1.0);
        const double w = std::fmod(i * 0.5698402909980532 + 0.1, 1.0);
        const double L = 5 + 90 * u;
        const double chroma = 60 * std::sin(M_PI * (L - 5) / 90) * std::sqrt(w);
        json += (i ? "," : "") + std::string("{\"L\":") + std::to_string(L) + ",\"a\":"
            + std::to_string(chroma * std::cos(2 * M_PI * v)) + ",\"b\":" + std::to_string(chroma * std::sin(2 * M_PI * v))
            + "}";
    }
    return json + "]}";
}

// The first view of type T in the tree under `view`, depth first; none when
// there is none.
template <typename T>
T* firstOfType(platform::View& view)
{
    if (auto* found = dynamic_cast<T*>(&view))
        return found;
    for (const auto& child : view.children()) {
        if (auto* found = firstOfType<T>(*child))
            return found;
    }
    return nullptr;
}

// A folder of its own for one test, removed with it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkpeek-viewer-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return m_path + "/" + name; }

    // Replaces the file whole, as a tool that saves atomically does.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string target = path(name);
        const std::string temporary = target + ".saving";
        std::ofstream(temporary, std::ios::binary) << bytes;
        std::filesystem::rename(temporary, target);
        return target;
    }

private:
    std::string m_path;
};

} // namespace viewer_test
