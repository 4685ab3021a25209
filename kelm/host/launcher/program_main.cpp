// The C++ main of every program: the host launcher over the program's own manifest.
#include <string>
#include <vector>

#include "kelm/host/launcher/launcher.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return Kelm::Host::Launcher::Run(Kelm::Host::Launcher::The_Program, arguments);
}
