#pragma once
// The command ids of the analyses (the Calculate menu and the graph views). Plain definitions only, so that a
// resource script can include them as well.
#define ID_CALC_SMOOTH 32811
#define ID_CALC_FFT 32812
#define ID_CALC_HISTOGRAM 32813
#define ID_CALC_RTIE 32814
#define ID_CALC_ADEV 32815
#define ID_CALC_TDEV 32816
#define ID_CALC_MADEV 32817
#define ID_CALC_MTIE 32818
#define ID_CALC_MRTIE 32819
#define ID_CALC_FSK 32820
#define ID_CALC_OADEV 32821
