// Forced into every source of the property unit in the web build: the unit
// defines its functions under these names, and PropertyGate.cpp defines the
// real ones over them.
#pragma once
#define h_pt h_pt_ungated
#define S_PT S_PT_ungated
#define POWI POWI_ungated
#define TS_P TS_P_ungated
#define PS_T PS_T_ungated
#define HW_PT HW_PT_ungated
#define SW_PT SW_PT_ungated
#define VW_PT VW_PT_ungated
#define V1_PT V1_PT_ungated
#define H2_PT H2_PT_ungated
#define S2_PT S2_PT_ungated
#define V2_PT V2_PT_ungated
#define VSW1_P VSW1_P_ungated
#define HSW_P HSW_P_ungated
#define SSW_P SSW_P_ungated
#define VSW_P VSW_P_ungated
#define HSP_P HSP_P_ungated
#define SSP_P SSP_P_ungated
#define HSW_T HSW_T_ungated
#define SSW_T SSW_T_ungated
#define HSP_T HSP_T_ungated
#define SSP_T SSP_T_ungated
#define Z3_VT Z3_VT_ungated
#define H3_PT H3_PT_ungated
#define S3_PT S3_PT_ungated
#define H5_PT H5_PT_ungated
#define S5_PT S5_PT_ungated
#define H_PX H_PX_ungated
#define S_PX S_PX_ungated
#define T_PH1 T_PH1_ungated
#define T_PH2a T_PH2a_ungated
#define T_PH2b T_PH2b_ungated
#define T_PH2c T_PH2c_ungated
#define T_PH3 T_PH3_ungated
#define T_PH T_PH_ungated
#define S_PH S_PH_ungated
#define T_PS1 T_PS1_ungated
#define T_PS2a T_PS2a_ungated
#define T_PS2b T_PS2b_ungated
#define T_PS2c T_PS2c_ungated
#define T_PS3 T_PS3_ungated
#define T_PS T_PS_ungated
#define H_PS H_PS_ungated
#define VKR_PT VKR_PT_ungated
