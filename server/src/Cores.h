#pragma once
// Thread counts follow the CPUs this process may run on (taskset, a cgroup's cpuset), not every
// CPU of the machine: more busy threads than cores only lengthens the tail of each request.

#include <sched.h>

#include <algorithm>
#include <thread>

namespace Orvana::Server {

inline int UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace Orvana::Server
