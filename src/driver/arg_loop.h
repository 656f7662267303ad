// The argument loop: the first-option phase, in which the configuration has not been read
// yet, and the later phase, in which flags apply and file specifications are processed.
#pragma once

#include <string>

namespace ardvex::driver {

// Reads and handles every argument, reading the configuration when the first-option
// phase ends.
void run_argument_loop();

// Handles one argument in the phase the settings are in.
void handle_argument(const std::string& arg);

// NAME=value: a locked macro, and an attribute when the name is one.
void define_from_argument(const std::string& arg);

// True when c may start a file specification.
bool starts_file_spec(char c);

}  // namespace ardvex::driver
