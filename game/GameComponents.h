// Registers the game's component types for templates.
#pragma once

void RegisterGameComponents();
