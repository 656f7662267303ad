#include "c++config.h"
