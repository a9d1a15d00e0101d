#include "widgets/CMeterBarStyleHolder.h"
