#pragma once
// A small timing harness for the Win32 benchmark programs (Google Benchmark
// has no MinGW build here). Each case times single iterations with the
// performance counter, reports the minimum, median and mean in milliseconds,
// and, when it has one, compares the median with its budget.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace cantava::bench {

struct TTimedCase {
  std::string Name;
  std::function<void()> Iteration;  // one timed run
  double BudgetMs = 0;              // 0: no budget
};

class TTimingRun {
 public:
  // --filter TEXT runs only the cases whose names contain TEXT; --label TEXT
  // names the run in the report (the graphics driver, say).
  TTimingRun(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
      if (std::strcmp(argv[i], "--filter") == 0) filter_ = argv[i + 1];
      if (std::strcmp(argv[i], "--label") == 0) label_ = argv[i + 1];
    }
  }

  void Add(TTimedCase c) { cases_.push_back(std::move(c)); }

  // Runs every case; answers 0 when every budget was kept.
  int RunAll() {
    std::printf("%-58s %10s %10s %10s %6s\n", ("Case" + (label_.empty() ? "" : " [" + label_ + "]")).c_str(),
                "min ms", "median ms", "mean ms", "runs");
    int over = 0;
    for (const TTimedCase& c : cases_) {
      if (!filter_.empty() && c.Name.find(filter_) == std::string::npos) continue;
      std::vector<double> ms = Time(c);
      std::sort(ms.begin(), ms.end());
      double sum = 0;
      for (double m : ms) sum += m;
      double median = ms[ms.size() / 2];
      std::printf("%-58s %10.2f %10.2f %10.2f %6zu", c.Name.c_str(), ms.front(), median, sum / ms.size(),
                  ms.size());
      if (c.BudgetMs > 0) {
        bool kept = median <= c.BudgetMs;
        over += !kept;
        std::printf("  %s %.0f ms", kept ? "within" : "OVER", c.BudgetMs);
      }
      std::printf("\n");
      std::fflush(stdout);
    }
    return over == 0 ? 0 : 1;
  }

 private:
  // One warm-up run, then runs until a second has passed (at least 3, at most 200).
  static std::vector<double> Time(const TTimedCase& c) {
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    c.Iteration();
    std::vector<double> ms;
    double total = 0;
    while (ms.size() < 200 && (ms.size() < 3 || total < 1000.0)) {
      LARGE_INTEGER a, b;
      QueryPerformanceCounter(&a);
      c.Iteration();
      QueryPerformanceCounter(&b);
      double m = 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(freq.QuadPart);
      ms.push_back(m);
      total += m;
    }
    return ms;
  }

  std::vector<TTimedCase> cases_;
  std::string filter_, label_;
};

}  // namespace cantava::bench
