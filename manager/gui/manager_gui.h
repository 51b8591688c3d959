// The project manager's window program (kzlab-manager): start-up, the main
// window with its information lines and menu, and the dialogs of the
// project operations. GTK stays inside manager/gui/; this header is free of
// it, so the program's main and the tests only see these calls.
#pragma once

// Runs the manager from start-up to the end of its main loop; the result is
// the program's exit code.
int runManager(int argc, char** argv);
