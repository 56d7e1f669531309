// What every thread of a process did over a reading: voluntary context switches (how often it
// went to sleep and was woken) and CPU time, summed over each thread that ran during the
// reading, those that ended in it and those that began in it included. /proc keeps a thread's
// counts only while it lives, so each thread's are read every 10 ms and the last reading of a
// thread that ended stands for it: what it did in its last 10 ms at most is missed.
// Usage: thread_totals <pid> <seconds>; prints "<wake-ups> <cpu ns>".

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct Counts {
  long long wakeups = 0;
  long long cpu_ns = 0;
};

bool ReadThread(const std::string& task, Counts& counts) {
  std::ifstream status(task + "/status");
  std::ifstream schedstat(task + "/schedstat");
  if (!status || !schedstat) return false;
  std::string line;
  bool found = false;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      counts.wakeups = std::atoll(line.c_str() + line.find(':') + 1);
      found = true;
    }
  }
  return found && static_cast<bool>(schedstat >> counts.cpu_ns);
}

// Every thread's counts now, by thread id.
std::map<long, Counts> ReadAll(const std::string& proc) {
  std::map<long, Counts> all;
  DIR* dir = opendir((proc + "/task").c_str());
  if (!dir) return all;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    Counts counts;
    if (ReadThread(proc + "/task/" + entry->d_name, counts)) {
      all[std::atol(entry->d_name)] = counts;
    }
  }
  closedir(dir);
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: thread_totals <pid> <seconds>\n");
    return 2;
  }
  const std::string proc = std::string("/proc/") + argv[1];
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[2]));
  const std::map<long, Counts> first = ReadAll(proc);
  std::map<long, Counts> last = first;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const auto& [tid, counts] : ReadAll(proc)) last[tid] = counts;
  }
  Counts total;
  for (const auto& [tid, counts] : last) {
    // A thread that began during the reading did all it did in it.
    const auto at_start = first.find(tid);
    const Counts before = at_start == first.end() ? Counts{} : at_start->second;
    total.wakeups += counts.wakeups - before.wakeups;
    total.cpu_ns += counts.cpu_ns - before.cpu_ns;
  }
  std::printf("%lld %lld\n", total.wakeups, total.cpu_ns);
  return 0;
}
