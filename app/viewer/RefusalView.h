#pragma once

#include "platform/view/Label.h"

#include <string>

// What the window shows in place of a preview when the file is refused: the
// message, centred, in the secondary label colour, cut at the tail when the
// window is too narrow for it.
class RefusalView : public platform::View {
public:
    explicit RefusalView(std::string message);

    std::string_view typeName() const override { return "RefusalView"; }
    const platform::Label& label() const { return *m_label; }

protected:
    void layoutChildren() override;

private:
    platform::Label* m_label;
};
