// Registers the window framework's and the windows' component types.
#pragma once

void RegisterWindowComponents();
