// The game's start-up in named phases, kept in the one order the game comes up in. Launch runs them
// all in its first frame; tests, benchmarks and fuzz targets run the few their world needs.
#pragma once

#include <cstdint>

class StartUp {
 public:
  // One phase each; a set of them is a `Phases` mask. Listed in the start-up order.
  enum Phase : uint32_t {
    Loading = 1u << 0,    // the loading state: the loading window opens
    Tables = 1u << 1,     // the shop, sign-in and task tables
    Pool = 1u << 2,       // the pool's root object
    Battle = 1u << 3,     // the battle state holder
    Grade = 1u << 4,      // the player's grade
    Gold = 1u << 5,       // the gold
    Score = 1u << 6,      // the best score
    Shop = 1u << 7,       // the shop items and their handlers
    Tasks = 1u << 8,      // the task list and its handler
    SignIn = 1u << 9,     // the sign-in days
    Settings = 1u << 10,  // the settings
    Stations = 1u << 11,  // the elevator, fire-engine and watering-car managers with their upgrade records
    Level = 1u << 12,     // the environment and the current level
    Player = 1u << 13,    // the player in the level
    Income = 1u << 14,    // the level's pay, counted from here on
    Look = 1u << 15,      // the firefighter wears the item in use
    Buttons = 1u << 16,   // the small buttons on the main window
    Play = 1u << 17,      // the main state: the main window opens and play starts, with the music
    Away = 1u << 18,      // what the watering car earned while the game was closed, in its window
  };
  using Phases = uint32_t;

  // What Launch::InitClient does before the managers.
  static constexpr Phases kClient = Loading | Tables;
  // The managers, in Launch::InitLogic, through to play.
  static constexpr Phases kLogic =
      Pool | Battle | Grade | Gold | Score | Shop | Tasks | SignIn | Settings | Stations | Level | Player | Income |
      Look | Buttons | Play | Away;
  static constexpr Phases kAll = kClient | kLogic;
  // The meta features beside play.
  static constexpr Phases kMeta = Grade | Score | Shop | Tasks | SignIn | Settings;
  // What a level stands on, and the level: the pool, the gold, the upgrade records.
  static constexpr Phases kWorld = Pool | Gold | Stations | Level;

  // Runs the phases of `phases` in the start-up order, whatever order they are named in. A thrown
  // failure ends the start-up there: the phases after it do not run.
  static void Run(Phases phases);
};
