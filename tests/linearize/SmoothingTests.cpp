#include "linearize/Smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

std::vector<double> inputs(int count)
{
    std::vector<double> x;
    for (int i = 0; i < count; ++i)
        x.push_back(100.0 * i / (count - 1));
    return x;
}

// A smooth curve with the bends of a real response.
double smooth(double x) { return 95 - 0.7 * x + 8 * std::sin(x / 30); }

TEST(Scatter, FoundFromTheStepsAlone)
{
    // 0.3 L* of noise on 129 steps: the estimate within a fifth of it.
    std::mt19937_64 engine(7);
    std::normal_distribution<double> noise(0, 0.3);
    const auto x = inputs(129);
    std::vector<double> y;
    for (double v : x)
        y.push_back(smooth(v) + noise(engine));
    EXPECT_NEAR(estimateScatter(x, y), 0.3, 0.06);
    std::vector<double> clean;
    for (double v : x)
        clean.push_back(smooth(v));
    EXPECT_LT(estimateScatter(x, clean), 0.01);
}

TEST(Scatter, SmoothingBringsTheStepsCloserToTheTruth)
{
    std::mt19937_64 engine(11);
    std::normal_distribution<double> noise(0, 0.3);
    const auto x = inputs(51);
    std::vector<double> y;
    for (double v : x)
        y.push_back(smooth(v) + noise(engine));
    const auto z = smoothByRisk(x, y, estimateScatter(x, y));
    double before = 0;
    double after = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        before += std::pow(y[i] - smooth(x[i]), 2);
        after += std::pow(z[i] - smooth(x[i]), 2);
    }
    EXPECT_LT(after, before / 2);
    // Nothing to smooth: the steps as they are.
    EXPECT_EQ(smoothByRisk(x, y, 0), y);
}

TEST(Scatter, TheRiskSmootherKeepsTheBendsOfAnExactCurve)
{
    // Noise of a thousandth of L*: the sine's bends, many times larger,
    // stay as they are.
    const auto x = inputs(21);
    std::vector<double> y;
    for (double v : x)
        y.push_back(smooth(v));
    const auto z = smoothByRisk(x, y, 0.001);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(z[i], y[i], 0.01) << "at " << x[i];
}

TEST(NonIncreasing, PoolsWhatRises)
{
    EXPECT_EQ(nonIncreasing(std::vector<double> { 5, 4, 6, 2, 3, 1 }),
        (std::vector<double> { 5, 5, 5, 2.5, 2.5, 1 }));
}

} // namespace
