#pragma once
#include "glview/QtPrompts.h"
