// Every function of the property unit that hands back a real, as one list.
//
// WebAssembly has no floating-point flags, so the web build has the guard look
// at what the property unit hands back to the units above it. Those are
// compiled with TERBA_GATED_PROPERTIES, which makes Mirtel.h declare these
// functions in mirtel::gated; PropertyGate.cpp defines them there, each
// calling the unit's own function and passing its value to
// mirtel::noteResult. The unit itself is compiled as everywhere, so its calls
// among its own functions stay ungated. A function declared there but
// missing here stops the link; one listed here whose signature differs from
// Mirtel.h stops the compilation.
//
// TERBA_PROPERTY(name, parameters, arguments)
#define TERBA_PROPERTIES                                                       \
    TERBA_PROPERTY(POWI, (std::int32_t n, double x), (n, x))                   \
    TERBA_PROPERTY(TS_P, (double p), (p))                                      \
    TERBA_PROPERTY(PS_T, (double t), (t))                                      \
    TERBA_PROPERTY(HW_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(SW_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(VW_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(V1_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(H2_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(S2_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(V2_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(VSW1_P, (double p), (p))                                    \
    TERBA_PROPERTY(HSW_P, (double p), (p))                                     \
    TERBA_PROPERTY(SSW_P, (double p), (p))                                     \
    TERBA_PROPERTY(VSW_P, (double p), (p))                                     \
    TERBA_PROPERTY(HSP_P, (double p), (p))                                     \
    TERBA_PROPERTY(SSP_P, (double p), (p))                                     \
    TERBA_PROPERTY(HSW_T, (double t), (t))                                     \
    TERBA_PROPERTY(SSW_T, (double t), (t))                                     \
    TERBA_PROPERTY(HSP_T, (double t), (t))                                     \
    TERBA_PROPERTY(SSP_T, (double t), (t))                                     \
    TERBA_PROPERTY(Z3_VT, (double v, double t), (v, t))                        \
    TERBA_PROPERTY(H3_PT, (double p, double t, int branch), (p, t, branch))    \
    TERBA_PROPERTY(S3_PT, (double p, double t, int branch), (p, t, branch))    \
    TERBA_PROPERTY(H5_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(S5_PT, (double p, double t), (p, t))                        \
    TERBA_PROPERTY(h_pt, (double p, double t), (p, t))                         \
    TERBA_PROPERTY(S_PT, (double p, double t), (p, t))                         \
    TERBA_PROPERTY(H_PX, (double p, double x), (p, x))                         \
    TERBA_PROPERTY(S_PX, (double p, double x), (p, x))                         \
    TERBA_PROPERTY(T_PH1, (double p, double h), (p, h))                        \
    TERBA_PROPERTY(T_PH2a, (double p, double h), (p, h))                       \
    TERBA_PROPERTY(T_PH2b, (double p, double h), (p, h))                       \
    TERBA_PROPERTY(T_PH2c, (double p, double h), (p, h))                       \
    TERBA_PROPERTY(T_PH3, (double p, double h), (p, h))                        \
    TERBA_PROPERTY(T_PH, (double p, double h), (p, h))                         \
    TERBA_PROPERTY(S_PH, (double p, double h), (p, h))                         \
    TERBA_PROPERTY(T_PS1, (double p, double s), (p, s))                        \
    TERBA_PROPERTY(T_PS2a, (double p, double s), (p, s))                       \
    TERBA_PROPERTY(T_PS2b, (double p, double s), (p, s))                       \
    TERBA_PROPERTY(T_PS2c, (double p, double s), (p, s))                       \
    TERBA_PROPERTY(T_PS3, (double p, double s), (p, s))                        \
    TERBA_PROPERTY(T_PS, (double p, double s), (p, s))                         \
    TERBA_PROPERTY(H_PS, (double p, double s), (p, s))

// VKR_PT hands back its two volumes through references; it is gated by hand.
