// The library's start-up: every public routine of the print engine and the print front
// end made reachable by name, for tag actions and for the applications' own expressions.
#pragma once

#include "frontend/entry_services.h"

namespace tavro::frontend {

// Registers CB, BARRAS, BMP, DUPLEX39, MM2PIXELS, MAXPROW, MAXPCOL, IMP_TXT, AT2,
// TROCAPRN, TAVRO, LERTEXTO, TTM2TXT, FERROMSG, SNDPLAYSOUND, VALNOME, BAROL,
// OCORRE and RODANDO; TAVRO and LERTEXTO by name use `entry`, and IMP_TXT and the
// drawing routines by name its job services. Called once by each program before its
// main routine; calling it again with the same services changes nothing.
void registerLibrary(const EntryServices& entry = libraryEntryServices());

}  // namespace tavro::frontend
