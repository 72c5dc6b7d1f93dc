// The forward equations against the computer-program verification values
// that IAPWS-IF97 publishes: every value must round to the printed digits.
#include "ForwardData.h"
#include "properties/Mirtel.h"
#include "properties/boundaries.h"
#include "properties/region3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>

using namespace mirtel;
using forward_data::Published;

namespace {

constexpr double kelvin = 273.15;

// Within half a unit of the last printed digit, plus `extra` where the input
// itself is rounded.
::testing::AssertionResult agrees(const Published& v, double value, double extra = 0.0) {
    const double error = value - v.value;
    if (std::fabs(error) <= v.half_unit + extra) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << std::setprecision(12) << v.quantity << " at " << v.inputs << ": got " << value << ", published "
        << v.value << ", error " << error << " (allowed " << v.half_unit + extra << ")";
    return ::testing::AssertionFailure() << out.str();
}

using PtFunction = std::function<double(double p, double t)>;

// Checks every published (T, p) row of `equation` against the function named
// for its quantity.
void check_pt_rows(const std::string& equation, const std::map<std::string, PtFunction>& functions) {
    int checked = 0;
    for (const Published& v : forward_data::published(equation)) {
        const auto f = functions.find(v.quantity);
        if (f == functions.end()) continue;
        EXPECT_TRUE(agrees(v, f->second(v.in.at("p"), v.in.at("T") - kelvin)));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace

TEST(ForwardVerification, Region1_PublishedValues) {
    check_pt_rows("region1", {{"v", V1_PT}, {"h", HW_PT}, {"s", SW_PT}});
    // The checked volume and the general functions give the same numbers there.
    check_pt_rows("region1", {{"v", VW_PT}, {"h", h_pt}, {"s", S_PT}});
}

TEST(ForwardVerification, Region2_PublishedValues) {
    check_pt_rows("region2", {{"v", V2_PT}, {"h", H2_PT}, {"s", S2_PT}});
    check_pt_rows("region2", {{"h", h_pt}, {"s", S_PT}});
}

TEST(ForwardVerification, Region5_1997_PublishedValues) {
    // Includes the two points at 2000 K, beyond the region test's 1000 °C.
    check_pt_rows("region5_1997", {{"h", H5_PT}, {"s", S5_PT}});
}

TEST(ForwardVerification, Region4_SaturationPressureAndTemperature) {
    for (const Published& v : forward_data::published("region4_ps")) EXPECT_TRUE(agrees(v, PS_T(v.in.at("T") - kelvin)));
    for (const Published& v : forward_data::published("region4_ts")) EXPECT_TRUE(agrees(v, TS_P(v.in.at("p")) + kelvin));
}

TEST(ForwardVerification, Boundaries_B23AndB2bc) {
    for (const Published& v : forward_data::published("b23")) {
        const double value = v.quantity == "p" ? b23_p(v.in.at("T")) : b23_T(v.in.at("p"));
        EXPECT_TRUE(agrees(v, value));
    }
    for (const Published& v : forward_data::published("b2bc")) {
        const double value = v.quantity == "p" ? b2bc_p(v.in.at("h")) : b2bc_h(v.in.at("p"));
        EXPECT_TRUE(agrees(v, value));
    }
}

// Region 3 is published at (ρ, T). The pressure follows from Z3_VT; h and s
// are those of the volume that the search finds at the listed pressure.
TEST(ForwardVerification, Region3_PressureFromHelmholtzSum) {
    for (const Published& v : forward_data::published("region3")) {
        if (v.quantity != "p") continue;
        const double rho = v.in.at("rho");
        const double T = v.in.at("T");
        EXPECT_TRUE(agrees(v, Z3_VT(1.0 / rho, T - kelvin) * rho * R * T / 1000.0));
    }
}

TEST(ForwardVerification, Region3_ThroughVolumeSearchAtListedPressure) {
    const auto rows = forward_data::published("region3");
    for (const Published& v : rows) {
        if (v.quantity == "p") continue;
        const double t = v.in.at("T") - kelvin;
        // The listed pressure of the same (ρ, T) point.
        const Published* listed = nullptr;
        for (const Published& w : rows)
            if (w.quantity == "p" && w.inputs == v.inputs) listed = &w;
        ASSERT_NE(listed, nullptr);
        const double p = listed->value;
        const auto f = [&](double pp) { return v.quantity == "h" ? H3_PT(pp, t, 1) : S3_PT(pp, t, 1); };
        // The listed p is rounded to 9 digits; near the critical point that
        // moves the volume, and h and s, by up to |∂x/∂p|·(half a unit of p).
        const double dp = 1e-6;
        const double slope = std::fabs(f(p + dp) - f(p - dp)) / (2.0 * dp);
        EXPECT_TRUE(agrees(v, f(p), slope * listed->half_unit));
    }
}

TEST(ForwardVerification, Region3_SearchRecoversPublishedDensity) {
    // At the unrounded pressure of each published point the search returns
    // its density, and h and s round to the published digits.
    for (const Published& v : forward_data::published("region3")) {
        if (v.quantity == "p") continue;
        const double rho = v.in.at("rho");
        const double T = v.in.at("T");
        const double t = T - kelvin;
        const double p = Z3_VT(1.0 / rho, t) * rho * R * T / 1000.0;
        double V1 = 0.0;
        double V2 = 0.0;
        VKR_PT(p, t, V1, V2);
        EXPECT_NEAR(1.0 / V1, rho, rho * 1e-9) << v.inputs;
        EXPECT_EQ(V1, V2) << "above the critical pressure there is one root";
        EXPECT_TRUE(agrees(v, v.quantity == "h" ? H3_PT(p, t, 1) : S3_PT(p, t, 2)));
        EXPECT_TRUE(agrees(v, v.quantity == "h" ? region3_h(1.0 / rho, t) : region3_s(1.0 / rho, t)));
    }
}
