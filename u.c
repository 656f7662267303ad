#include "café.h"
