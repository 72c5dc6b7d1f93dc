// The auxiliary boundary lines of IAPWS-IF97: B23 between regions 2 and 3,
// and B2bc between the subregions 2b and 2c of the backward equations.
#pragma once

namespace mirtel {

// B23, eq. 5: T K → p MPa on the boundary between regions 2 and 3.
double b23_p(double T);
// B23, eq. 6: p MPa → T K on the boundary between regions 2 and 3.
double b23_T(double p);

// B2bc, eq. 20: h kJ/kg → p MPa on the boundary between subregions 2b and 2c.
double b2bc_p(double h);
// B2bc, eq. 21: p MPa → h kJ/kg on the boundary between subregions 2b and 2c.
double b2bc_h(double p);

}  // namespace mirtel
