// The score of this run and the best score, which is also a task counter.
#pragma once

#include <cstdint>

#include "game/core/Singleton.h"

class ScoreMgr : public Singleton<ScoreMgr> {
 public:
  // Loads the best score; the score starts at 0.
  void Init();
  void Clear() {}

  int32_t Score() const { return m_score; }
  // A score above the best raises the best first; then ScoreChange [new - old, new] is sent.
  void SetScore(int32_t value);
  int32_t BestScore() const { return m_bestScore; }
  // Stored under the task counter "BestScore" and announced to the tasks.
  void SetBestScore(int32_t value);

 private:
  friend class Singleton<ScoreMgr>;
  ScoreMgr() = default;

  int32_t m_score = 0;
  int32_t m_bestScore = 0;
};
