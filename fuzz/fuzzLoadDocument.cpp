// loadDocument on a file of one kind; the kind comes from the build
// (INKPEEK_FUZZ_EXTENSION), one program per extension.

#include "Contract.h"
#include "ScratchFile.h"

#include <cstdlib>

namespace {

// Reads every field, so that a model holding something broken (a dangling
// view, an uninitialised value) is touched while the sanitizers watch.
struct Touch {
    // Grows with what is read, so the final return depends on the reads and the compiler cannot
    // drop them as unused.
    std::size_t count = 0;
    void text(const std::string& value) { count += value.size(); }
    // NaN is the one value unequal to itself, so it adds 2 and any other number adds 1; choosing
    // between them makes the result depend on the value itself, which lets a memory sanitizer
    // notice an uninitialised one.
    void number(double value) { count += value == value ? 1 : 2; }
    void labs(const std::vector<QLLab>& values)
    {
        for (const QLLab& lab : values)
            number(lab.L), number(lab.a), number(lab.b);
    }
    void curves(const std::vector<QLCurve>& values)
    {
        for (const QLCurve& curve : values)
            for (double value : curve)
                number(value);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so it is created on the first input and every later one reuses the same path and
    // descriptor.
    static ScratchFile file(INKPEEK_FUZZ_EXTENSION);
    file.write(data, size);
    const auto document = loadOrRefuse(file.path());
    // An allowed refusal comes back empty and ends the run normally; a forbidden one has already
    // aborted inside loadOrRefuse.
    if (!document)
        return 0;
    Touch touch;
    touch.text(document->name());
    std::visit(
        [&](const auto& content) {
            using Content = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<Content, QLDocument::KvrV1>) {
                for (const auto& component : content.components)
                    touch.text(component.name), touch.labs(component.ramp);
            } else if constexpr (std::is_same_v<Content, QLDocument::KvrV3>) {
                for (const auto& name : content.componentNames)
                    touch.text(name);
                touch.labs(content.labs);
            } else if constexpr (std::is_same_v<Content, QLDocument::Quad>) {
                touch.curves(content.file.curves);
                touch.text(content.file.headerLine);
            } else if constexpr (std::is_same_v<Content, QLDocument::Vlp>) {
                touch.text(content.subtitle);
                touch.labs(content.softProof);
            } else if constexpr (std::is_same_v<Content, QLDocument::Measurement>) {
                touch.text(content.file.format);
                for (const auto& [keyword, value] : content.file.properties)
                    touch.text(keyword), touch.text(value);
                for (const auto& field : content.file.deviceFields)
                    touch.text(field);
                for (const auto& patch : content.file.patches) {
                    // A patch without an id counts as empty text and adds nothing.
                    touch.text(patch.id.value_or(""));
                    for (double value : patch.device)
                        touch.number(value);
                    touch.labs({ patch.lab });
                }
            } else {
                // Kvrc and Vrx land here, as both have curves and ramp; a new kind lacking either
                // member would fail to compile rather than go unread.
                touch.curves(content.curves);
                touch.labs(content.ramp);
            }
        },
        document->content);
    return touch.count == static_cast<std::size_t>(-1) ? 1 : 0;
}
