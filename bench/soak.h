#pragma once
// The soak: an evening of use pressed into many cycles of search, sort, tick
// and update on one large log, in one long-lived main dialog. After every
// cycle the log file is checked against a model of what the ticked rows'
// writes may change; the process's private bytes, handles and GDI and USER
// objects are sampled along the way.
#include <string>

#include "bench_support.h"

namespace cwbench {

struct SoakOptions {
  std::string log;  // the generated log; copied into the work folder as orivel.ovd
  int cycles = 500;
  unsigned seed = 1;
  // Writes to every refuseEvery-th record are refused by the library.
  int refuseEvery = 37;
};

// Runs the soak in the current (work) folder and returns its figures; stops
// the run when the program does something no cycle allows.
Figures RunSoak(const SoakOptions& options);

}  // namespace cwbench
