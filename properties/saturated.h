// Saturated water and saturated steam at one temperature, for callers that
// need both phases at once.
#pragma once

namespace mirtel {

// HSW_T(t) and HSP_T(t) from one saturation pressure and, above 350 °C, one
// volume search; fails as HSW_T would.
void saturated_h_t(double t, double& water, double& steam);
// SSW_T(t) and SSP_T(t) likewise; fails as SSW_T would.
void saturated_s_t(double t, double& water, double& steam);

}  // namespace mirtel
