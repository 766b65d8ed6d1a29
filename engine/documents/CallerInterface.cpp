/*
 * Holds the one stateless caller shared by routines run without a listener.
 */
#include "engine/documents/CallerInterface.h"

CDummyCaller g_dummyCaller;
