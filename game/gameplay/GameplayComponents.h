// Registers the gameplay component types (fires, rooms, people, pick-ups, zones, drops) for templates.
#pragma once

void RegisterGameplayComponents();
