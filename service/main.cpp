/*
 * Passes the command-line arguments, minus the program name, to the service.
 */
#include "service/Service.h"

int main(int argc, char** argv) {
  return velkora::service::Service::run(std::vector<std::string>(argv + 1, argv + argc));
}
