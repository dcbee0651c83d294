// The player's grade (persisted) and the experience toward the next one (this run only).
#include "game/meta/GradeMgr.h"

#include "game/core/Send.h"
#include "game/data/LocalSave.h"

void GradeMgr::Init() {
  m_curGrade = LocalSave::GetIntInRange(GRADE, 1, 1, MaxGrade);
  MaxExpCalculation();
  m_curExp = 0;
}

void GradeMgr::SetCurGrade(int32_t value) {
  const int32_t old = m_curGrade;
  m_curGrade = value;
  LocalSave::SetInt(GRADE, value);
  // Recomputed before the message goes out, so a GradeChange listener that reads MaxExp gets the
  // new grade's threshold.
  MaxExpCalculation();
  Send::SendMsg(SendType::GradeChange, {value - old, value});
}

// Going from 190 to 250 at grade 1 (threshold 200) leaves 50, raises the grade to 2 and sends [60,
// 50, 300]. The remainder is taken first because SetCurGrade replaces m_maxExp.
void GradeMgr::SetCurExp(int32_t value) {
  const int32_t diff = value - m_curExp;
  m_curExp = value;
  if (value >= m_maxExp) {
    m_curExp = value - m_maxExp;
    if (CurGrade() < MaxGrade) SetCurGrade(CurGrade() + 1);
  }
  Send::SendMsg(SendType::ExpChange, {diff, m_curExp, m_maxExp});
}

void GradeMgr::MaxExpCalculation() { m_maxExp = DefaultMaxExp + m_curGrade * GradeMaxExp; }

void GradeMgr::OnExpAdd(const MsgArgs& objs) { SetCurExp(CurExp() + MsgArg<int32_t>(objs, 0)); }
