#pragma once
// Resource ids of the library Tessgrid, shared by its resource script and its code.
#define IDB_TGX_SORTED 2002
#define IDB_TGX_CATEGORIZED 2004
#define IDC_TGX_HAND 11000
#define IDC_TGX_COLUMNSPLITTER 11001
#define IDC_TGX_COMMENTSSPLITTER 11002
