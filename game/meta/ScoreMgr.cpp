// The score of this run and the best score, which is also a task counter.
#include "game/meta/ScoreMgr.h"

#include "game/core/Send.h"
#include "game/data/LocalSave.h"
#include "game/meta/TaskType.h"

void ScoreMgr::Init() { m_bestScore = LocalSave::GetInt(TaskType::BestScore, 0); }

void ScoreMgr::SetScore(int32_t value) {
  const int32_t diff = value - m_score;
  m_score = value;
  if (value > m_bestScore) SetBestScore(value);
  Send::SendMsg(SendType::ScoreChange, {diff, value});
}

void ScoreMgr::SetBestScore(int32_t value) {
  m_bestScore = value;
  LocalSave::SetInt(TaskType::BestScore, value);
  Send::SendMsg(SendType::TaskValueChange, {TaskType::BestScore});
}
