// velkora: the game in a desktop window.
#include <cstdlib>
#include <iostream>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "backends/desktop/DesktopGame.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for every thread: pixels decoded on the sprite workers and freed on the main
  // thread are then used again instead of sitting in the workers' own heaps.
  mallopt(M_ARENA_MAX, 1);
#endif
  velkora::app::DesktopOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--frames") {
      const char* v = next();
      if (!v) return std::cerr << "velkora: --frames needs a number\n", 2;
      options.max_frames = std::atol(v);
    } else if (a == "--screenshot") {
      const char* v = next();
      if (!v) return std::cerr << "velkora: --screenshot needs a file\n", 2;
      options.screenshot = v;
    } else if (a == "--data") {
      const char* v = next();
      if (!v) return std::cerr << "velkora: --data needs a folder\n", 2;
      options.data_dir = v;
    } else if (a == "--content") {
      const char* v = next();
      if (!v) return std::cerr << "velkora: --content needs a folder\n", 2;
      options.content_dir = v;
    } else if (a == "--scene") {
      const char* v = next();
      if (!v) return std::cerr << "velkora: --scene needs a name\n", 2;
      options.scene = v;
    } else if (a == "--report-first-frame") {
      options.report_first_frame = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << "usage: velkora [--data DIR] [--content DIR] [--scene NAME] [--frames N "
                   "[--screenshot FILE]]\n"
                   "  Escape is the back key; F11 toggles full screen.\n";
      return 0;
    } else {
      std::cerr << "velkora: unknown option " << a << "\n";
      return 2;
    }
  }
  return velkora::app::RunDesktopGame(options);
}
