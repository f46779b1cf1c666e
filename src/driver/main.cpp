#include "driver/main_routine.h"

int main(int argc, char** argv) { return moonleaf::run_main(argc, argv); }
