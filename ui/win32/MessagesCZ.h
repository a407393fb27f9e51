#pragma once
// The Czech message window drawn with the Win32 API (ui/MessageWindow.h).

#include "ui/MessageWindow.h"
