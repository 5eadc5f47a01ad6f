#pragma once
// The prompts' interface lives beside the lowest Qt layer, so dialogs and windows
// below the main window ask through it too.
#include "glview/Prompts.h"
