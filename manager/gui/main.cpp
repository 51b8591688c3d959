// The project manager's program: everything happens in runManager.
#include "manager/gui/manager_gui.h"

int main(int argc, char** argv) { return runManager(argc, argv); }
