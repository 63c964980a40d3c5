#pragma once

#include "model/QLMeasurementFile.h"

#include <cstddef>
#include <span>
#include <string_view>

// What a device value means: how much it takes to be full, and whether more
// of it is more light (RGB, GRAY_W) or more ink (CMYK, GRAY, GRAY_K, K). The
// one rule for the target colours, the wedge analysis and every other reader
// of device values.
struct DeviceScale {
    enum class Sense { ink, light };
    // The value of a full channel: 1, 100 or 255.
    double full = 100;
    Sense sense = Sense::ink;

    // 0 for paper (no ink, full light), 100 for full ink (no light), held
    // within 0 to 100.
    double tone(double value) const;
    // The share of light, 0 to 1: 1 - tone / 100.
    double lightShare(double value) const;

    bool operator==(const DeviceScale&) const = default;
};

// RGB channels share one scale, decided by all their values in the file: 0
// to 1 when none passes 1, 0 to 255 when any passes 100, else 0 to 100.
DeviceScale rgbScale(std::span<const QLMeasurementPatch> patches, std::span<const std::size_t> channels);

// A grey or ink channel on 0 to 100: GRAY_W (and GREY_W) is additive grey,
// 100 white; every other (GRAY, GRAY_K, K, CMYK_K, an n-colour ink) is ink.
DeviceScale inkChannelScale(std::string_view field);

// Whether the field is additive grey: GRAY_W or GREY_W, any case.
bool isAdditiveGray(std::string_view field);
