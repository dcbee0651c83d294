// The start-up component of the start scene: brings the game up and drives the per-frame managers.
#pragma once

#include "game/core/ComponentSingleton.h"

class Launch : public ComponentSingleton<Launch> {
 public:
  // Runs when the component is created; replaces the duplicate check of the other singletons.
  void Awake() override;
  // Before the first frame tick: the whole start-up sequence, within one frame.
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  // A lost focus (or the phone sending the game away) opens the pause window; coming back keeps it
  // paused until the player resumes. Every value is already in the store, so nothing is saved here.
  void OnApplicationPause(bool paused) override;

  // The loading window and the tables (StartUp::kClient), then InitLogic.
  void InitClient();
  // The managers in the start-up order, through to play (StartUp::kLogic).
  void InitLogic();
};
