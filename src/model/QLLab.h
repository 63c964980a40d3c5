#pragma once

// One CIE L*a*b* colour. No range is enforced: files hold what they hold.
struct QLLab {
    double L = 0;
    double a = 0;
    double b = 0;

    bool operator==(const QLLab&) const = default;
};
