#include "devicelink/local/CVXAL_CriticalSectionBase.h"

CVXAL_CriticalSectionBase::~CVXAL_CriticalSectionBase() = default;
