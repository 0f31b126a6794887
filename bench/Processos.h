// Programs started and waited for by the start-up benchmarks: the CPU time each one used, from
// the kernel's account of the child.
#pragma once

#include <string>
#include <vector>

namespace dativa::bancada {

// Runs `argumentos` (the program's path first) with `ambiente` added to this process's
// environment, its output thrown away; gives its user and system time in seconds, or a negative
// number when it could not start or did not end with status 0.
double CpuDoProcesso(const std::vector<std::string>& argumentos,
                     const std::vector<std::string>& ambiente = {});

}  // namespace dativa::bancada
