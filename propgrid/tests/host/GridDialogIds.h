/*
 * Defines one numeric resource identifier for a dialog, without any code.
 */
#pragma once
#define IDD_GRID_DIALOG 100
