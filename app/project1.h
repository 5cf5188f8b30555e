#pragma once

// The program: starts the application, creates the main window (which opens
// the catalogue), runs until the main window closes. Returns the exit code:
// 0 after a normal end, 1 when start-up fails.
int Project1Main();
