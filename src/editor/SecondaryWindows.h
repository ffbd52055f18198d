#pragma once

#include "editor/FilterEditor.h"
#include "editor/GlobalEditor.h"
#include "editor/ScriptingWizard.h"

// The three secondary windows, created once at start-up after the main window and hidden until
// called. Each refills its lists when the current grid changes.
